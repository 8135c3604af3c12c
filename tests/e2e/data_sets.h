// Fixture data sets and the check of a whole run of zarvek over a pair of
// them: console dialogue, result file and working directory, byte for byte.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/reference/result_file.h"

namespace zarvek::testing {

// The usual pair: data set A of 6 records and data set B of 4, three fields
// each, one B record joining nothing. UTF-8 text with LF line ends.
std::string typical_a();
std::string typical_b();
// Its result file for the names as typed (CP932 bytes).
reference::ResultFile typical_result(const std::string& typed_a, const std::string& typed_b,
                                     const std::string& result_name);
// Its whole console output, from the banner to the closing message.
std::string typical_console(const std::string& result_name);

// Runs data set A "K,a" and a data set B of count records, U0001,x
// onward, that join nothing, under a file-size limit that falls within the
// result file (and within older, the result file's bytes before the run,
// when it is not empty) and beyond the console output: the write fails,
// the run ends with the file-layer failure, and the result file holds the
// bytes that went out, no more.
void check_size_limit_run(rlim_t limit, int count, const std::string& older);

// A pair of data sets and what a run over them must give. Texts are UTF-8 and
// are turned into CP932 when the case is run, unless the case is taken as
// bytes.
struct JoinCase {
  std::string name;
  std::string a, b;  // the files' contents
  int count_a = 0, count_b = 0;
  std::string labels;
  std::vector<std::string> joined;
  std::string unmatched_labels;
  std::vector<std::string> unmatched;
  int cut_a = 0, first_cut_a = 0, cut_b = 0, first_cut_b = 0;
  // Console lines after a data set's count and cut lines (bytes).
  std::string findings_a, findings_b;
  bool as_bytes = false;  // every text is bytes as they stand

  JoinCase(std::string case_name, std::string a_text, std::string b_text)
      : name(std::move(case_name)), a(std::move(a_text)), b(std::move(b_text)) {}
  JoinCase& with_counts(int in_a, int in_b) {
    count_a = in_a;
    count_b = in_b;
    return *this;
  }
  JoinCase& with_joined(std::string label_line, std::vector<std::string> lines) {
    labels = std::move(label_line);
    joined = std::move(lines);
    return *this;
  }
  JoinCase& with_unmatched(std::string label_line, std::vector<std::string> lines) {
    unmatched_labels = std::move(label_line);
    unmatched = std::move(lines);
    return *this;
  }
  JoinCase& with_cut_in_a(int cut, int first) {
    cut_a = cut;
    first_cut_a = first;
    return *this;
  }
  JoinCase& with_cut_in_b(int cut, int first) {
    cut_b = cut;
    first_cut_b = first;
    return *this;
  }
  JoinCase& with_findings_in_a(std::string lines) {
    findings_a = std::move(lines);
    return *this;
  }
  JoinCase& with_findings_in_b(std::string lines) {
    findings_b = std::move(lines);
    return *this;
  }
  JoinCase& taken_as_bytes() {
    as_bytes = true;
    return *this;
  }
};

// Runs the tool on the case's files as dataA.csv and dataB.csv, answering the
// prompts and the closing wait, and checks everything it leaves.
void check_join_run(const JoinCase& c);

std::string join_case_name(const ::testing::TestParamInfo<JoinCase>& info);
// Names the case in test listings instead of dumping its bytes.
inline void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

}  // namespace zarvek::testing
