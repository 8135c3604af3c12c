// Names that designate the tool's own console output or diagnostics: as a
// data set it would read back what it writes, or wait for ever on a pipe
// whose writing end it holds itself; as the result it would write into
// them. Names that designate console input: as a data set it would take
// the operator's next answers. Each is refused when it is opened, before
// anything is read from it or written to it; a file that console input is
// read from is a file like any other.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

constexpr const char* kOwnOutput = "own output (standard output or error)";
constexpr const char* kConsoleInput = "console input (standard input)";

struct OwnOutput {
  std::string name;
  std::function<void(Workdir&)> setup;
  std::string input;
  std::string refused;  // the name in the cause
  RunOptions::Output output;
  bool with_diagnostics;                // 2>&1
  std::string (*console)();             // up to the refusal
  const char* not_on_windows;           // why the case is not run there, if it is not
  const char* designated = kOwnOutput;  // as the cause says it
};

void PrintTo(const OwnOutput& c, std::ostream* os) { *os << c.name; }

std::string up_to_prompt_a() { return banner_and_help() + prompt_a(); }

constexpr const char* kPipeOnWindows = "a pipe is no disk file on Windows, and refused as such";
// Its standard handle made from a Unix file has no volume serial number, so
// that it never matches the file opened by name.
constexpr const char* kNoVolumeUnderWine = "Wine gives a standard handle no volume identity";

const OwnOutput kOwnOutputs[] = {
    // Fault: /dev/stdout as A with console output a pipe, the run hung (mended in c0a650a).
    {.name = "StandardOutputAsA",
     .setup = write_typical,
     .input = "/dev/stdout\ndataB.csv\n\n",
     .refused = "/dev/stdout",
     .output = RunOptions::Output::kDrainedPipe,
     .with_diagnostics = false,
     .console = up_to_prompt_a,
     .not_on_windows = kPipeOnWindows},
    // Fault: /proc/self/fd/1 as A with console output a pipe, the run hung (mended in c0a650a).
    {.name = "ItsDescriptorAsA",
     .setup = write_typical,
     .input = "/proc/self/fd/1\ndataB.csv\n\n",
     .refused = "/proc/self/fd/1",
     .output = RunOptions::Output::kDrainedPipe,
     .with_diagnostics = false,
     .console = up_to_prompt_a,
     .not_on_windows = kPipeOnWindows},
    // Fault: /dev/stderr as A with 2>&1 on a pipe, the run hung (mended in c0a650a).
    {.name = "StandardErrorOnTheConsolePipeAsA",
     .setup = write_typical,
     .input = "/dev/stderr\ndataB.csv\n\n",
     .refused = "/dev/stderr",
     .output = RunOptions::Output::kDrainedPipe,
     .with_diagnostics = true,
     .console = up_to_prompt_a,
     .not_on_windows = kPipeOnWindows},
    // Refused before the result file is made.
    // Fault: a dotted link to /dev/stdout as B, an empty result, then a hang (mended in c0a650a).
    {.name = "DottedLinkToStandardOutputAsB",
     .setup =
         [](Workdir& d) {
           write_typical(d);
           d.make_symlink("/dev/stdout", "out.csv");
         },
     .input = "dataA.csv\nout.csv\n\n",
     .refused = "out.csv",
     .output = RunOptions::Output::kDrainedPipe,
     .with_diagnostics = false,
     .console = typical_console_to_prompt_b,
     .not_on_windows = kPipeOnWindows},
    // Console output to a file (`zarvek > log.csv`).
    // Fault: the console log as A, the run's own messages read back as records (mended in c0a650a).
    {.name = "ConsoleLogAsA",
     .setup =
         [](Workdir& d) {
           write_typical(d);
           d.make_symlink(d.console_capture(), "log.csv");
         },
     .input = "log.csv\ndataB.csv\n\n",
     .refused = "log.csv",
     .output = RunOptions::Output::kCaptured,
     .with_diagnostics = false,
     .console = up_to_prompt_a,
     .not_on_windows = kNoVolumeUnderWine},
    // Diagnostics to a file (`2> err.csv`), console output elsewhere.
    {.name = "DiagnosticsLogAsA",
     .setup =
         [](Workdir& d) {
           write_typical(d);
           d.make_symlink(d.diagnostics_capture(), "err.csv");
         },
     .input = "err.csv\ndataB.csv\n\n",
     .refused = "err.csv",
     .output = RunOptions::Output::kCaptured,
     .with_diagnostics = false,
     .console = up_to_prompt_a,
     .not_on_windows = kNoVolumeUnderWine},
    // Fault: the console log as the result name, the result written into it (mended in c0a650a).
    {.name = "ConsoleLogAsTheResult",
     .setup =
         [](Workdir& d) {
           write_typical(d);
           d.make_symlink(d.console_capture(), "dataB.ZARVEK.csv");
         },
     .input = "dataA.csv\ndataB.csv\n\n",
     .refused = "dataB.ZARVEK.csv",
     .output = RunOptions::Output::kCaptured,
     .with_diagnostics = false,
     .console = typical_console_to_prompt_b,
     .not_on_windows = kNoVolumeUnderWine},
    // Console input on the runner's pipe, which its writer has closed: read,
    // it would give the rest of the answers as data set A, and opened anew,
    // it waits for a writer.
    {.name = "StandardInputAsA",
     .setup = write_typical,
     .input = "/dev/stdin\ndataB.csv\n\n",
     .refused = "/dev/stdin",
     .output = RunOptions::Output::kCaptured,
     .with_diagnostics = false,
     .console = up_to_prompt_a,
     .not_on_windows = kPipeOnWindows,
     .designated = kConsoleInput},
    {.name = "InputDescriptorAsA",
     .setup = write_typical,
     .input = "/proc/self/fd/0\ndataB.csv\n\n",
     .refused = "/proc/self/fd/0",
     .output = RunOptions::Output::kCaptured,
     .with_diagnostics = false,
     .console = up_to_prompt_a,
     .not_on_windows = kPipeOnWindows,
     .designated = kConsoleInput},
    {.name = "DottedLinkToStandardInputAsB",
     .setup =
         [](Workdir& d) {
           write_typical(d);
           d.make_symlink("/dev/stdin", "in.csv");
         },
     .input = "dataA.csv\nin.csv\n\n",
     .refused = "in.csv",
     .output = RunOptions::Output::kCaptured,
     .with_diagnostics = false,
     .console = typical_console_to_prompt_b,
     .not_on_windows = kPipeOnWindows,
     .designated = kConsoleInput},
    // The operator's terminal, which console output shares.
    {.name = "TerminalAsA",
     .setup = write_typical,
     .input = "/dev/stdin\ndataB.csv\n\n",
     .refused = "/dev/stdin",
     .output = RunOptions::Output::kTerminal,
     .with_diagnostics = false,
     .console = up_to_prompt_a,
     .not_on_windows = kTerminalUnderWine,
     .designated = kConsoleInput},
};

