// Names that the Linux and the Windows program read differently: Shift_JIS
// names on disk, backslashes as folder separators, letter case, and Ctrl+Z
// in console input. Each case says what each system's program must do.
#include <gtest/gtest.h>

#include <algorithm>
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

// What a run must give on one system: the typical run, or a failure once A's
// or B's name is typed.
struct Outcome {
  // The typical run when result_name is set: the names as the header shows
  // them, and where the result file is, relative to the directory with '/'
  // between folders (as typed; on_disk() gives the name on disk).
  std::string typed_a, typed_b, result_name, result_path;
  Cause cause = "";
  bool at_a = false;  // the failure comes at A's name
};

Outcome typical_run(std::string typed_a, std::string typed_b, std::string result_name,
                    std::string result_path = "") {
  if (result_path.empty()) result_path = result_name;
  return {std::move(typed_a), std::move(typed_b), std::move(result_name), std::move(result_path)};
}

Outcome fails_at_b(Cause cause) { return {"", "", "", "", std::move(cause)}; }
Outcome fails_at_a(Cause cause) { return {"", "", "", "", std::move(cause), true}; }

// A run of names, and what each system's program must make of it.
struct SystemCase {
  std::string name;
  std::function<void(Workdir&)> setup;
  std::string run_in = {};  // the directory to run the tool in, "" for the Workdir
  std::string input;
  Outcome on_linux, on_windows;
};

void PrintTo(const SystemCase& c, std::ostream* os) { *os << c.name; }

// 表 is 0x95 0x5C: its trail byte is the byte of '\'.
const std::string kShiftJisA = sjis("データA.csv");
const std::string kShiftJisB = sjis("表.csv");

