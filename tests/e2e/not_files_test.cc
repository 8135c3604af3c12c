// Data set names that designate no ordinary file: a pipe is read like a
// file on Linux, a socket is refused. (Devices and the result name are in
// the table of failures.)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "check.h"
#include "data_sets.h"
#include "support/reference/console.h"
#include "support/reference/result_file.h"
#include "support/sjis.h"
#include "support/tool_system.h"
#include "support/workdir.h"

namespace zarvek::tests {

using namespace reference;

namespace {

// A process that writes bytes into a FIFO once it has a reader, after a
// delay of its own.
class FifoWriter {
 public:
  FifoWriter(std::string path, const std::string& bytes, int delay_ms) : path_(std::move(path)) {
    const timespec delay = {delay_ms / 1000, (delay_ms % 1000) * 1000000L};
    pid_ = fork();
    if (pid_ != 0) return;
    nanosleep(&delay, nullptr);
    int fd = open(path_.c_str(), O_WRONLY);  // waits for the reader
    for (std::size_t done = 0; fd >= 0 && done < bytes.size();) {
      ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  ~FifoWriter() {
    // A writer still waiting for a reader gets one, writes and ends.
    int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    waitpid(pid_, nullptr, 0);
    if (fd >= 0) close(fd);
  }
  FifoWriter(const FifoWriter&) = delete;
  FifoWriter& operator=(const FifoWriter&) = delete;

 private:
  std::string path_;
  pid_t pid_ = -1;
};

// A FIFO whose writer is there before the tool opens it, and one whose
// writer comes later: the tool waits for it, as a reader of a pipe does.
class PipeAsDataSetA : public testing::TestWithParam<int> {};

TEST_P(PipeAsDataSetA, IsReadOnLinuxAndRefusedOnWindows) {
  Workdir dir;
  dir.write_file("dataB.csv", sjis(typical_b()));
  dir.make_fifo("a.pipe");
  FifoWriter writer(dir.path_of("a.pipe"), sjis(typical_a()), GetParam());

  RunResult run = dir.run("a.pipe\ndataB.csv\n\n");

  if (tool_system() == System::kWindows) {
    // No Windows file system holds a pipe; Wine opens one as a pipe.
    EXPECT_TRUE(file_layer_failure(run, "Permission denied trying to open file 'a.pipe'"));
    EXPECT_BYTES(run.out, banner_and_help() + prompt_a());
    EXPECT_FALSE(dir.exists("dataB.ZARVEK.csv"));
    return;
  }
  EXPECT_TRUE(ended_normally(run));
  EXPECT_BYTES(run.out, typical_console("dataB.ZARVEK.csv"));
  EXPECT_BYTES(dir.read_file("dataB.ZARVEK.csv"),
               result_file_bytes(typical_result("a.pipe", "dataB.csv", "dataB.ZARVEK.csv")));
}

INSTANTIATE_TEST_SUITE_P(NotFiles, PipeAsDataSetA, testing::Values(0, 300), [](const auto& info) {
  return info.param == 0 ? std::string("WriterFirst") : std::string("WriterLater");
});

TEST(NotFiles, SocketAsDataSetAIsRefused) {
  if (tool_system() == System::kWindows) {
    GTEST_SKIP() << "no Windows file system holds a Unix-domain socket";
  }
  Workdir dir;
  dir.write_file("dataB.csv", sjis(typical_b()));
  dir.make_socket("a.sock");
  auto listing = dir.listing();

  RunResult run = dir.run("a.sock\ndataB.csv\n\n");

  EXPECT_TRUE(file_layer_failure(run, "Permission denied trying to open file 'a.sock'"));
  EXPECT_BYTES(run.out, banner_and_help() + prompt_a());
  EXPECT_EQ(dir.listing(), listing);
}

}  // namespace
}  // namespace zarvek::tests
