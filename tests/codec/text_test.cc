#include "codec/text.h"

#include <gtest/gtest.h>

#include <string>

namespace zarvek {
namespace {

// The cases put the last non-blank byte at the start, the end and places
// in between.
TEST(TrimmedLengthTest, FindsTheLastNonBlankByte) {
  const std::string cases[] = {
      "",
      "a",
      "a      b",
      "abcdefgh",
      "abcdefghi",
      "       x",
      "        x",
      "a   ",
      " \t",
      "\x81\x40",
      std::string(1, '\0'),
      "x" + std::string(38, ' ') + "y",
      std::string(40, 'z'),
      std::string(39, ' ') + "q",
  };
  for (const std::string& text : cases) {
    std::array<char, kFieldBytes> field;
    set_text(&field, text);
    std::size_t expected = text.find_last_not_of(' ');
    expected = expected == std::string::npos ? 0 : expected + 1;
    EXPECT_EQ(trimmed_length(field), static_cast<int>(expected)) << '[' << text << ']';
  }
  Record record;
  set_text(&record, std::string(79, ' ') + "r");
  EXPECT_EQ(trimmed_length(record), 80);
  fill_blanks(&record);
  EXPECT_EQ(trimmed_length(record), 0);
  // A last non-blank byte at every offset of the words passed over.
  for (std::size_t last = 0; last < kRecordBytes; ++last) {
    fill_blanks(&record);
    record[last] = 'x';
    if (last > 0) record[0] = 'y';
    EXPECT_EQ(trimmed_length(record), static_cast<int>(last + 1)) << last;
  }
}

}  // namespace
}  // namespace zarvek
