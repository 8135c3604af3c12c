/*
 * Collects a failure's text into a fixed 320-byte buffer, dropping whatever does not fit, and
 * records a full disk as the trouble.
 */
#include "run/record_io/failure_text.h"

namespace zarvek {

FailureText& FailureText::add(std::string_view bytes) {
  for (char byte : bytes) {
    if (length_ == sizeof(bytes_)) break;
    bytes_[length_++] = byte;
  }
  return *this;
}

FailureText& FailureText::add(const ErrorText& error) {
  if (error.disk_full) trouble_ = Trouble::kDiskFull;
  return add(error.text);
}

}  // namespace zarvek
