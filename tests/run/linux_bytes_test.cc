#include "run/linux_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace zarvek::linux_bytes {
namespace {

// Bytes that differ from their neighbours, so that a byte copied from or
// to the wrong place shows.
std::string numbered(std::size_t count, int seed) {
  std::string bytes(count, '\0');
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(i * 7 + seed);
  return bytes;
}

int sign(int value) { return (value > 0) - (value < 0); }

// Every length from none to a few chunks, at every offset within a word,
// against the C library's own functions; nothing written outside the run.
TEST(LinuxBytesTest, CopyFillAndMoveAsTheCLibrary) {
  for (std::size_t count = 0; count <= 70; ++count) {
    for (std::size_t offset = 0; offset < 4; ++offset) {
      const std::string from = numbered(count + 8, 1);
      std::string expected = numbered(count + 8, 100);
      std::string got = expected;
      std::memcpy(&expected[offset], &from[2], count);
      copy(&got[offset], &from[2], count);
      EXPECT_EQ(got, expected) << "copy " << count << " at " << offset;

      expected = numbered(count + 8, 100);
      got = expected;
      std::memset(&expected[offset], 0xA5, count);
      fill(&got[offset], 0xA5, count);
      EXPECT_EQ(got, expected) << "fill " << count << " at " << offset;

      for (int shift : {-3, -1, 1, 3}) {
        expected = numbered(count + 16, 5);
        got = expected;
        std::memmove(&expected[8 + shift], &expected[8], count);
        move(&got[8 + shift], &got[8], count);
        EXPECT_EQ(got, expected) << "move " << count << " by " << shift;
      }
    }
  }
}

// A difference at every position, either way round, and equal runs.
TEST(LinuxBytesTest, CompareAndFindAsTheCLibrary) {
  for (std::size_t count = 0; count <= 45; ++count) {
    const std::string a = numbered(count, 3);
    EXPECT_EQ(compare(a.data(), a.data(), count), 0) << count;
    for (std::size_t at = 0; at < count; ++at) {
      std::string b = a;
      b[at] = static_cast<char>(b[at] + 1);
      EXPECT_EQ(sign(compare(a.data(), b.data(), count)),
                sign(std::memcmp(a.data(), b.data(), count)))
          << count << " differing at " << at;
      EXPECT_EQ(sign(compare(b.data(), a.data(), count)),
                sign(std::memcmp(b.data(), a.data(), count)))
          << count << " differing at " << at;
      EXPECT_EQ(find(a.data(), a[at], count), std::memchr(a.data(), a[at], count));
    }
    EXPECT_EQ(find(a.data(), 0x7F, count), std::memchr(a.data(), 0x7F, count));
  }
}

TEST(LinuxBytesTest, TextFunctionsAsTheCLibrary) {
  for (const char* text : {"", "a", "No space left on device"}) {
    EXPECT_EQ(length(text), std::strlen(text));
    for (std::size_t room : {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{30}}) {
      std::string expected(32, '#');
      std::string got(32, '#');
      std::strncpy(&expected[0], text, room);
      copy_text(&got[0], text, room);
      EXPECT_EQ(got, expected) << '[' << text << "] in " << room;
    }
  }
}

}  // namespace
}  // namespace zarvek::linux_bytes
