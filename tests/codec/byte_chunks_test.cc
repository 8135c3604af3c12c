#include "codec/byte_chunks.h"

#include <gtest/gtest.h>

#include <string>

namespace zarvek {
namespace {

// A run of text whose every byte differs from its neighbours, blanks, CR,
// LF and commas among them.
std::string mixed_bytes(std::size_t count) {
  const std::string kinds = std::string("a ,\r\n\x81\x40 \0x,", 12);
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += kinds[(i * 7 + i / 5) % kinds.size()];
  return text;
}

TEST(ByteChunksTest, MarksEveryByteOfAValue) {
  const std::string text = mixed_bytes(64);
  for (std::size_t at = 0; at + kChunkBytes <= text.size(); ++at) {
    std::uint32_t commas = 0;
    std::uint32_t line_ends = 0;
    for (int i = 0; i < kChunkBytes; ++i) {
      const char c = text[at + i];
      commas |= static_cast<std::uint32_t>(c == ',') << i;
      line_ends |= static_cast<std::uint32_t>(c == '\r' || c == '\n') << i;
    }
    EXPECT_EQ(equal_bits(text.data() + at, ','), commas) << "at " << at;
    EXPECT_EQ(either_bits(text.data() + at, '\n', '\r'), line_ends) << "at " << at;
  }
}

// Every length a field or a record can keep: the bytes before it as they
// are, blanks behind it, nothing written beyond the width.
TEST(ByteChunksTest, CopiesKeepingALengthAndBlankingTheRest) {
  const std::string from = mixed_bytes(80);
  for (int keep = 0; keep <= 40; ++keep) {
    std::string to(48, '#');
    copy_keeping<40>(to.data(), from.data(), keep);
    EXPECT_EQ(to, from.substr(0, keep) + std::string(40 - keep, ' ') + std::string(8, '#'))
        << "keep " << keep;
  }
  for (int keep = 0; keep <= 80; ++keep) {
    std::string to(80, '#');
    copy_keeping<80>(to.data(), from.data(), keep);
    EXPECT_EQ(to, from.substr(0, keep) + std::string(80 - keep, ' ')) << "keep " << keep;
  }
}

// The last non-blank byte at every place of a 40-byte field, in every
// chunk and on both sides of the overlap of the last two. The copy lands on
// blanks, so it is whole as far as it counts; nothing goes beyond the width.
TEST(ByteChunksTest, CopiesOntoBlanksAndFindsTheLastNonBlankByte) {
  for (int last = -1; last < 40; ++last) {
    std::string field(40, ' ');
    if (last >= 0) field[last] = 'z';
    if (last >= 2) field[0] = 'a';
    std::string to = std::string(40, ' ') + std::string(8, '#');
    EXPECT_EQ(copy_trimmed_onto_blanks<40>(to.data(), field.data()), last + 1) << "last " << last;
    EXPECT_EQ(length_to_last_bit(non_blank_bits<40>(field.data())), last + 1) << "last " << last;
    EXPECT_EQ(to, field + std::string(8, '#'));
  }
}

}  // namespace
}  // namespace zarvek
