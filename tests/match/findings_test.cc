#include "match/findings.h"

#include <gtest/gtest.h>

#include <string>

#include "support/sjis.h"

namespace zarvek {
namespace {

using testing::sjis;

Record record_of(const std::string& bytes) {
  Record record;
  set_text(record, bytes);
  return record;
}

TEST(FindingsTest, TellsAQuotedCellSplitAtAComma) {
  struct Case {
    const char* name;
    std::string bytes;
    bool split;
  };
  const Case cases[] = {
      // Excel quotes a cell that holds a comma; split at every comma, the
      // cell's first piece holds one quote.
      {"comma in a quoted cell", sjis("27116A,\"茨木, 南\", 20"), true},
      {"quoted comma alone", "K1,\",\"", true},
      {"quoted cell with doubled quotes and a comma", "K1,\"a \"\"b\"\", c\"", true},
      {"quoted key", "\"K1,2\",a", true},
      {"quote alone", "K1,\"", true},
      {"quoted cell without a comma", sjis("27116A,\"茨木\", 20"), false},
      {"doubled quotes in a quoted cell", "K1,\"a \"\"b\"\"\"", false},
      {"quote within a value", "K1,5\" disk,a", false},
      {"blank before the quote", "K1, \"a,b\"", false},
      {"no quote", sjis("27101C,北野, 13"), false},
      {"empty record", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(splits_a_quoted_cell(record_of(c.bytes)), c.split) << c.name;
  }
}

}  // namespace
}  // namespace zarvek
