#include "match/findings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/fixed_text.h"
#include "support/memory_io.h"
#include "support/sjis.h"

namespace zarvek {
namespace {

using tests::record_of;
using tests::sjis;

// Bytes padded to a whole record with x, as a line cut at 80 bytes leaves
// them.
std::string cut_at_80(const std::string& bytes) {
  return bytes + std::string(80 - bytes.size(), 'x');
}

TEST(FindingsTest, TellsAQuotedCellSplitAtAComma) {
  struct Case {
    const char* name;
    std::string bytes;
    bool line_cut = false;  // the line held more than 80 bytes
    bool split;
  };
  const Case cases[] = {
      // Excel quotes a cell that holds a comma; split at every comma, the
      // cell's first piece holds one quote.
      {.name = "comma in a quoted cell", .bytes = sjis("27116A,\"茨木, 南\", 20"), .split = true},
      {.name = "quoted comma alone", .bytes = "K1,\",\"", .split = true},
      {.name = "quoted cell with doubled quotes and a comma",
       .bytes = "K1,\"a \"\"b\"\", c\"",
       .split = true},
      {.name = "quoted key", .bytes = "\"K1,2\",a", .split = true},
      {.name = "quote alone", .bytes = "K1,\"", .split = true},
      {.name = "quoted cell without a comma", .bytes = sjis("27116A,\"茨木\", 20"), .split = false},
      {.name = "doubled quotes in a quoted cell", .bytes = "K1,\"a \"\"b\"\"\"", .split = false},
      {.name = "quote within a value", .bytes = "K1,5\" disk,a", .split = false},
      {.name = "blank before the quote", .bytes = "K1, \"a,b\"", .split = false},
      {.name = "no quote", .bytes = sjis("27101C,北野, 13"), .split = false},
      {.name = "empty record", .bytes = "", .split = false},
      // The piece that the 80-byte cut ends lost its closing quote to the
      // cut, not to a comma; the pieces before it are whole.
      // Fault: a quoted cell ended by the 80-byte cut, reported as split (mended in d0b3206).
      {.name = "quoted cell cut at 80 bytes",
       .bytes = cut_at_80("K1,a,\""),
       .line_cut = true,
       .split = false},
      // Fault: a quoted key ended by the 80-byte cut, reported as split (mended in d0b3206).
      {.name = "quoted key cut at 80 bytes",
       .bytes = cut_at_80("\""),
       .line_cut = true,
       .split = false},
      {.name = "split quoted cell before the cut",
       .bytes = cut_at_80("K1,\"a,b\",\""),
       .line_cut = true,
       .split = true},
      {.name = "quoted cell ending at byte 80, not cut",
       .bytes = cut_at_80("K1,a,\""),
       .split = true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(splits_a_quoted_cell(record_of(c.bytes), c.line_cut), c.split) << c.name;
  }
}

// Every line fits an 80-column console window (79 bytes and the line end),
// so that none wraps: what to do goes on a line of its own.
// Fault: the UTF-8 line of 96 bytes and the quoted-cell line of 128, wrapped (mended in c72a2cb).
TEST(FindingsTest, WritesEachFindingInLinesThatFitTheConsole) {
  struct Case {
    const char* name;
    Findings findings;
    const char* lines;  // UTF-8, "\n" for each line end
  };
  const Case cases[] = {
      {.name = "UTF-8 with its mark",
       .findings = {.encoding = Encoding::kUtf8Mark},
       .lines = "          → データＡは UTF-8 (BOM 付き) です。\n"
                "             Excel で「CSV (コンマ区切り)」で保存し直してください。\n"},
      {.name = "UTF-16",
       .findings = {.encoding = Encoding::kUtf16Mark},
       .lines = "          → データＡは UTF-16 (Unicode テキスト) です。\n"
                "             Excel で「CSV (コンマ区切り)」で保存し直してください。\n"},
      {.name = "UTF-8 without a mark, and quoted cells split in every record",
       .findings = {.encoding = Encoding::kUtf8,
                    .split_quoted_count = 3000,
                    .first_split_quoted = 1},
       .lines = "          → データＡは UTF-8 のようです。\n"
                "             Excel で「CSV (コンマ区切り)」で保存し直してください。\n"
                "          → データＡは 3000 行で、\"…\" の値がコンマで分かれました。\n"
                "             最初は    1 行目です。値の中のコンマは「，」にしてください。\n"},
      {.name = "nothing found", .findings = {}, .lines = ""},
  };
  for (const Case& c : cases) {
    tests::MemorySink console;
    Lines lines(console);
    write_findings(lines, sjis("→ データＡは"), c.findings);
    std::string expected;
    for (const char* line = c.lines; *line != '\0';) {
      const char* end = std::strchr(line, '\n');
      expected += sjis(std::string(line, end)) + "\r\n";
      line = end + 1;
    }
    EXPECT_EQ(console.text, expected) << c.name;
    for (std::size_t start = 0; start < console.text.size();) {
      const std::size_t end = console.text.find("\r\n", start);
      EXPECT_LE(end - start, 79u) << c.name << ": "
                                  << tests::readable(console.text.substr(start, end - start));
      start = end + 2;
    }
  }
}

}  // namespace
}  // namespace zarvek
