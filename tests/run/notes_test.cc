/*
 * Tests Notes, the writer of console hints: each hint method writes into a sink in memory, and its
 * bytes are compared with the expected text passed through sjis, with CR LF line ends. The same
 * call on a Notes in kLeftOut mode must write nothing, and looks() tells the loaders whether to
 * take the looks that only the notes need.
 */
#include "run/notes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "match/matching.h"
#include "support/memory_io.h"
#include "support/sjis.h"

namespace zarvek {
namespace {

using tests::sjis;

// Passed to load, match and near_keys by write_near_keys_of_a_joined_pair, the only test code here
// that uses them.
RecordTable no;
RecordTable no2;
Pairing pairing;
KeyIndex index;

LoadReport cut(std::int32_t count, std::int32_t first) {
  LoadReport report;
  report.cut_count = count;
  report.first_cut = first;
  return report;
}

// Joins A "k,1" and B "K,2" in memory, then writes the near-key note.
void write_near_keys_of_a_joined_pair(Notes& notes) {
  tests::MemoryRecords a_source("k,1\n");
  tests::MemoryRecords b_source("K,2\n");
  tests::MemorySink loading;
  LoadReport a;
  LoadReport b;
  FailureText cause;
  // Look::kTaken has the loads gather what near_keys reports; the keys k and K differ only in
  // letter case, which the expected note counts as one near key.
  load(a_source, no, DataSetLetter::kA, loading, Look::kTaken, &a, &cause);
  load(b_source, no2, DataSetLetter::kB, loading, Look::kTaken, &b, &cause);
  match(no, a, no2, b, pairing, index);
  notes.near_keys(no, a, no2, b, pairing, index);
}

// Each note as a person reads it on the console, every line within 79
// bytes so that none wraps in an 80-column window; with the notes left
// out, none of them writes a byte.
// Fault: the UTF-8 line of 96 bytes and the quoted-cell line of 128, wrapped (mended in c72a2cb).
TEST(NotesTest, WriteEachNoteInLinesThatFitTheConsoleOrNothing) {
  // lines defaults to empty, so a case that gives none expects the note to write nothing even in
  // kWritten mode.
  struct Case {
    const char* name;
    void (*write)(Notes& notes);
    const char* lines = "";  // UTF-8, "\n" for each line end
  };
  // Every expected line starts with ten blanks; unmatched_in_full writes only from 1000 up, so 999
  // gives nothing.
  const Case cases[] = {
      {.name = "arguments given",
       .write = [](Notes& notes) { notes.arguments_ignored(2); },
       .lines = "          → 起動時に渡されたファイルは使いません。名前は下で入力してください。\n"},
      {.name = "no arguments", .write = [](Notes& notes) { notes.arguments_ignored(0); }},
      {.name = "records cut",
       .write = [](Notes& notes) { notes.cut_records(DataSetLetter::kB, cut(3000, 1)); },
       .lines = "          → データＢは 3000 行が切り詰められました。最初は    1 行目です。\n"},
      {.name = "no record cut",
       .write = [](Notes& notes) { notes.cut_records(DataSetLetter::kA, LoadReport{}); }},
      {.name = "UTF-8 with its mark",
       .write =
           [](Notes& notes) {
             notes.findings(DataSetLetter::kA, Findings{.encoding = Encoding::kUtf8Mark});
           },
       .lines = "          → データＡは UTF-8 (BOM 付き) です。\n"
                "             Excel で「CSV (コンマ区切り)」で保存し直してください。\n"},
      {.name = "UTF-16",
       .write =
           [](Notes& notes) {
             notes.findings(DataSetLetter::kB, Findings{.encoding = Encoding::kUtf16Mark});
           },
       .lines = "          → データＢは UTF-16 (Unicode テキスト) です。\n"
                "             Excel で「CSV (コンマ区切り)」で保存し直してください。\n"},
      {.name = "UTF-8 without a mark, and quoted cells split in every record",
       .write =
           [](Notes& notes) {
             notes.findings(DataSetLetter::kA, Findings{.encoding = Encoding::kUtf8,
                                                        .split_quoted_count = 3000,
                                                        .first_split_quoted = 1});
           },
       .lines = "          → データＡは UTF-8 のようです。\n"
                "             Excel で「CSV (コンマ区切り)」で保存し直してください。\n"
                "          → データＡは 3000 行で、\"…\" の値がコンマで分かれました。\n"
                "             最初は    1 行目です。値の中のコンマは「，」にしてください。\n"},
      {.name = "nothing found",
       .write = [](Notes& notes) { notes.findings(DataSetLetter::kA, {}); }},
      {.name = "A overflows",
       .write = [](Notes& notes) { notes.overflowing_data_set(DataSetLetter::kA); },
       .lines = "          → データＡは 3000 行を超えています。ファイルを分けてください。\n"},
      // The result's name stands above, yet nothing was saved.
      {.name = "B overflows",
       .write = [](Notes& notes) { notes.overflowing_data_set(DataSetLetter::kB); },
       .lines = "          → データＢは 3000 行を超えています。ファイルを分けてください。\n"
                "             結果ファイルには何も保存されていません。\n"},
      {.name = "999 left over, within the count's columns",
       .write = [](Notes& notes) { notes.unmatched_in_full(999); }},
      {.name = "1000 left over",
       .write = [](Notes& notes) { notes.unmatched_in_full(1000); },
       .lines = "          → データＢで、Ａにマッチしなかったデータは 1000 行です。\n"},
      {.name = "a near key",
       .write = write_near_keys_of_a_joined_pair,
       .lines = "          → データＡは    1 行が、Ｂとキーの書き方が違うだけで合いません。\n"
                "             全角、大小文字、空白、先頭の 0 の違いです。最初は    1 行目です。\n"},
      {.name = "the wait",
       .write = [](Notes& notes) { notes.line_at_wait(false); },
       .lines = "          リターンすると終了します・・・・\n"},
      {.name = "the wait in a window that closes with the run",
       .write = [](Notes& notes) { notes.line_at_wait(true); },
       .lines = "\n          リターンするとウィンドウを閉じます・・・・\n"},
  };
  // Each case runs twice: once written, compared byte for byte and checked for width, then once
  // left out, checked for silence.
  for (const Case& c : cases) {
    tests::MemorySink console;
    Notes notes(console, NotesMode::kWritten);
    c.write(notes);
    std::string expected;
    // Splits the expected text at each "\n" and ends each line with CR LF; every entry must end in
    // "\n", because strchr would return null on a last line without one.
    for (const char* line = c.lines; *line != '\0';) {
      const char* end = std::strchr(line, '\n');
      expected += sjis(std::string(line, end)) + "\r\n";
      line = end + 1;
    }
    EXPECT_EQ(console.text, expected) << c.name;
    // Measures each CR LF-ended line in console bytes, after sjis, so each double-byte character
    // counts two against the 79.
    for (std::size_t start = 0; start < console.text.size();) {
      const std::size_t end = console.text.find("\r\n", start);
      EXPECT_LE(end - start, 79u) << c.name << ": "
                                  << tests::readable(console.text.substr(start, end - start));
      start = end + 2;
    }

    // A fresh sink and a Notes in kLeftOut mode, so any byte written would show up in plain.text.
    tests::MemorySink plain;
    Notes left_out(plain, NotesMode::kLeftOut);
    c.write(left_out);
    EXPECT_EQ(plain.text, "") << c.name;
  }
}

// The looks that serve the notes alone are taken only for them.
TEST(NotesTest, TakeTheCostlyLooksOnlyWhenWritten) {
  tests::MemorySink console;
  // kWritten asks the loaders to take the looks (Look::kTaken); kLeftOut has them skipped.
  EXPECT_EQ(Notes(console, NotesMode::kWritten).looks(), Look::kTaken);
  EXPECT_EQ(Notes(console, NotesMode::kLeftOut).looks(), Look::kSkipped);
}

}  // namespace
}  // namespace zarvek
