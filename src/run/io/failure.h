// The text of a file-layer failure, built without allocation: which step
// failed on which channel (the locus), and why (the cause).
#pragma once

#include <cstddef>
#include <string_view>

#include "run/io/platform.h"

namespace zarvek {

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
  FailureText& add(const platform::ErrorText& error);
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

// Says why an opening failed (status not kOpened or kReadOnly): in the
// tool's own words for a missing file and for one that cannot be opened,
// else in the system's. path is the name as typed.
void describe_failed_open(const platform::OpenResult& opened, std::string_view path,
                          FailureText* cause);

// Says that path designates the file open on standard output or standard
// error, which is no data set and no result file.
void describe_own_output(std::string_view path, FailureText* cause);

struct Failure {
  FailureText locus;  // e.g. "opening data set A: data set channel, no file"
  FailureText cause;  // e.g. "File 'dataA.csv' does not exist"
};

// Writes a failure to standard error as two LF-ended lines.
void report(const Failure& failure);

// The one console line, in Japanese, that says what went wrong and what to
// do about it.
std::string_view explanation(Trouble trouble);

}  // namespace zarvek
