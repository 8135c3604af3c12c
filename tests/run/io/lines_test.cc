/*
 * Tests format_right's right alignment and its asterisk overflow, the list layout of a number
 * line, and when Lines hands text on to its sink.
 */
#include "run/io/lines.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/memory_io.h"

namespace zarvek {
namespace {

TEST(FormatRightTest, AlignsRightAndShowsOverflowAsAsterisks) {
  struct Case {
    std::int32_t value;
    int width;
    std::string text;
  };
  // For example, 1000 needs four columns and -100 needs four with its sign, so both fill width 3
  // with asterisks.
  const Case cases[] = {
      {6, 5, "    6"},
      {3000, 5, " 3000"},
      {0, 3, "  0"},
      {999, 3, "999"},
      {1000, 3, "***"},
      {-5, 3, " -5"},
      {-100, 3, "***"},
      {7, 1, "7"},
      {10, 1, "*"},
      {std::numeric_limits<std::int32_t>::max(), 11, " 2147483647"},
      {std::numeric_limits<std::int32_t>::min(), 11, "-2147483648"},
  };
  for (const Case& c : cases) {
    char out[kMaxNumberWidth];
    ASSERT_EQ(format_right(c.value, c.width, out), c.width);
    EXPECT_EQ(std::string(out, c.width), c.text) << c.value << " in " << c.width;
  }
}

TEST(LinesTest, ListLayoutNumberLine) {
  testing::MemorySink sink;
  Lines(sink).text(" ").text("NREAD of A  > ").list_number(6).end();
  // The 15-byte label is followed by 6 right-aligned in 12 columns, then CR LF, which makes 29
  // bytes.
  EXPECT_EQ(sink.text, " NREAD of A  >            6\r\n");
  EXPECT_EQ(sink.text.size(), 29u);
}

TEST(LinesTest, HandsOnEachLineAndAPromptButNotPartsOfLines) {
  testing::MemorySink sink;
  Lines lines(sink);
  // Only end() hands on here; blanks and text are part of an open line until prompt() hands that
  // on too.
  lines.end().blanks(20).text("x");
  EXPECT_EQ(sink.hand_ons, 1);
  lines.prompt();
  EXPECT_EQ(sink.hand_ons, 2);
  EXPECT_EQ(sink.text, "\r\n" + std::string(20, ' ') + "x");
}

}  // namespace
}  // namespace zarvek
