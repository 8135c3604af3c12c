#include "run/record_io/encoding_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
      // From here on each case holds two kana in a row, so that only what it
      // shows decides it.
      {.name = "four-byte character and kana",
       .bytes = "\xF0\x9F\x98\x80,あい\n",
       .encoding = Encoding::kUtf8},
      {.name = "character cut at the end",
       .bytes = "a,あい\xE3\x81",
       .encoding = Encoding::kNoFinding},
      {.name = "continuation byte alone", .bytes = "あい,\x81", .encoding = Encoding::kNoFinding},
      {.name = "overlong three bytes",
       .bytes = "\xE0\x80\xAF,あい",
       .encoding = Encoding::kNoFinding},
      {.name = "overlong two bytes", .bytes = "\xC0\xAF,あい", .encoding = Encoding::kNoFinding},
      {.name = "surrogate", .bytes = "\xED\xA0\x80,あい", .encoding = Encoding::kNoFinding},
      {.name = "beyond U+10FFFF",
       .bytes = "\xF4\x90\x80\x80,あい",
       .encoding = Encoding::kNoFinding},
      {.name = "lead byte F5", .bytes = "\xF5\x80\x80\x80,あい", .encoding = Encoding::kNoFinding},
      {.name = "highest code point", .bytes = "\xF4\x8F\xBF\xBF,あい", .encoding = Encoding::kUtf8},
      // Past the first eight bytes and across them, where ASCII is skipped
      // eight at a time.
      {.name = "kana after a long ascii run",
       .bytes = std::string(21, 'x') + "あい",
       .encoding = Encoding::kUtf8},
      {.name = "bad byte after a long ascii run",
       .bytes = std::string(21, 'x') + "あい\xFF",
       .encoding = Encoding::kNoFinding},
  };
  for (const Case& c : cases) expect_verdict(c.bytes, c.encoding, c.name);
  // A byte that no character begins with (B1) at each of the eight offsets
  // of the word after K,あい, among digits: K,あい then B1 1234567 first.
  for (std::size_t offset = 0; offset < 8; ++offset) {
    std::string word = "1234567";
    word.insert(offset, "\xB1");
    const std::string name = "bad byte at offset " + std::to_string(offset) + " of a word";
    expect_verdict("K,あい" + word, Encoding::kNoFinding, name.c_str());
  }
}

// Shift_JIS bytes now and then read as one UTF-8 character of Japanese
// text (莉子 is E4 BB 8E 71: U+4ECE, then q), seldom as two in a row; UTF-8
// Japanese text holds such pairs nearly everywhere.
TEST(EncodingCheckTest, WantsTwoJapaneseCharactersInARow) {
  struct Case {
    const char* name;
    std::string bytes;
    Encoding encoding;
  };
  const Case cases[] = {
      // Fault: Shift_JIS names such as 莉子, given the UTF-8 line (mended in f51b17c).
      {.name = "shift_jis names that read as one character each",
       .bytes = sjis("S01,莉子, 3\r\nS02,凜子, 5\r\nS03,遙子, 1\r\n"),
       .encoding = Encoding::kNoFinding},
      {.name = "one kana", .bytes = "K,あ\n", .encoding = Encoding::kNoFinding},
      {.name = "kana apart", .bytes = "K,あ,い\n", .encoding = Encoding::kNoFinding},
      {.name = "kana beside a dash",
       .bytes = "K,あ\xE2\x80\x94\n",
       .encoding = Encoding::kNoFinding},
      {.name = "kana beside a four-byte character",
       .bytes = "K,あ\xF0\x9F\x98\x80い\n",
       .encoding = Encoding::kNoFinding},
      // U+43000, whose lead byte holds bits of the code point: without
      // them it would read as U+3000.
      {.name = "kana after a character of a supplementary plane",
       .bytes = "K,\xF1\x83\x80\x80\xE3\x81\x82",
       .encoding = Encoding::kNoFinding},
      {.name = "kana beside a two-byte character",
       .bytes = "K,あ\xC3\xA9い\n",
       .encoding = Encoding::kNoFinding},
      {.name = "kanji name", .bytes = "K,茨木\n", .encoding = Encoding::kUtf8},
      {.name = "full-width digits", .bytes = "K,１２\n", .encoding = Encoding::kUtf8},
      {.name = "half-width katakana", .bytes = "K,ｶﾅ\n", .encoding = Encoding::kUtf8},
      {.name = "pair after a lone kana", .bytes = "あ,茨木", .encoding = Encoding::kUtf8},
      // The ends of each range: two in a row within it, or one just beyond
      // it beside a kana.
      {.name = "U+3000 and U+30FF",
       .bytes = "\xE3\x80\x80\xE3\x83\xBF",
       .encoding = Encoding::kUtf8},
      {.name = "U+4E00 and U+9FFF",
       .bytes = "\xE4\xB8\x80\xE9\xBF\xBF",
       .encoding = Encoding::kUtf8},
      {.name = "U+FF00 and U+FFEF",
       .bytes = "\xEF\xBC\x80\xEF\xBF\xAF",
       .encoding = Encoding::kUtf8},
      {.name = "U+2FFF", .bytes = "\xE2\xBF\xBFあ", .encoding = Encoding::kNoFinding},
      {.name = "U+3100", .bytes = "あ\xE3\x84\x80", .encoding = Encoding::kNoFinding},
      {.name = "U+4DFF", .bytes = "\xE4\xB7\xBFあ", .encoding = Encoding::kNoFinding},
      {.name = "U+A000", .bytes = "あ\xEA\x80\x80", .encoding = Encoding::kNoFinding},
      {.name = "U+FEFF", .bytes = "あ\xEF\xBB\xBF", .encoding = Encoding::kNoFinding},
      {.name = "U+FFF0", .bytes = "あ\xEF\xBF\xB0", .encoding = Encoding::kNoFinding},
  };
  for (const Case& c : cases) expect_verdict(c.bytes, c.encoding, c.name);
}

// No one-record data set K,<two double-byte characters>, with or without a
// q after them, gives the line, by construction: the line needs two
// three-byte characters in a row, six bytes outside ASCII, and only the four
// bytes of the two characters can be. Shown here for every pair of double-
// byte characters that code page 932 defines.
// Fault: K,<two double-byte characters>, 2.3 % of them given the UTF-8 line (mended in f51b17c).
TEST(EncodingCheckTest, NoPairOfShiftJisCharactersReadsAsUtf8) {
  std::vector<std::array<char, 2>> characters;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead >= 0xA0 && lead <= 0xDF) continue;  // single bytes, no lead bytes
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const std::array<char, 2> character = {static_cast<char>(lead), static_cast<char>(trail)};
      if (tests::is_cp932(std::string_view(character.data(), 2))) characters.push_back(character);
    }
  }
  ASSERT_GT(characters.size(), 7000u);
  // The check is handed the record in blocks, K and the first character,
  // then the second, then q, so that each first character is read once.
  std::int64_t lines = 0;
  for (const auto& first : characters) {
    const char head[] = {'K', ',', first[0], first[1]};
    EncodingCheck after_first;
    after_first.look_at(head, sizeof head);
    for (const auto& second : characters) {
      EncodingCheck check = after_first;
      check.look_at(second.data(), second.size());
      if (check.verdict() == Encoding::kUtf8) ++lines;
      check.look_at("q", 1);
      if (check.verdict() == Encoding::kUtf8) ++lines;
    }
  }
  EXPECT_EQ(lines, 0);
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
