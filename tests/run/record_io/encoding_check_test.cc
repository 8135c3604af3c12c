#include "run/record_io/encoding_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/sjis.h"

namespace zarvek {
namespace {

using tests::sjis;
using tests::utf16le;

// What the check makes of bytes handed to it in blocks of at most block
// bytes.
Encoding verdict_of(const std::string& bytes, std::size_t block) {
  EncodingCheck check;
  for (std::size_t at = 0; at < bytes.size(); at += block) {
    check.look_at(bytes.data() + at, std::min(block, bytes.size() - at));
  }
  return check.verdict();
}

// Every verdict holds whether the file comes in one block or in blocks of
// 1 to 3 bytes, which split the marks and the characters.
void expect_verdict(const std::string& bytes, Encoding expected, const char* name) {
  for (std::size_t block : {bytes.size() + 1, std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
    EXPECT_EQ(verdict_of(bytes, block), expected) << name << ", blocks of " << block;
  }
}

// Two records as an operator's file holds them, with kana, kanji, a
// full-width digit and a half-width katakana.
const std::string kText = "27116A,茨木, 20\r\n26539A,京都成章,１２ ｶﾅ\r\n";

TEST(EncodingCheckTest, TellsTheSameTextInEachEncoding) {
  expect_verdict(sjis(kText), Encoding::kNoFinding, "CP932");
  expect_verdict("\xEF\xBB\xBF" + kText, Encoding::kUtf8Mark, "UTF-8 with its mark");
  expect_verdict(kText, Encoding::kUtf8, "UTF-8 without a mark");
  expect_verdict("\xFF\xFE" + utf16le(kText), Encoding::kUtf16Mark, "UTF-16 LE with its mark");
}

TEST(EncodingCheckTest, ReadsMarksAndUtf8Strictly) {
  struct Case {
    const char* name;
    std::string bytes;
    Encoding encoding;
  };
  const Case cases[] = {
      {.name = "empty file", .bytes = "", .encoding = Encoding::kNoFinding},
      {.name = "ascii only", .bytes = "K1,a\r\nK2,b\r\n", .encoding = Encoding::kNoFinding},
      {.name = "utf-8 mark alone", .bytes = "\xEF\xBB\xBF", .encoding = Encoding::kUtf8Mark},
      {.name = "utf-8 mark before cp932",
       .bytes = "\xEF\xBB\xBF" + sjis("北野"),
       .encoding = Encoding::kUtf8Mark},
      {.name = "part of the utf-8 mark", .bytes = "\xEF\xBB", .encoding = Encoding::kNoFinding},
      {.name = "utf-16 be mark",
       .bytes = "\xFE\xFF" + std::string("\0K", 2),
       .encoding = Encoding::kUtf16Mark},
      {.name = "utf-16 le mark alone", .bytes = "\xFF\xFE", .encoding = Encoding::kUtf16Mark},
      // Latin letters alone are no sign: no character of three bytes.
      {.name = "two-byte characters only",
       .bytes = "caf\xC3\xA9,na\xC3\xAFve\n",
       .encoding = Encoding::kNoFinding},
      {.name = "four-byte character and kana",
       .bytes = "\xF0\x9F\x98\x80,\xE3\x81\x82\n",
       .encoding = Encoding::kUtf8},
      {.name = "character cut at the end",
       .bytes = "a,\xE3\x81\x82\xE3\x81",
       .encoding = Encoding::kNoFinding},
      {.name = "continuation byte alone",
       .bytes = "\xE3\x81\x82,\x81",
       .encoding = Encoding::kNoFinding},
      {.name = "overlong three bytes",
       .bytes = "\xE0\x80\xAF,\xE3\x81\x82",
       .encoding = Encoding::kNoFinding},
      {.name = "overlong two bytes",
       .bytes = "\xC0\xAF,\xE3\x81\x82",
       .encoding = Encoding::kNoFinding},
      {.name = "surrogate", .bytes = "\xED\xA0\x80,\xE3\x81\x82", .encoding = Encoding::kNoFinding},
      {.name = "beyond U+10FFFF",
       .bytes = "\xF4\x90\x80\x80,\xE3\x81\x82",
       .encoding = Encoding::kNoFinding},
      {.name = "lead byte F5",
       .bytes = "\xF5\x80\x80\x80,\xE3\x81\x82",
       .encoding = Encoding::kNoFinding},
      {.name = "highest code point",
       .bytes = "\xF4\x8F\xBF\xBF,\xEF\xBF\xBD",
       .encoding = Encoding::kUtf8},
      // Past the first eight bytes and across them, where ASCII is skipped
      // eight at a time.
      {.name = "kana after a long ascii run",
       .bytes = std::string(21, 'x') + "\xE3\x81\x82",
       .encoding = Encoding::kUtf8},
      {.name = "bad byte after a long ascii run",
       .bytes = std::string(21, 'x') + "\xE3\x81\x82\xFF",
       .encoding = Encoding::kNoFinding},
  };
  for (const Case& c : cases) expect_verdict(c.bytes, c.encoding, c.name);
}

TEST(EncodingCheckTest, StartsOverOnAnotherFile) {
  EncodingCheck check;
  const std::string utf8 = "\xEF\xBB\xBF" + kText;
  check.look_at(utf8.data(), utf8.size());
  check.restart();
  const std::string cp932 = sjis(kText);
  check.look_at(cp932.data(), cp932.size());
  EXPECT_EQ(check.verdict(), Encoding::kNoFinding);
}

}  // namespace
}  // namespace zarvek
