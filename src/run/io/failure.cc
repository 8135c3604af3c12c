/*
 * Builds failure text in a fixed buffer and writes a failure to diagnostics as its locus line,
 * then its cause line.
 */
#include "run/io/failure.h"

#include "run/io/platform.h"

namespace zarvek {

FailureText& FailureText::add(std::string_view bytes) {
  for (char byte : bytes) {
    // Bytes beyond the buffer's end are dropped, so an overlong text is cut, never refused.
    if (length_ == sizeof(bytes_)) break;
    bytes_[length_++] = byte;
  }
  return *this;
}

void report(const Failure& failure) {
  FailureText line;
  line.add("zarvek: ").add(failure.locus.view()).add("\n");
  platform::write_diagnostic(line.view().data(), line.view().size());
  line.clear();
  line.add("zarvek: ").add(failure.cause.view()).add("\n");
  platform::write_diagnostic(line.view().data(), line.view().size());
}

}  // namespace zarvek
