// The text of a file-layer failure, built without allocation: which step
// failed on which channel (the locus), and why (the cause).
#pragma once

#include <cstddef>
#include <string_view>

namespace zarvek {

class FailureText {
 public:
  FailureText& add(std::string_view bytes);
  std::string_view view() const { return std::string_view(bytes_, length_); }
  void clear() { length_ = 0; }

 private:
  // A cause holds at most a result name (90 bytes) or a system message.
  char bytes_[320] = {};
  std::size_t length_ = 0;
};

struct Failure {
  FailureText locus;  // e.g. "opening data set A: data set channel, no file"
  FailureText cause;  // e.g. "File 'dataA.csv' does not exist"
};

// Writes a failure to standard error as two LF-ended lines.
void report(const Failure& failure);

}  // namespace zarvek