class OwnOutputNames : public testing::TestWithParam<OwnOutput> {};

TEST_P(OwnOutputNames, AreRefusedWhenOpened) {
  const OwnOutput& c = GetParam();
  if (c.not_on_windows != nullptr && tool_system() == System::kWindows) {
    GTEST_SKIP() << c.not_on_windows;
  }
  Workdir dir;
  c.setup(dir);
  auto listing = dir.listing();
  RunOptions options;
  options.console_output = c.output;
  options.diagnostics_with_console_output = c.with_diagnostics;

  RunResult run = dir.run(c.input, options);

  const std::string cause = "File '" + c.refused + "' is this program's " + c.designated;
  if (c.with_diagnostics) {
    EXPECT_EQ(run.how, "exit status 2");
    EXPECT_EQ(run.out.rfind(c.console(), 0), 0u) << readable(run.out);
    EXPECT_TRUE(
        run.out.size() > cause.size() &&
        run.out.compare(run.out.size() - cause.size() - 1, std::string::npos, cause + "\n") == 0)
        << readable(run.out);
  } else {
    EXPECT_TRUE(file_layer_failure(run, cause));
    EXPECT_BYTES(run.out, c.console());
  }
  EXPECT_EQ(dir.listing(), listing);
}

INSTANTIATE_TEST_SUITE_P(OwnOutput, OwnOutputNames, testing::ValuesIn(kOwnOutputs),
                         [](const auto& info) { return info.param.name; });

// `zarvek < answers.csv`, with answers.csv named as data set A: a file
// opened anew by its name is read from its start, whatever console input
// has taken of it.
TEST(OwnOutput, FileThatConsoleInputComesFromIsReadAsADataSet) {
  Workdir dir;
  const std::string answers = "answers.csv\ndataB.csv\nend\n";
  dir.write_file("answers.csv", answers);
  dir.write_file("dataB.csv", sjis(typical_b()));
  RunOptions options;
  options.input_file = "answers.csv";

  RunResult run = dir.run("", options);

  ResultFile file;
  file.typed_a = "answers.csv";
  file.typed_b = "dataB.csv";
  file.result_name = "dataB.ZARVEK.csv";
  file.count_a = 3;
  file.count_b = 4;
  file.labels = "A1,B2,B3, ";
  file.joined = {"answers.csv,,,", "dataB.csv,,,", "end,,,"};
  file.unmatched_labels = "B1,B2,B3, ";
  file.unmatched = {"26539A,15,B,", "27101C,12,A,", "99999Z,1,C,", "27101C,10,A,"};
  EXPECT_TRUE(ended_normally(run));
  EXPECT_BYTES(run.out, console_up_to_prompt_b(3) + result_name_message("dataB.ZARVEK.csv") +
                            count_message('B', 4) + unmatched_message(4) + closing_message());
  EXPECT_BYTES(dir.read_file("dataB.ZARVEK.csv"), result_file_bytes(file));
  EXPECT_BYTES(dir.read_file("answers.csv"), answers);
}

}  // namespace
}  // namespace zarvek::tests
