// Data sets as operators' tools save them: Notepad's extra Enter at the
// end, an old tool's end-of-file byte, Excel's quoting of a cell that holds
// a comma, Excel's "CSV UTF-8" and Notepad's "Unicode" text. Every column
// reaches the result, or the console says why it cannot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check.h"
#include "data_sets.h"
#include "support/reference/console.h"
#include "support/sjis.h"

namespace zarvek::tests {

using namespace reference;

namespace {

const std::vector<std::string> kTypicalAUnjoined = {
    "27101C,北野, 13,,,",        "27116A,茨木, 20,,,", "26539A,京都成章, 8,,,",
    "26529C,京都共栄学園, 4,,,", "27101C,北野, 9,,,",  "28100B,神戸, 11,,,"};

// B saved as UTF-16 LE with its mark: taken as bytes, CR and LF each end a
// record, and the 00 after each of them begins the next one.
JoinCase unicode_text_b() {
  const std::vector<std::vector<std::string>> lines = {
      {"26539A", "15", "B"}, {"27101C", "12", "A"}, {"99999Z", "1", "C"}, {"27101C", "10", "A"}};
  const std::string nul(1, '\0');
  std::vector<std::string> unmatched;
  for (const auto& fields : lines) {
    const std::string lead = unmatched.empty() ? "\xFF\xFE" : nul;
    unmatched.push_back(lead + utf16le(fields[0]) + ",,," + nul + utf16le(fields[1]) + "," + nul +
                        utf16le(fields[2]) + ",");
    unmatched.push_back(nul + ",,,,,");  // between CR and LF
  }
  unmatched.push_back(nul + ",,,,,");  // after the last LF
  std::vector<std::string> joined;
  for (const std::string& line : kTypicalAUnjoined) joined.push_back(sjis(line));
  return {.name = "UnicodeTextBIsNamed",
          .a = sjis(crlf(typical_a())),
          .b = "\xFF\xFE" + utf16le(crlf(typical_b())),
          .as_bytes = true,
          .count_a = 6,
          .count_b = 9,
          .findings_b = encoding_message('B', RefEncoding::kUtf16Mark),
          .labels = "A1,A2,A3,B2,B3, ",
          .joined = joined,
          .unmatched_labels = "B1,,,B2,B3, ",
          .unmatched = unmatched};
}

const JoinCase kOperatorFiles[] = {
    // An extra Enter at the end of A, in Notepad: one more record, with an
    // empty key, and every column of A still there.
    // Fault: Notepad's extra Enter ending A, every non-key column of A lost (mended in 2d778d0).
    {.name = "NotepadExtraEnterKeepsEveryColumn",
     .a = crlf(typical_a()) + "\r\n",
     .b = crlf(typical_b()),
     .count_a = 7,
     .count_b = 4,
     .labels = "A1,A2,A3,B2,B3, ",
     .joined = {"27101C,北野, 13,12,A,", "27116A,茨木, 20,,,", "26539A,京都成章, 8,15,B,",
                "26529C,京都共栄学園, 4,,,", "27101C,北野, 9,10,A,", "28100B,神戸, 11,,,", ",,,,,"},
     .unmatched_labels = "B1,,,B2,B3, ",
     .unmatched = {"99999Z,,,1,C,"}},
    // Fault: a 0x1A byte at the end of B, every non-key column of B lost (mended in 2d778d0).
    {.name = "EndOfFileByteKeepsEveryColumn",
     .a = crlf(typical_a()),
     .b = crlf(typical_b()) + "\x1a",
     .count_a = 6,
     .count_b = 5,
     .labels = "A1,A2,A3,B2,B3, ",
     .joined = {"27101C,北野, 13,12,A,", "27116A,茨木, 20,,,", "26539A,京都成章, 8,15,B,",
                "26529C,京都共栄学園, 4,,,", "27101C,北野, 9,10,A,", "28100B,神戸, 11,,,"},
     .unmatched_labels = "B1,,,B2,B3, ",
     .unmatched = {"99999Z,,,1,C,", "\x1a,,,,,"}},
    // The quoted cell comes apart at its comma; all its pieces reach the
    // result, and the console names the record.
    // Fault: Excel's quoted comma, a piece of the cell lost silently (mended in 2d778d0, c3d785e).
    {.name = "ExcelQuotedCommaIsNamed",
     .a = "27101C,北野, 13\r\n27116A,\"茨木, 南\", 20\r\n26539A,京都成章, 8\r\n",
     .b = crlf(typical_b()),
     .count_a = 3,
     .count_b = 4,
     .findings_a = split_quoted_message('A', 1, 2),
     .labels = "A1,A2,A3,A4,B2,B3, ",
     .joined = {"27101C,北野, 13,,12,A,", "27116A,\"茨木, 南\", 20,,,",
                "26539A,京都成章, 8,,15,B,"},
     .unmatched_labels = "B1,,,,B2,B3, ",
     .unmatched = {"99999Z,,,,1,C,", "27101C,,,,10,A,"}},
    // A saved as "CSV UTF-8": its bytes are taken as they stand, so the
    // mark stays in the first key, which joins nothing.
    // Fault: A saved as CSV UTF-8, its first record unjoined without a word (mended in c3d785e).
    {.name = "ExcelUtf8WithMarkIsNamed",
     .a = "\xEF\xBB\xBF" + crlf(typical_a()),
     .b = crlf(typical_b()),
     .as_bytes = true,
     .count_a = 6,
     .count_b = 4,
     .findings_a = encoding_message('A', RefEncoding::kUtf8Mark),
     .labels = "A1,A2,A3,B2,B3, ",
     .joined = {"\xEF\xBB\xBF"
                "27101C,北野, 13,,,",
                "27116A,茨木, 20,,,", "26539A,京都成章, 8,15,B,", "26529C,京都共栄学園, 4,,,",
                "27101C,北野, 9,12,A,", "28100B,神戸, 11,,,"},
     .unmatched_labels = "B1,,,B2,B3, ",
     .unmatched = {"99999Z,,,1,C,", "27101C,,,10,A,"}},
    // Fault: B saved as UTF-16, nothing joined and no word said (mended in c3d785e).
    unicode_text_b(),
};

class OperatorFiles : public testing::TestWithParam<JoinCase> {};

TEST_P(OperatorFiles, KeepEveryColumnOrSayWhy) { check_join_run(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Loading, OperatorFiles, testing::ValuesIn(kOperatorFiles), join_case_name);

}  // namespace
}  // namespace zarvek::tests
