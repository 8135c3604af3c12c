// The text of a failure, built without allocation: the cause that the
// channels, the loader and the run pass up to where the failure is
// reported, and what the operator can do about it.
#pragma once

#include <cstddef>
#include <string_view>

namespace zarvek {

// The operating system's own text for a failure, NUL-terminated, as the
// platform fills it in.
struct ErrorText {
  char text[160] = {};
  // The failure is a full disk, or the user's share of it used up.
  bool disk_full = false;
};

// What went wrong, as the operator can mend it; picks the line that explains
// a failure in a window held open after it.
enum class Trouble {
  kNoSuchFile,
  kCannotOpen,       // held by another program, no access, or not a file
  kReplacesDataSet,  // the result name designates data set A's or B's file
  kReadOnly,         // the result file can only be read
  kDiskFull,
  kOther,
};

class FailureText {
 public:
  FailureText& add(std::string_view bytes);
  // The system's text for a failure; a full disk is told apart.
  FailureText& add(const ErrorText& error);
  std::string_view view() const { return std::string_view(bytes_, length_); }
  void clear() {
    length_ = 0;
    trouble_ = Trouble::kOther;
  }

  Trouble trouble() const { return trouble_; }
  void set_trouble(Trouble trouble) { trouble_ = trouble; }

 private:
  // A cause holds at most a result name (90 bytes) or a system message.
  char bytes_[320] = {};
  std::size_t length_ = 0;
  Trouble trouble_ = Trouble::kOther;
};

}  // namespace zarvek
