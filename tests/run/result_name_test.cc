#include "run/result_name.h"

#include <gtest/gtest.h>

#include <string>

namespace zarvek {
namespace {

NameField name_of(const std::string& bytes) {
  NameField name;
  set_text(name, bytes);
  return name;
}

TEST(ResultNameTest, TakesTheNameThroughItsFirstDot) {
  struct Case {
    std::string name;
    int p;
    std::string result;
  };
  const Case cases[] = {
      {"dataB.csv", 6, "dataB.ZARVEK.csv"}, {"a.b.csv", 2, "a.ZARVEK.csv"},
      {"..\\in\\b.csv", 1, ".ZARVEK.csv"},  {"in.dir\\b", 3, "in.ZARVEK.csv"},
      {"in.dir/b", 3, "in.ZARVEK.csv"},     {"  x.csv", 4, "  x.ZARVEK.csv"},
      {"x.ZARVEK.csv", 2, "x.ZARVEK.csv"},
  };
  for (const Case& c : cases) {
    NameField name = name_of(c.name);
    EXPECT_EQ(dot_position(name), c.p) << c.name;
    EXPECT_EQ(ResultName(name, c.p).view(), c.result) << c.name;
  }
}

TEST(ResultNameTest, NoDotIsPositionZero) { EXPECT_EQ(dot_position(name_of("dataB")), 0); }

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
