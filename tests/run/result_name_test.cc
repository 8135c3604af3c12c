/*
 * Tests dot_position, which gives the 1-based position of a name field's first dot, or 0 when it
 * has none, and ResultName, which keeps the name through that dot and appends ZARVEK.csv.
 */
#include "run/result_name.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fixed_text.h"

namespace zarvek {
namespace {

using tests::name_of;

TEST(ResultNameTest, TakesTheNameThroughItsFirstDot) {
  struct Case {
    std::string name;
    int p;
    std::string result;
  };
  // The first dot counts even in a directory part: in.dir\b gives 3 and ..\in\b.csv gives 1,
  // leaving only the dot before ZARVEK.csv.
  const Case cases[] = {
      {.name = "dataB.csv", .p = 6, .result = "dataB.ZARVEK.csv"},
      {.name = "a.b.csv", .p = 2, .result = "a.ZARVEK.csv"},
      {.name = "..\\in\\b.csv", .p = 1, .result = ".ZARVEK.csv"},
      {.name = "in.dir\\b", .p = 3, .result = "in.ZARVEK.csv"},
      {.name = "in.dir/b", .p = 3, .result = "in.ZARVEK.csv"},
      {.name = "  x.csv", .p = 4, .result = "  x.ZARVEK.csv"},
      {.name = "x.ZARVEK.csv", .p = 2, .result = "x.ZARVEK.csv"},
  };
  for (const Case& c : cases) {
    NameField name = name_of(c.name);
    EXPECT_EQ(dot_position(name), c.p) << c.name;
    EXPECT_EQ(ResultName(name, c.p).view(), c.result) << c.name;
  }
}

TEST(ResultNameTest, NoDotIsPositionZero) { EXPECT_EQ(dot_position(name_of("dataB")), 0); }

// With the dot as the 80th byte, the whole 79-byte stem is kept: 79 + 1 + 10 = 90 bytes.
TEST(ResultNameTest, IsBuiltWholeWhenTheDotStandsLate) {
  std::string stem(79, 'n');
  NameField name = name_of(stem + ".");
  ASSERT_EQ(dot_position(name), 80);
  ResultName result(name, 80);
  EXPECT_EQ(result.view(), stem + ".ZARVEK.csv");
  EXPECT_EQ(result.view().size(), 90u);
}

}  // namespace
}  // namespace zarvek
