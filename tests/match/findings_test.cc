#include "match/findings.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fixed_text.h"
#include "support/sjis.h"

namespace zarvek {
namespace {

using tests::record_of;
using tests::sjis;

TEST(FindingsTest, TellsAQuotedCellSplitAtAComma) {
  struct Case {
    const char* name;
    std::string bytes;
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
  };
  for (const Case& c : cases) {
    EXPECT_EQ(splits_a_quoted_cell(record_of(c.bytes)), c.split) << c.name;
  }
}

}  // namespace
}  // namespace zarvek