const SystemCase kSystemCases[] = {
    {.name = "ShiftJisNames",
     .setup =
         [](Workdir& d) {
           d.write_file(on_disk(kShiftJisA), sjis(typical_a()));
           d.write_file(on_disk(kShiftJisB), sjis(typical_b()));
         },
     .input = kShiftJisA + "\n" + kShiftJisB + "\n\n",
     .on_linux = typical_run(kShiftJisA, kShiftJisB, sjis("表.ZARVEK.csv")),
     .on_windows = typical_run(kShiftJisA, kShiftJisB, sjis("表.ZARVEK.csv"))},
    // On Windows '\' separates folders, and the first dot of ..\in\b.csv
    // leaves nothing before it; on Linux it is a byte of the file's name.
    {.name = "BackslashesAndADotInAFolderPartOnly",
     .setup =
         [](Workdir& d) {
           d.make_directory("run");
           d.make_directory("in");
           d.write_file("run/dataA.csv", sjis(typical_a()));
           d.write_file("in/b.csv", sjis(typical_b()));
         },
     .run_in = "run",
     .input = "dataA.csv\n..\\in\\b.csv\n\n",
     .on_linux = fails_at_b("File '..\\in\\b.csv' does not exist"),
     .on_windows = typical_run("dataA.csv", "..\\in\\b.csv", ".ZARVEK.csv", "run/.ZARVEK.csv")},
    {.name = "DotInABackslashedFolderPartOnly",
     .setup =
         [](Workdir& d) {
           d.make_directory("in.d");
           d.write_file("dataA.csv", sjis(typical_a()));
           d.write_file("in.d/dataB", sjis(typical_b()));
         },
     .input = "dataA.csv\nin.d\\dataB\n\n",
     .on_linux = fails_at_b("File 'in.d\\dataB' does not exist"),
     .on_windows = typical_run("dataA.csv", "in.d\\dataB", "in.ZARVEK.csv")},
    // Windows takes "missing\.." away by name, so B opens, and the result
    // file's folder does not exist.
    {.name = "ResultNameInAMissingFolder",
     .setup = write_typical,
     .input = "dataA.csv\nmissing\\..\\dataB.csv\n\n",
     .on_linux = fails_at_b("File 'missing\\..\\dataB.csv' does not exist"),
     .on_windows = fails_at_b(OsFailure::kPathNotFound)},
    // Names differing only by letter case designate one file on Windows.
    {.name = "ResultNameIsBInOtherLetterCase",
     .setup =
         [](Workdir& d) {
           d.write_file("dataA.csv", sjis(typical_a()));
           d.write_file("x.zarvek.csv", sjis(typical_b()));
         },
     .input = "dataA.csv\nx.zarvek.csv\n\n",
     .on_linux = typical_run("dataA.csv", "x.zarvek.csv", "x.ZARVEK.csv"),
     .on_windows = fails_at_b("File already opened in another unit")},
    {.name = "ResultNameIsAInOtherLetterCase",
     .setup =
         [](Workdir& d) {
           d.write_file("y.zarvek.csv", sjis(typical_a()));
           d.write_file("y.csv", sjis(typical_b()));
         },
     .input = "y.zarvek.csv\ny.csv\n\n",
     .on_linux = typical_run("y.zarvek.csv", "y.csv", "y.ZARVEK.csv"),
     .on_windows = fails_at_b("Result file 'y.ZARVEK.csv' would overwrite data set A's file")},
    // Windows pastes a path with a blank in double quotes; the header and
    // the result name show it without them. On Linux a quote is a byte of
    // the name.
    {.name = "QuotedNameWithABlankInAFolder",
     .setup =
         [](Workdir& d) {
           d.make_directory("in dir");
           d.write_file("dataA.csv", sjis(typical_a()));
           d.write_file("in dir/dataB.csv", sjis(typical_b()));
         },
     .input = "dataA.csv\n\"in dir\\dataB.csv\"  \n\n",
     .on_linux = fails_at_b("File '\"in dir\\dataB.csv\"' does not exist"),
     .on_windows = typical_run("dataA.csv", "in dir\\dataB.csv", "in dir\\dataB.ZARVEK.csv",
                               "in dir/dataB.ZARVEK.csv")},
    {.name = "QuotedNameWithADotInAFolder",
     .setup =
         [](Workdir& d) {
           d.make_directory("my.data");
           d.write_file("dataA.csv", sjis(typical_a()));
           d.write_file("my.data/dataB.csv", sjis(typical_b()));
         },
     .input = "dataA.csv\n\"my.data\\dataB.csv\"\n\n",
     .on_linux = fails_at_b("File '\"my.data\\dataB.csv\"' does not exist"),
     .on_windows = typical_run("dataA.csv", "my.data\\dataB.csv", "my.ZARVEK.csv")},
    // Windows opens a device name as the device, with any extension and in
    // any folder: such a result name designates no file, and neither does
    // such a data set name.
    // Fault: nul.d\b.csv as B, the result written into NUL, exit status 0 (mended in ec1a115).
    {.name = "ResultNameIsNulWithAnExtension",
     .setup =
         [](Workdir& d) {
           d.make_directory("nul.d");
           d.write_file("dataA.csv", sjis(typical_a()));
           d.write_file("nul.d/b.csv", sjis(typical_b()));
         },
     .input = "dataA.csv\nnul.d\\b.csv\n\n",
     .on_linux = fails_at_b("File 'nul.d\\b.csv' does not exist"),
     .on_windows = fails_at_b("Permission denied trying to open file 'nul.ZARVEK.csv'")},
    // Fault: aux.d\b.csv as B, the result written into AUX, exit status 0 (mended in ec1a115).
    {.name = "ResultNameIsAuxWithAnExtension",
     .setup =
         [](Workdir& d) {
           d.make_directory("aux.d");
           d.write_file("dataA.csv", sjis(typical_a()));
           d.write_file("aux.d/b.csv", sjis(typical_b()));
         },
     .input = "dataA.csv\naux.d\\b.csv\n\n",
     .on_linux = fails_at_b("File 'aux.d\\b.csv' does not exist"),
     .on_windows = fails_at_b("Permission denied trying to open file 'aux.ZARVEK.csv'")},
    // Fault: in\nul.d\b.csv as B, the result written into NUL, exit status 0 (mended in ec1a115).
    {.name = "ResultNameIsNulInAFolder",
     .setup =
         [](Workdir& d) {
           d.make_directory("in");
           d.make_directory("in/nul.d");
           d.write_file("dataA.csv", sjis(typical_a()));
           d.write_file("in/nul.d/b.csv", sjis(typical_b()));
         },
     .input = "dataA.csv\nin\\nul.d\\b.csv\n\n",
     .on_linux = fails_at_b("File 'in\\nul.d\\b.csv' does not exist"),
     .on_windows = fails_at_b("Permission denied trying to open file 'in\\nul.ZARVEK.csv'")},
    // Fault: AUX as A under Wine, the run hung (mended in ec1a115).
    {.name = "AuxAsDataSetA",
     .setup = write_typical,
     .input = "AUX\ndataB.csv\n\n",
     .on_linux = fails_at_a("File 'AUX' does not exist"),
     .on_windows = fails_at_a("Permission denied trying to open file 'AUX'")},
    // Ctrl+Z (0x1A) ends console input in the Windows program's text mode.
    {.name = "CtrlZInConsoleInput",
     .setup = write_typical,
     .input = "dataA.csv\r\n\x1a\r\ndataB.csv\r\n\r\n",
     .on_linux = fails_at_b("File '\x1a' does not exist"),
     .on_windows = fails_at_b("End of file")},
};

