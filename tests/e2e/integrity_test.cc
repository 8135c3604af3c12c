// Files as spreadsheets and older systems save them, and starts as cron jobs
// and shells with a file-size limit make them: no byte of them is lost or
// damaged without a word. Lone CR line ends after long lines, fields that
// the field count leaves out of the result, cuts that would split a
// double-byte character, a file-size limit and closed standard streams.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "check.h"
#include "data_sets.h"
#include "support/reference/console.h"
#include "support/reference/result_file.h"
#include "support/sjis.h"
#include "support/tool_system.h"
#include "support/workdir.h"

namespace zarvek::tests {

using namespace reference;

namespace {

const std::string a37(37, 'a'), a38(38, 'a'), b38(38, 'b'), d45(45, 'd'), y40(40, 'y');
// A line of exactly 80 bytes, three fields.
const std::string k80 = "K1," + a38 + "," + b38;

// 21 full-width characters, 42 bytes: cut to a field's 40 bytes after an
// odd number of bytes, the cut falls between the two bytes of a character.
const std::string kWide21 = "全角文字が二十字を超えるのでここで切れます";
const std::string kWide19 = "全角文字が二十字を超えるのでここで切れ";
const std::string kWide20 = "全角文字が二十字を超えるのでここで切れま";

// Data set A whose long line ends in a CR at the last byte of the tool's
// first read of 64 KiB, followed by an LF or not: 2044 lines of 32 bytes and
// one of 27 come before the long line of 100 bytes.
JoinCase cr_at_the_end_of_a_read(const std::string& name, const std::string& after_cr) {
  constexpr int kFillers = 2044;
  std::string a;
  std::vector<std::string> joined;
  for (int i = 1; i <= kFillers; ++i) {
    a += numbered("F%04d,", i) + std::string(25, 'f') + "\n";
    joined.push_back(numbered("F%04d,", i) + std::string(25, 'f') + ",,");
  }
  a += "G0000," + std::string(20, 'g') + "\n";
  joined.push_back("G0000," + std::string(20, 'g') + ",,");
  a += "K1," + std::string(97, 'y') + "\r";
  if (a.size() != 64 * 1024) std::abort();  // the fixture itself is wrong
  a += after_cr + "K2,a2\n";
  joined.push_back("K1," + y40 + ",,");
  joined.push_back("K2,a2,b,");
  return {.name = name,
          .a = a,
          .b = "K2,b\n",
          .count_a = kFillers + 3,
          .count_b = 1,
          .cut_a = 1,
          .first_cut_a = kFillers + 2,
          .labels = "A1,A2,B2, ",
          .joined = joined};
}

// A check of one run.
struct IntegrityCase {
  std::string name;
  std::function<void()> check;
  // Why the case does not apply to the Windows program under Wine; null
  // when it does the same there.
  const char* not_on_windows = nullptr;
};

void PrintTo(const IntegrityCase& c, std::ostream* os) { *os << c.name; }

IntegrityCase join_run(const JoinCase& c) {
  return {.name = c.name, .check = [c] { check_join_run(c); }};
}

// A result that outgrows a file-size limit set as a shell sets it, in a
// new result file.
void check_size_limit() { check_size_limit_run(4096, 500, ""); }

// Started with descriptors 1 and 2 closed, the tool fails to read data set
// B (/proc/self/mem fails its first read) with the result file open: its
// diagnostic must not land in that file.
void check_closed_streams() {
  Workdir dir;
  dir.write_file("dataA.csv", sjis(typical_a()));
  dir.make_symlink("/proc/self/mem", "mem.csv");
  const std::string older = "an older result\r\n";
  dir.write_file("mem.ZARVEK.csv", older);
  RunOptions options;
  options.output_streams_closed = true;

  RunResult run = dir.run("dataA.csv\nmem.csv\n\n", options);

  EXPECT_EQ(run.how, "exit status 2");
  EXPECT_BYTES(dir.read_file("mem.ZARVEK.csv"), older);
  EXPECT_EQ(dir.listing(), (std::vector<std::string>{"dataA.csv", "mem.ZARVEK.csv", "mem.csv"}));
}

const IntegrityCase kIntegrityCases[] = {
    // A lone CR ends a line wherever it stands; the rest of a long line is
    // dropped up to it.
    // Fault: a lone CR after an 80-byte line, every record after it lost (mended in b2c6294).
    join_run({.name = "CrAfterA80ByteLineEndsIt",
              .a = k80 + "\rK2,a2,c2\rK3,a3,c3\r",
              .b = "K2,z\rK9,y\r",
              .count_a = 3,
              .count_b = 2,
              .labels = "A1,A2,A3,B2, ",
              .joined = {k80 + ",,", "K2,a2,c2,z,", "K3,a3,c3,,"},
              .unmatched_labels = "B1,,,B2, ",
              .unmatched = {"K9,,,y,"}}),
    // Fault: a lone CR after a 100-byte line, the record after it lost (mended in b2c6294).
    join_run({.name = "CrAfterA100ByteLineEndsIt",
              .a = k80 + std::string(20, 'z') + "\rK2,a2,c2\r",
              .b = "K2,z\r",
              .count_a = 2,
              .count_b = 1,
              .cut_a = 1,
              .first_cut_a = 1,
              .labels = "A1,A2,A3,B2, ",
              .joined = {k80 + ",,", "K2,a2,c2,z,"}}),
    // CR, then CR LF: the line, then an empty line.
    // Fault: CR CR LF after an 80-byte line, its empty record lost (mended in b2c6294).
    join_run({.name = "CrCrLfAfterA80ByteLine",
              .a = k80 + "\r\r\nK2,a2,c2\r\n",
              .b = "K2,z\r\n",
              .count_a = 3,
              .count_b = 1,
              .labels = "A1,A2,A3,B2, ",
              .joined = {k80 + ",,", ",,,,", "K2,a2,c2,z,"}}),
    join_run(cr_at_the_end_of_a_read("CrEndsAReadAndLfStartsTheNext", "\n")),
    // Fault: a long line's lone CR ending a read, the next record lost (mended in b2c6294).
    join_run(cr_at_the_end_of_a_read("CrEndsAReadWithoutLf", "")),

    // The field count is the largest of the records': an empty last line, a
    // 0x1A after the last line end or a short last record take no column
    // away, and the last two are records of their own.
    // Fault: an empty last line in B, every non-key column of B lost (mended in 2d778d0).
    join_run({.name = "EmptyLastLineOfUnmatchedB",
              .a = "K1,a1\n",
              .b = "K1,b1,c1\nK9,b9,c9\n\n",
              .count_a = 1,
              .count_b = 3,
              .labels = "A1,A2,B2,B3, ",
              .joined = {"K1,a1,b1,c1,"},
              .unmatched_labels = "B1,,B2,B3, ",
              .unmatched = {"K9,,b9,c9,", ",,,,"}}),
    // Fault: 0x1A after B's last line end, every non-key column of B lost (mended in 2d778d0).
    join_run({.name = "SubAfterTheLastLineEndOfB",
              .a = "K1,a1\n",
              .b = "K1,b1\nK9,b9\n\x1a",
              .count_a = 1,
              .count_b = 3,
              .labels = "A1,A2,B2, ",
              .joined = {"K1,a1,b1,"},
              .unmatched_labels = "B1,,B2, ",
              .unmatched = {"K9,,b9,", "\x1a,,,"}}),
    // Fault: a short last record of B, the third fields of B lost (mended in 2d778d0).
    join_run({.name = "ShortLastRecordOfUnmatchedB",
              .a = "K1,a1\n",
              .b = "K9,b9,c9\nK8,b8\n",
              .count_a = 1,
              .count_b = 2,
              .labels = "A1,A2,B2,B3, ",
              .joined = {"K1,a1,,,"},
              .unmatched_labels = "B1,,B2,B3, ",
              .unmatched = {"K9,,b9,c9,", "K8,,b8,,"}}),
    // A cut record and a record with more fields than the last.
    // Fault: A's first record longer than its last, its third field lost (mended in 2d778d0).
    join_run({.name = "CutRecordAndLongestRecordFirst",
              .a = "K1,a1,x1\nK2," + d45 + "\nK3,a3\n",
              .b = "K1,b1\n",
              .count_a = 3,
              .count_b = 1,
              .cut_a = 1,
              .first_cut_a = 2,
              .labels = "A1,A2,A3,B2, ",
              .joined = {"K1,a1,x1,b1,", "K2," + d45.substr(0, 40) + ",,,", "K3,a3,,,"}}),

    // A cut leaves a blank for a lead byte whose trail byte it drops.
    // Fault: a field cut at 40 bytes after a lead byte, a lone lead byte kept (mended in b2c6294).
    join_run({.name = "FieldCutKeepsWholeCharacters",
              .a = "K1,x" + kWide21 + "\n",
              .b = "K1," + kWide21 + "\n",
              .count_a = 1,
              .count_b = 1,
              .cut_a = 1,
              .first_cut_a = 1,
              .cut_b = 1,
              .first_cut_b = 1,
              .labels = "A1,A2,B2, ",
              .joined = {"K1,x" + kWide19 + "," + kWide20 + ","}}),
    // Bytes 42 to 81 are 20 characters: the 80-byte cut falls in the last.
    // Fault: a line cut at 80 bytes after a lead byte, a lone lead byte kept (mended in b2c6294).
    join_run({.name = "LineCutKeepsWholeCharacters",
              .a = "K1," + a37 + "," + kWide20 + "\n",
              .b = "K1,b\n",
              .count_a = 1,
              .count_b = 1,
              .cut_a = 1,
              .first_cut_a = 1,
              .labels = "A1,A2,A3,B2, ",
              .joined = {"K1," + a37 + "," + kWide19 + ",b,"}}),

    // Fault: a file-size limit, killed by SIGXFSZ without a word (mended in ed74081).
    {.name = "FileSizeLimitIsAWriteFailure",
     .check = check_size_limit,
     .not_on_windows = kFileSizeLimitUnderWine},
    // Fault: descriptors 1 and 2 closed, the diagnostic put in the result file (mended in ed74081).
    {.name = "ClosedStreamsTakeNoFile",
     .check = check_closed_streams,
     .not_on_windows = "the Windows program opens files as handles, never as the standard "
                       "streams' descriptors, so no file can take a closed stream's place; "
                       "closing the Unix descriptors would test Wine"},
};

class NoSilentLoss : public testing::TestWithParam<IntegrityCase> {};

TEST_P(NoSilentLoss, OfDataSetsOrResult) {
  if (GetParam().not_on_windows != nullptr && tool_system() == System::kWindows) {
    GTEST_SKIP() << GetParam().not_on_windows;
  }
  GetParam().check();
}

INSTANTIATE_TEST_SUITE_P(Integrity, NoSilentLoss, testing::ValuesIn(kIntegrityCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zarvek::tests
