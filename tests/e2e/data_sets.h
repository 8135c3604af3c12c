// Fixture data sets and the check of a whole run of zarvek over a pair of
// them: console dialogue, result file and working directory, byte for byte.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/reference/result_file.h"
#include "support/workdir.h"

namespace zarvek::tests {

// The usual pair: data set A of 6 records and data set B of 4, three fields
// each, one B record joining nothing. UTF-8 text with LF line ends.
std::string typical_a();
std::string typical_b();
// Writes the usual pair as dataA.csv and dataB.csv.
void write_typical(Workdir& dir);
// Its result file for the names as typed (CP932 bytes).
reference::ResultFile typical_result(const std::string& typed_a, const std::string& typed_b,
                                     const std::string& result_name);
// Its whole console output, from the banner to the closing message.
std::string typical_console(const std::string& result_name);
// Its console output up to data set B's prompt, and up to B's count.
std::string typical_console_to_prompt_b();
std::string typical_console_to_count_b();

// The text with each LF replaced by line_end, the last one dropped when
// end_last is false.
std::string with_line_ends(const std::string& text, const std::string& line_end,
                           bool end_last = true);
// The text with CR LF line ends, as Windows tools write them.
std::string crlf(const std::string& text);
// The printf format filled in with i, such as a numbered key.
std::string numbered(const char* format, int i);

// Runs data set A "K,a" and a data set B of count records, U0001,x
// onward, that join nothing, under a file-size limit that falls within the
// result file (and within older, the result file's bytes before the run,
// when it is not empty) and beyond the console output: the write fails,
// the run ends with the file-layer failure, and the result file holds the
// bytes that went out, no more.
void check_size_limit_run(rlim_t limit, int count, const std::string& older);

// A pair of data sets and what a run over them must give, in the order the
// run shows it: the console's counts, cuts and findings, then the result
// file's joined and unmatched parts. Texts are UTF-8 and are turned into
// CP932 when the case is run, unless the case is taken as bytes.
struct JoinCase {
  std::string name;
  std::string a, b;       // the files' contents
  bool as_bytes = false;  // every text is bytes as they stand
  int count_a = 0, count_b = 0;
  int cut_a = 0, first_cut_a = 0, cut_b = 0, first_cut_b = 0;
  // Console lines after a data set's count and cut lines (bytes).
  std::string findings_a = {}, findings_b = {};
  std::string labels = {};
  std::vector<std::string> joined = {};
  std::string unmatched_labels = {};
  std::vector<std::string> unmatched = {};
  // The console's line after the unmatched count on records of A whose
  // keys differ from those of B's left-over records only in how they were
  // typed: how many, the first.
  int near_keys = 0, first_near_key = 0;
};

// Runs the tool on the case's files as dataA.csv and dataB.csv, answering the
// prompts and the closing wait, and checks everything it leaves.
void check_join_run(const JoinCase& c);

std::string join_case_name(const testing::TestParamInfo<JoinCase>& info);
// Names the case in test listings instead of dumping its bytes.
inline void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

}  // namespace zarvek::tests
