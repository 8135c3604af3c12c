#include "match/findings.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fixed_text.h"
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

}  // namespace
}  // namespace zarvek
