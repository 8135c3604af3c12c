/*
 * Tests the console line writer: format_right's fixed-width numbers, the list layout of a number
 * line, and which calls on Lines flush the sink.
 */
#include "run/record_io/lines.h"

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
  // The width counts the sign: -5 fits three columns, -100 needs four and turns into asterisks,
  // and the int32 minimum fills all eleven.
  const Case cases[] = {
      {.value = 6, .width = 5, .text = "    6"},
      {.value = 3000, .width = 5, .text = " 3000"},
      {.value = 0, .width = 3, .text = "  0"},
      {.value = 999, .width = 3, .text = "999"},
      {.value = 1000, .width = 3, .text = "***"},
      {.value = -5, .width = 3, .text = " -5"},
      {.value = -100, .width = 3, .text = "***"},
      {.value = 7, .width = 1, .text = "7"},
      {.value = 10, .width = 1, .text = "*"},
      {.value = std::numeric_limits<std::int32_t>::max(), .width = 11, .text = " 2147483647"},
      {.value = std::numeric_limits<std::int32_t>::min(), .width = 11, .text = "-2147483648"},
  };
  for (const Case& c : cases) {
    char out[kMaxNumberWidth];
    // format_right returns the width it filled, which must equal the width asked for, overflow
    // included.
    ASSERT_EQ(format_right(c.value, c.width, out), c.width);
    EXPECT_EQ(std::string(out, c.width), c.text) << c.value << " in " << c.width;
  }
}

TEST(LinesTest, ListLayoutNumberLine) {
  tests::MemorySink sink;
  // The 15 bytes of text take list_number's 6 right-aligned to column 27, then CR LF makes 29.
  Lines(sink).text(" ").text("NREAD of A  > ").list_number(6).end();
  EXPECT_EQ(sink.text, " NREAD of A  >            6\r\n");
  EXPECT_EQ(sink.text.size(), 29u);
}

TEST(LinesTest, FlushesEachLineAndAPromptButNotPartsOfLines) {
  tests::MemorySink sink;
  Lines lines(sink);
  // end() flushes once; blanks(20) and text reach the sink without a flush until prompt() flushes
  // the open line.
  lines.end().blanks(20).text("x");
  EXPECT_EQ(sink.flushes, 1);
  lines.prompt();
  EXPECT_EQ(sink.flushes, 2);
  EXPECT_EQ(sink.text, "\r\n" + std::string(20, ' ') + "x");
}

}  // namespace
}  // namespace zarvek