class SystemNames : public testing::TestWithParam<SystemCase> {};

TEST_P(SystemNames, AreReadAsTheSystemReadsThem) {
  const SystemCase& c = GetParam();
  const Outcome& expected = tool_system() == System::kWindows ? c.on_windows : c.on_linux;
  Workdir dir;
  c.setup(dir);
  auto files_before = snapshot(dir);
  auto listing = dir.listing();
  RunOptions options;
  options.in_directory = c.run_in;

  RunResult run = dir.run(c.input, options);

  if (expected.result_name.empty()) {
    EXPECT_TRUE(file_layer_failure(run, expected.cause.text()));
    EXPECT_BYTES(run.out,
                 expected.at_a ? banner_and_help() + prompt_a() : console_up_to_prompt_b(6));
    EXPECT_EQ(snapshot(dir), files_before);
    EXPECT_EQ(dir.listing(), listing);
    return;
  }
  const std::string result_path = on_disk(expected.result_path);
  EXPECT_TRUE(ended_normally(run));
  EXPECT_BYTES(run.out, typical_console(expected.result_name));
  ASSERT_TRUE(dir.exists(result_path));
  EXPECT_BYTES(
      dir.read_file(result_path),
      result_file_bytes(typical_result(expected.typed_a, expected.typed_b, expected.result_name)));
  listing.push_back(result_path);
  std::sort(listing.begin(), listing.end());
  EXPECT_EQ(dir.listing(), listing);
}

INSTANTIATE_TEST_SUITE_P(Names, SystemNames, testing::ValuesIn(kSystemCases),
                         [](const auto& info) { return info.param.name; });

// The two quotes around a name do not count toward its 80 bytes on Windows;
// on Linux they are two more bytes of it.
// Fault: a quoted 80-byte name on Windows, refused as too long (mended in d65411c).
TEST(QuotedNames, FitWithTheirQuotesOnlyOnWindows) {
  const std::string b80 = std::string(76, 'b') + ".csv";
  const std::string b81 = std::string(77, 'b') + ".csv";
  for (const std::string& b : {b80, b81}) {
    SCOPED_TRACE(b.size());
    Workdir dir;
    dir.write_file("dataA.csv", sjis(typical_a()));
    dir.write_file(b80, sjis(typical_b()));
    auto listing = dir.listing();

    RunResult run = dir.run("dataA.csv\n\"" + b + "\"\n\n");

    EXPECT_TRUE(ended_normally(run));
    if (tool_system() == System::kLinux || b.size() > 80) {
      EXPECT_BYTES(run.out, console_up_to_prompt_b(6) + long_name_message());
      EXPECT_EQ(dir.listing(), listing);
      continue;
    }
    const std::string result_name = std::string(76, 'b') + ".ZARVEK.csv";
    EXPECT_BYTES(run.out, typical_console(result_name));
    EXPECT_BYTES(dir.read_file(result_name),
                 result_file_bytes(typical_result("dataA.csv", b80, result_name)));
  }
}

}  // namespace
}  // namespace zarvek::tests
