// Runs that end in a file-layer failure: the console up to the failing step,
// exit status 2, the diagnostic on standard error, and no file changed beyond
// what the run had written by then.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "check.h"
#include "data_sets.h"
#include "support/privilege.h"
#include "support/reference/console.h"
#include "support/reference/result_file.h"
#include "support/sjis.h"
#include "support/tool_system.h"
#include "support/workdir.h"

namespace zarvek::tests {

using namespace reference;

namespace {

using namespace std::string_literals;

// A run that ends in a failure.
struct FailureCase {
  using Check = std::function<void(const Workdir&)>;

  std::string name;
  std::function<void(Workdir&)> setup;
  std::string input;
  std::function<std::string()> console;  // the whole console output
  Cause cause;
  // Files the run leaves besides the fixtures, and a check of them.
  std::vector<std::string> made = {};
  Check check_made = {};
  // When set, the tool runs as an unprivileged user when the suite runs as
  // root, and this check must first show that the permission really denies.
  Check check_denied = {};
  // Console input and output on a pseudo-terminal, as an operator's (Linux).
  bool on_terminal = false;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

std::string up_to_prompt_a() { return banner_and_help() + prompt_a(); }

const std::string kName81 = std::string(77, 'a') + ".csv";

const FailureCase kFailureCases[] = {
    // Opening data set A.
    {.name = "MissingA",
     .setup = [](Workdir& d) { d.write_file("dataB.csv", sjis(typical_b())); },
     .input = "dataA.csv  \ndataB.csv\n\n",
     .console = up_to_prompt_a,
     .cause = "File 'dataA.csv' does not exist"},
    {.name = "EmptyNameForA",
     .setup = write_typical,
     .input = "\ndataB.csv\n\n",
     .console = up_to_prompt_a,
     .cause = "File '' does not exist"},
    {.name = "BlankNameForA",
     .setup = write_typical,
     .input = "   \ndataB.csv\n\n",
     .console = up_to_prompt_a,
     .cause = "File '' does not exist"},
    {.name = "NulInNameForA",
     .setup = write_typical,
     .input = "dataA.csv\0x\ndataB.csv\n\n"s,
     .console = up_to_prompt_a,
     .cause = "File 'dataA.csv\0x' does not exist"s},
    // A CR is part of a line's end only right before its LF.
    {.name = "CrInsideNameForA",
     .setup =
         [](Workdir& d) {
           write_typical(d);
           d.write_file("ab.csv", sjis(typical_a()));
         },
     .input = "a\rb.csv\ndataB.csv\n\n",
     .console = up_to_prompt_a,
     .cause = "File 'a\rb.csv' does not exist"},
    {.name = "CrAtEndOfInputForA",
     .setup = write_typical,
     .input = "dataA.csv\r",
     .console = up_to_prompt_a,
     .cause = "File 'dataA.csv\r' does not exist"},
    {.name = "DirectoryAsA",
     .setup = [](Workdir& d) { d.make_directory("dir.csv"); },
     .input = "dir.csv\ndataB.csv\n\n",
     .console = up_to_prompt_a,
     .cause = "Permission denied trying to open file 'dir.csv'"},
    {.name = "PathThroughAFileAsA",
     .setup = write_typical,
     .input = "dataA.csv/x\ndataB.csv\n\n",
     .console = up_to_prompt_a,
     .cause = "File 'dataA.csv/x' does not exist"},
    {.name = "UnreadableA",
     .setup =
         [](Workdir& d) {
           write_typical(d);
           d.change_mode("dataA.csv", 0);
         },
     .input = "dataA.csv\ndataB.csv\n\n",
     .console = up_to_prompt_a,
     .cause = "Permission denied trying to open file 'dataA.csv'",
     .check_denied =
         [](const Workdir& d) {
           ASSERT_EQ(open_errno_as_tool_user(d.path_of("dataA.csv"), O_RDONLY), EACCES);
         }},
    // A device would be read for ever (/dev/zero never ends) or not at all.
    // Fault: /dev/zero as A, read for ever at full load (mended in ec1a115).
    {.name = "DeviceAsA",
     .setup = write_typical,
     .input = "/dev/zero\ndataB.csv\n\n",
     .console = up_to_prompt_a,
     .cause = "Permission denied trying to open file '/dev/zero'"},
    // Reading data set A: /proc/self/mem fails its first read.
    {.name = "ReadFailureOfA",
     .setup =
         [](Workdir& d) {
           write_typical(d);
           d.make_symlink("/proc/self/mem", "mem.csv");
         },
     .input = "mem.csv\ndataB.csv\n\n",
     .console = up_to_prompt_a,
     .cause = OsFailure::kReadFault},

    // Opening data set B, which comes before the check for a dot.
    {.name = "MissingB",
     .setup = [](Workdir& d) { d.write_file("dataA.csv", sjis(typical_a())); },
     .input = "dataA.csv\ndataB.csv\n\n",
     .console = typical_console_to_prompt_b,
     .cause = "File 'dataB.csv' does not exist"},
    {.name = "MissingBWithoutDot",
     .setup = write_typical,
     .input = "dataA.csv\nnodot\n\n",
     .console = typical_console_to_prompt_b,
     .cause = "File 'nodot' does not exist"},
    {.name = "DirectoryAsB",
     .setup =
         [](Workdir& d) {
           write_typical(d);
           d.make_directory("dir.csv");
         },
     .input = "dataA.csv\ndir.csv\n\n",
     .console = typical_console_to_prompt_b,
     .cause = "Permission denied trying to open file 'dir.csv'"},

    // Opening the result file.
    {.name = "ResultNameIsB",
     .setup =
         [](Workdir& d) {
           write_typical(d);
           d.write_file("x.ZARVEK.csv", sjis(typical_b()));
         },
     .input = "dataA.csv\nx.ZARVEK.csv\n\n",
     .console = typical_console_to_prompt_b,
     .cause = "File already opened in another unit"},
    {.name = "ResultNameIsAHardLinkToB",
     .setup =
         [](Workdir& d) {
           write_typical(d);
           d.write_file("y.csv", sjis(typical_b()));
           d.make_hard_link("y.csv", "y.ZARVEK.csv");
         },
     .input = "dataA.csv\ny.csv\n\n",
     .console = typical_console_to_prompt_b,
     .cause = "File already opened in another unit"},
    {.name = "ResultNameIsA",
     .setup =
         [](Workdir& d) {
           d.write_file("x.ZARVEK.csv", sjis(typical_a()));
           d.write_file("x.csv", sjis(typical_b()));
         },
     .input = "x.ZARVEK.csv\nx.csv\n\n",
     .console = typical_console_to_prompt_b,
     .cause = "Result file 'x.ZARVEK.csv' would overwrite data set A's file"},
    {.name = "ResultNameIsASpelledOtherwise",
     .setup =
         [](Workdir& d) {
           d.write_file("x.ZARVEK.csv", sjis(typical_a()));
           d.write_file("x.csv", sjis(typical_b()));
         },
     .input = "./x.ZARVEK.csv\nx.csv\n\n",
     .console = typical_console_to_prompt_b,
     .cause = "Result file 'x.ZARVEK.csv' would overwrite data set A's file"},
    {.name = "ResultNameIsADirectory",
     .setup =
         [](Workdir& d) {
           write_typical(d);
           d.make_directory("dataB.ZARVEK.csv");
         },
     .input = "dataA.csv\ndataB.csv\n\n",
     .console = typical_console_to_prompt_b,
     .cause = "Permission denied trying to open file 'dataB.ZARVEK.csv'"},
    // The result would go into the device, or to whoever reads the pipe,
    // and no result file would exist.
    // Fault: a result name linked to /dev/null, result lost, success reported (mended in ec1a115).
    {.name = "ResultNameIsADevice",
     .setup =
         [](Workdir& d) {
           write_typical(d);
           d.make_symlink("/dev/null", "dataB.ZARVEK.csv");
         },
     .input = "dataA.csv\ndataB.csv\n\n",
     .console = typical_console_to_prompt_b,
     .cause = "Permission denied trying to open file 'dataB.ZARVEK.csv'"},
    // Refused at once, though no reader would ever let an opening for
    // writing go on.
    // Fault: a FIFO as the result name, its opening waited for ever (mended in ec1a115).
    {.name = "ResultNameIsAPipe",
     .setup =
         [](Workdir& d) {
           write_typical(d);
           d.make_fifo("dataB.ZARVEK.csv");
         },
     .input = "dataA.csv\ndataB.csv\n\n",
     .console = typical_console_to_prompt_b,
     .cause = "Permission denied trying to open file 'dataB.ZARVEK.csv'"},
    {.name = "ResultNameInAMissingDirectory",
     .setup =
         [](Workdir& d) {
           write_typical(d);
           d.make_symlink("missing/dataB.ZARVEK.csv", "dataB.ZARVEK.csv");
         },
     .input = "dataA.csv\ndataB.csv\n\n",
     .console = typical_console_to_prompt_b,
     .cause = OsFailure::kFileNotFound},

    // Writing the result file.
    {.name = "ReadOnlyResultFile",
     .setup =
         [](Workdir& d) {
           write_typical(d);
           d.write_file("dataB.ZARVEK.csv", "an older result\r\n");
           d.change_mode("dataB.ZARVEK.csv", 0444);
         },
     .input = "dataA.csv\ndataB.csv\n\n",
     .console = typical_console_to_count_b,
     .cause = "Cannot write to file opened for READ",
     .check_denied =
         [](const Workdir& d) {
           ASSERT_EQ(open_errno_as_tool_user(d.path_of("dataB.ZARVEK.csv"), O_WRONLY), EACCES);
           ASSERT_EQ(open_errno_as_tool_user(d.path_of("dataB.ZARVEK.csv"), O_RDONLY), 0);
         }},
    // Console input ends at each of the four reads.
    {.name = "EndOfInputAtPromptA",
     .setup = write_typical,
     .input = "",
     .console = up_to_prompt_a,
     .cause = "End of file"},
    {.name = "EndOfInputAtPromptB",
     .setup = write_typical,
     .input = "dataA.csv\n",
     .console = typical_console_to_prompt_b,
     .cause = "End of file"},
    {.name = "EndOfInputAtWaitAfterNoDot",
     .setup =
         [](Workdir& d) {
           write_typical(d);
           d.write_file("nodot", sjis(typical_b()));
         },
     .input = "dataA.csv\nnodot\n",
     .console = [] { return typical_console_to_prompt_b() + no_dot_message(); },
     .cause = "End of file"},
    {.name = "EndOfInputAtWaitAfterLongName",
     .setup = write_typical,
     .input = kName81 + "\n",
     .console = [] { return up_to_prompt_a() + long_name_message(); },
     .cause = "End of file"},
    // On a terminal Ctrl+D mid-line hands over what was typed, and at the
    // start of a line ends console input: what is typed after it is never
    // read.
    {.name = "EndOfInputTypedOnATerminal",
     .setup = write_typical,
     .input = "dataA.csv\x04\x04"
              "dataB.csv\n\n",
     .console = typical_console_to_prompt_b,
     .cause = "End of file",
     .on_terminal = true},
    {.name = "EndOfInputAtClosingWait",
     .setup = write_typical,
     .input = "dataA.csv\ndataB.csv\n",
     .console = [] { return typical_console("dataB.ZARVEK.csv"); },
     .cause = "End of file",
     .made = {"dataB.ZARVEK.csv"},
     .check_made =
         [](const Workdir& d) {
           EXPECT_BYTES(
               d.read_file("dataB.ZARVEK.csv"),
               result_file_bytes(typical_result("dataA.csv", "dataB.csv", "dataB.ZARVEK.csv")));
         }},
};

class Failures : public testing::TestWithParam<FailureCase> {};

TEST_P(Failures, EndTheRunWithTheirCauseAndChangeNoFile) {
  const FailureCase& c = GetParam();
  if (c.on_terminal && tool_system() == System::kWindows) {
    GTEST_SKIP() << kTerminalUnderWine;
  }
  Workdir dir;
  c.setup(dir);
  RunOptions options;
  if (c.on_terminal) options.console_output = RunOptions::Output::kTerminal;
  if (c.check_denied) {
    dir.open_to_everyone();
    options.unprivileged = true;
    ASSERT_NO_FATAL_FAILURE(c.check_denied(dir));
  }
  auto files_before = snapshot(dir);
  auto listing = dir.listing();

  RunResult run = dir.run(c.input, options);

  EXPECT_TRUE(file_layer_failure(run, c.cause.text()));
  EXPECT_BYTES(run.out, c.console());
  auto files_after = snapshot(dir);
  for (const auto& made : c.made) files_after.erase(made);
  EXPECT_EQ(files_after, files_before);
  listing.insert(listing.end(), c.made.begin(), c.made.end());
  std::sort(listing.begin(), listing.end());
  EXPECT_EQ(dir.listing(), listing);
  if (c.check_made) c.check_made(dir);
}

INSTANTIATE_TEST_SUITE_P(Failures, Failures, testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return info.param.name; });

// An answers file saved by Notepad as UTF-8 with its mark: the mark is the
// start of data set A's name, and the diagnostic shows it as nothing
// between the quotes. On a console with the notes, a line says why the
// file is not found; through a pipe the console is the fixed bytes alone.
TEST(Failures, AnswersFileWithTheUtf8MarkIsExplainedOnAConsole) {
  for (const bool notes : {true, false}) {
    SCOPED_TRACE(notes ? "ZARVEK_NOTES=on" : "through a pipe");
    Workdir dir;
    write_typical(dir);
    dir.write_file("answers.txt",
                   "\xEF\xBB\xBF"
                   "dataA.csv\r\ndataB.csv\r\n\r\n");
    RunOptions options;
    options.input_file = "answers.txt";
    if (notes) options.environment = {"ZARVEK_NOTES=on"};
    auto files_before = snapshot(dir);

    RunResult run = dir.run("", options);

    EXPECT_TRUE(file_layer_failure(run,
                                   "File '\xEF\xBB\xBF"
                                   "dataA.csv' does not exist"));
    const std::string explained =
        "\r\n" +
        sjis(" 答えのファイルが BOM 付きです。Shift_JIS か ASCII で保存し直してください。") +
        "\r\n";
    EXPECT_BYTES(run.out, up_to_prompt_a() + (notes ? explained : ""));
    EXPECT_EQ(snapshot(dir), files_before);
  }
}

// A small file system of the test's own, filled up, so that the result
// file's first write finds no room: mounting it needs root, as CI runs.
class FullDisk {
 public:
  explicit FullDisk(std::string path) : path_(std::move(path)) {
    mounted_ = mount("zarvek-full", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
    if (!mounted_) why_not_ = std::strerror(errno);
  }
  ~FullDisk() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why_not() const { return why_not_; }

  // Writes a file that takes all the room that is left.
  void fill(const std::string& name) const {
    int fd = open((path_ + "/" + name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    const std::string block(4096, 'f');
    std::size_t piece = block.size();
    while (piece > 0) {
      if (write(fd, block.data(), piece) < 0) piece /= 2;
    }
    EXPECT_EQ(errno, ENOSPC);
    close(fd);
  }

 private:
  std::string path_;
  bool mounted_ = false;
  std::string why_not_;
};

// Every B record joins, so nothing else reaches the console before the
// result file is written out.
TEST(Failures, ResultFileOnAFullDisk) {
  Workdir dir;
  dir.make_directory("full");
  FullDisk disk(dir.path_of("full"));
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs to fill: " << disk.why_not();
  dir.write_file("full/dataA.csv", sjis(typical_a()));
  dir.write_file("full/dataB.csv", "26539A,15,B\n27101C,12,A\n");
  ASSERT_NO_FATAL_FAILURE(disk.fill("filler"));
  RunOptions options;
  options.in_directory = "full";

  RunResult run = dir.run("dataA.csv\ndataB.csv\n\n", options);

  EXPECT_TRUE(file_layer_failure(run, os_text(OsFailure::kDiskFull)));
  EXPECT_BYTES(run.out, console_up_to_prompt_b(6) + result_name_message("dataB.ZARVEK.csv") +
                            count_message('B', 2));
  EXPECT_BYTES(dir.read_file("full/dataB.ZARVEK.csv"), "");
}

// A write that fails part way through an ordinary file, as on a disk that
// fills up: the bytes that went out stay, and the older file's tail behind
// them is cut off.
TEST(Failures, FailedWriteCutsTheFileBehindTheBytesWritten) {
  if (tool_system() == System::kWindows) {
    GTEST_SKIP() << kFileSizeLimitUnderWine;
  }
  // 1000 records of B that join nothing make a result file of about 11 KB,
  // over an older file of 20000 bytes.
  check_size_limit_run(8192, 1000, std::string(20000, 'x'));
}

}  // namespace
}  // namespace zarvek::tests
