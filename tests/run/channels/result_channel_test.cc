// The result channel on an ordinary file: output of several buffers.
#include "run/channels/result_channel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace zarvek {
namespace {

// Static storage, as in the tool.
ResultChannel channel;

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Numbered 8-byte lines, so that a lost, doubled or misplaced piece shows.
std::string numbered_lines(std::size_t size) {
  std::string bytes;
  char line[16];
  for (unsigned n = 0; bytes.size() < size; ++n) {
    std::snprintf(line, sizeof line, "%07u\n", n);
    bytes += line;
  }
  bytes.resize(size);
  return bytes;
}

// Puts bytes [from, to) in pieces of 1 to 1000 bytes.
void put_pieces(const std::string& bytes, std::size_t from, std::size_t to) {
  for (std::size_t piece = 1; from < to; piece = piece % 1000 + 1) {
    std::size_t count = piece < to - from ? piece : to - from;
    channel.put(bytes.data() + from, count);
    from += count;
  }
}

// The older file stays whole until the first buffer goes out, and is gone
// from then on: at no moment does the file hold this run's bytes and then
// the older file's.
// Fault: a longer older file, its tail kept behind new bytes until close (mended in 218d553).
TEST(ResultChannel, OutputGoesOutAsTheBufferFillsWholeInOrderAndTheOlderFileGoesFirst) {
  constexpr std::size_t kBuffer = ResultChannel::kBufferBytes;
  const std::string path =
      testing::TempDir() + "zarvek_result_channel_" + std::to_string(getpid()) + ".csv";
  const std::string output = numbered_lines(3 * kBuffer + 5000);
  const std::string older(output.size() + 100000, 'x');
  write_file(path, older);
  FailureText cause;
  ASSERT_TRUE(channel.open(path, DataSetFiles{}, &cause)) << cause.view();

  put_pieces(output, 0, kBuffer - 1);
  EXPECT_TRUE(read_file(path) == older) << "the file changed before its buffer was full";
  put_pieces(output, kBuffer - 1, output.size());
  // Three buffers full have gone out; the rest waits for close.
  const std::string before_close = read_file(path);
  EXPECT_EQ(before_close.size(), 3 * kBuffer) << "the older file's tail is still there";
  EXPECT_TRUE(before_close.compare(0, 3 * kBuffer, output, 0, 3 * kBuffer) == 0)
      << "the full buffers did not go out in order";
  ASSERT_TRUE(channel.close()) << channel.cause().view();

  const std::string written = read_file(path);
  EXPECT_EQ(written.size(), output.size());
  EXPECT_TRUE(written == output) << "bytes lost, doubled or out of order";
  std::remove(path.c_str());
}

// A result name fills at most a name field and the suffix; a longer path is
// refused rather than cut, which would open another file than the one named.
// Fault: a path longer than the name buffer, cut and another file opened (mended in 62994ef).
TEST(ResultChannel, RefusesAPathLongerThanAResultNameAndCutsNone) {
  const std::string dir = testing::TempDir();
  ASSERT_LT(dir.size(), static_cast<std::size_t>(kResultNameBytes) - 8);
  const std::string longest = dir + std::string(kResultNameBytes - dir.size(), 'n');
  const std::string longer = longest + "x";
  FailureText cause;
  EXPECT_FALSE(channel.open(longer, DataSetFiles{}, &cause));
  EXPECT_EQ(cause.view(), "File name too long");
  EXPECT_FALSE(std::ifstream(longest).good()) << "the cut name was opened";

  FailureText none;
  ASSERT_TRUE(channel.open(longest, DataSetFiles{}, &none)) << none.view();
  EXPECT_TRUE(channel.close());
  EXPECT_TRUE(std::ifstream(longest).good());
  std::remove(longest.c_str());
}

}  // namespace
}  // namespace zarvek
