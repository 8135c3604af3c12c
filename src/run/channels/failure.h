// A file-layer failure as the operator is told of it: which step failed on
// which channel (the locus), and why (the cause), on standard error.
#pragma once

#include <string_view>

#include "run/channels/platform.h"
#include "run/record_io/failure_text.h"

namespace zarvek {

// Says why an opening failed (status not kOpened or kReadOnly): in the
// tool's own words for a missing file and for one that cannot be opened,
// else in the system's. path is the name as typed.
void describe_failed_open(const platform::OpenResult& opened, std::string_view path,
                          FailureText* cause);

// Says that path designates the file open on standard output or standard
// error, which is no data set and no result file.
void describe_own_output(std::string_view path, FailureText* cause);

// Says that path designates the pipe, terminal or socket that console
// input comes from, which is no data set.
void describe_console_input(std::string_view path, FailureText* cause);

struct Failure {
  FailureText locus;  // e.g. "opening data set A: data set channel, no file"
  FailureText cause;  // e.g. "File 'dataA.csv' does not exist"
};

// Writes a failure to standard error as two LF-ended lines.
void report(const Failure& failure);

}  // namespace zarvek
