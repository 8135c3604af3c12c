// The console dialogue of whole runs: the typical run byte for byte, the
// forms a typed name can take, and the tool's own stops on a name, also
// with a line typed ahead of their wait.
#include <gtest/gtest.h>

#include <algorithm>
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

TEST(Dialogue, TypicalRunGivesTheWholeDialogueAndResultFile) {
  Workdir dir;
  write_typical(dir);

  RunResult run = dir.run("dataA.csv\ndataB.csv\n\n");

  const std::string console =
      banner_and_help() + sjis(
                              "\r\n"
                              " データＡ > "
                              "\r\n"
                              "          → データＡは    6 行ありました。\r\n"
                              "\r\n\r\n"
                              " データＢ > "
                              "\r\n"
                              "          → 結果は dataB.ZARVEK.csv  に保存されます．\r\n"
                              "\r\n"
                              "          → データＢは    4 行ありました。\r\n"
                              "\r\n"
                              "          → データＢで、Ａにマッチしなかったデータ数 >   1\r\n"
                              "\r\n\r\n"
                              "          終了しました。リターンしてください・・・・\r\n");
  const std::string pad(71, ' ');
  const std::string result_file = sjis(
      " [ZARVEK DATA FILE @ 200615]\r\n"
      " -----------------------------------------------\r\n"
      " データＡ： dataA.csv" +
      pad +
      "\r\n"
      " NREAD of A  >            6\r\n"
      " データＢ： dataB.csv" +
      pad +
      "\r\n"
      " NREAD of B  >            4\r\n"
      " OUTPUT      > dataB.ZARVEK.csv\r\n"
      " -----------------------------------------------\r\n"
      "\r\n"
      "A1,A2,A3,B2,B3, \r\n"
      "27101C,北野, 13,12,A,\r\n"
      "27116A,茨木, 20,,,\r\n"
      "26539A,京都成章, 8,15,B,\r\n"
      "26529C,京都共栄学園, 4,,,\r\n"
      "27101C,北野, 9,10,A,\r\n"
      "28100B,神戸, 11,,,\r\n"
      "\r\n"
      "\r\n"
      "データＢで、Ａにマッチしなかったデータ数：  1\r\n"
      "\r\n"
      "B1,,,B2,B3, \r\n"
      "99999Z,,,1,C,\r\n");

  EXPECT_TRUE(ended_normally(run));
  EXPECT_BYTES(run.out, console);
  EXPECT_BYTES(dir.read_file("dataB.ZARVEK.csv"), result_file);
  EXPECT_EQ(dir.listing(),
            (std::vector<std::string>{"dataA.csv", "dataB.ZARVEK.csv", "dataB.csv"}));
}

// How a typed name becomes the path that is opened, the name fields of the
// result file's header and the result name.
struct NameCase {
  std::string name;
  std::string input;   // console input, all answers
  std::string path_a;  // where the fixture files are
  std::string path_b;
  std::string typed_a;  // the names as the header shows them
  std::string typed_b;
  std::string result_name;  // as the console and the header show it, and its path
  std::string subdir = {};  // a directory to make first
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

const std::string kA80 = std::string(76, 'a') + ".csv";
const std::string kB80 = std::string(76, 'b') + ".csv";

const NameCase kNameCases[] = {
    {.name = "AnswersEndedByCrLf",
     .input = "dataA.csv\r\ndataB.csv\r\n\r\n",
     .path_a = "dataA.csv",
     .path_b = "dataB.csv",
     .typed_a = "dataA.csv",
     .typed_b = "dataB.csv",
     .result_name = "dataB.ZARVEK.csv"},
    {.name = "AnswersWithMixedLineEnds",
     .input = "dataA.csv\r\ndataB.csv\n\r\n",
     .path_a = "dataA.csv",
     .path_b = "dataB.csv",
     .typed_a = "dataA.csv",
     .typed_b = "dataB.csv",
     .result_name = "dataB.ZARVEK.csv"},
    {.name = "TrailingBlanksAreNotPartOfThePath",
     .input = "dataA.csv   \ndataB.csv  \n\n",
     .path_a = "dataA.csv",
     .path_b = "dataB.csv",
     .typed_a = "dataA.csv",
     .typed_b = "dataB.csv",
     .result_name = "dataB.ZARVEK.csv"},
    {.name = "LeadingBlanksArePartOfTheName",
     .input = " dataA.csv\n  dataB.csv\n\n",
     .path_a = " dataA.csv",
     .path_b = "  dataB.csv",
     .typed_a = " dataA.csv",
     .typed_b = "  dataB.csv",
     .result_name = "  dataB.ZARVEK.csv"},
    {.name = "FirstDotDecidesTheResultName",
     .input = "dataA.csv\na.b.csv\n\n",
     .path_a = "dataA.csv",
     .path_b = "a.b.csv",
     .typed_a = "dataA.csv",
     .typed_b = "a.b.csv",
     .result_name = "a.ZARVEK.csv"},
    {.name = "DotOnlyInADirectoryPart",
     .input = "dataA.csv\nin.dir/b\n\n",
     .path_a = "dataA.csv",
     .path_b = "in.dir/b",
     .typed_a = "dataA.csv",
     .typed_b = "in.dir/b",
     .result_name = "in.ZARVEK.csv",
     .subdir = "in.dir"},
    // 80 bytes are accepted (the CR before the LF does not count), and a
    // first dot at position 77 gives a result name of 87 bytes, built whole.
    {.name = "NamesOf80BytesAndADotBeyondPosition70",
     .input = kA80 + "\r\n" + kB80 + "\r\n\r\n",
     .path_a = kA80,
     .path_b = kB80,
     .typed_a = kA80,
     .typed_b = kB80,
     .result_name = std::string(76, 'b') + ".ZARVEK.csv"},
    // Blanks beyond byte 80 are trailing blanks, which a name never keeps:
    // nothing of the name is cut, so it is not refused.
    // Fault: an 80-byte name with blanks after it, refused as too long (mended in 67eb1d6).
    {.name = "BlanksBeyondByte80",
     .input = kA80 + "  \n" + kB80 + " \r\n\n",
     .path_a = kA80,
     .path_b = kB80,
     .typed_a = kA80,
     .typed_b = kB80,
     .result_name = std::string(76, 'b') + ".ZARVEK.csv"},
    // So are three blanks and more.
    {.name = "ThreeBlanksBeyondByte80",
     .input = kA80 + "   \n" + kB80 + "    \r\n\n",
     .path_a = kA80,
     .path_b = kB80,
     .typed_a = kA80,
     .typed_b = kB80,
     .result_name = std::string(76, 'b') + ".ZARVEK.csv"},
    // A last line without a line end is still a line.
    {.name = "ClosingAnswerWithoutLineEnd",
     .input = "dataA.csv\ndataB.csv\nok",
     .path_a = "dataA.csv",
     .path_b = "dataB.csv",
     .typed_a = "dataA.csv",
     .typed_b = "dataB.csv",
     .result_name = "dataB.ZARVEK.csv"},
};

class Names : public testing::TestWithParam<NameCase> {};

TEST_P(Names, OpenTheFilesTheyNameAndBuildTheResultName) {
  const NameCase& c = GetParam();
  Workdir dir;
  if (!c.subdir.empty()) dir.make_directory(c.subdir);
  dir.write_file(c.path_a, sjis(typical_a()));
  dir.write_file(c.path_b, sjis(typical_b()));

  RunResult run = dir.run(c.input);

  EXPECT_TRUE(ended_normally(run));
  EXPECT_BYTES(run.out, typical_console(c.result_name));
  ASSERT_TRUE(dir.exists(c.result_name));
  EXPECT_BYTES(dir.read_file(c.result_name),
               result_file_bytes(typical_result(c.typed_a, c.typed_b, c.result_name)));
  std::vector<std::string> files = {c.path_a, c.path_b, c.result_name};
  if (!c.subdir.empty()) files.push_back(c.subdir + "/");
  std::sort(files.begin(), files.end());
  EXPECT_EQ(dir.listing(), files);
}

INSTANTIATE_TEST_SUITE_P(Dialogue, Names, testing::ValuesIn(kNameCases),
                         [](const auto& info) { return info.param.name; });

TEST(Dialogue, NameOfBWithoutDotStopsAfterAWaitAndMakesNoResultFile) {
  Workdir dir;
  dir.write_file("dataA.csv", sjis(typical_a()));
  dir.write_file("nodot", sjis(typical_b()));

  RunResult run = dir.run("dataA.csv\nnodot\n\n");

  EXPECT_TRUE(ended_normally(run));
  EXPECT_BYTES(run.out, console_up_to_prompt_b(6) + no_dot_message());
  EXPECT_EQ(dir.listing(), (std::vector<std::string>{"dataA.csv", "nodot"}));
}

// A name of 81 bytes is refused, at either prompt, even though a file named
// by its first 80 bytes exists: nothing is opened or made. So is one of 80
// bytes with text after blanks: the blanks are not trailing.
struct LongNameCase {
  std::string name;
  std::string input;
  bool at_b = false;  // refused at data set B's prompt, not A's
};

void PrintTo(const LongNameCase& c, std::ostream* os) { *os << c.name; }

const std::string kA81 = std::string(77, 'a') + ".csv";
const std::string kB81 = std::string(77, 'b') + ".csv";

const LongNameCase kLongNameCases[] = {
    {.name = "AtPromptA", .input = kA81 + "\ndataB.csv\n\n"},
    {.name = "AtPromptB", .input = "dataA.csv\n" + kB81 + "\n\n", .at_b = true},
    // Dropping the CR of a CR LF leaves 81 bytes.
    {.name = "AtPromptBEndedByCrLf", .input = "dataA.csv\r\n" + kB81 + "\r\n\r\n", .at_b = true},
    {.name = "TextAfterTwoBlanksBeyondByte80", .input = kA81.substr(0, 80) + "  x\ndataB.csv\n\n"},
};

class LongNames : public testing::TestWithParam<LongNameCase> {};

TEST_P(LongNames, AreRefusedWithAMessageAndAWait) {
  const LongNameCase& c = GetParam();
  Workdir dir;
  write_typical(dir);
  dir.write_file(kA81.substr(0, 80), sjis(typical_a()));
  dir.write_file(kB81.substr(0, 80), sjis(typical_b()));
  auto before = dir.listing();

  RunResult run = dir.run(c.input);

  EXPECT_TRUE(ended_normally(run));
  EXPECT_BYTES(run.out, (c.at_b ? console_up_to_prompt_b(6) : banner_and_help() + prompt_a()) +
                            long_name_message());
  EXPECT_EQ(dir.listing(), before);
}

INSTANTIATE_TEST_SUITE_P(Dialogue, LongNames, testing::ValuesIn(kLongNameCases),
                         [](const auto& info) { return info.param.name; });

// A stop's message is there to be read before Enter ends the run. On a
// terminal, a line typed before the message stood there (two names pasted
// at once, Enter pressed twice) is dropped, and the wait takes the Enter
// typed after the message. Through a pipe the same bytes are the answers as
// given: the line typed ahead is the Enter.
struct TypedAheadCase {
  std::string name;
  std::string input;         // typed at once, before the stop
  std::string (*console)();  // up to the stop's two lines
  bool on_terminal = false;
};

void PrintTo(const TypedAheadCase& c, std::ostream* os) { *os << c.name; }

std::string long_name_at_a() { return banner_and_help() + prompt_a() + long_name_message(); }
std::string no_dot_at_b() { return console_up_to_prompt_b(6) + no_dot_message(); }

const TypedAheadCase kTypedAheadCases[] = {
    {.name = "NamesPastedOverALongNameOnATerminal",
     .input = kA81 + "\ndataB.csv\n",
     .console = long_name_at_a,
     .on_terminal = true},
    {.name = "EnterTwiceAfterANameWithoutDotOnATerminal",
     .input = "dataA.csv\nnodot\n\n",
     .console = no_dot_at_b,
     .on_terminal = true},
    {.name = "NamesPastedOverALongNameThroughAPipe",
     .input = kA81 + "\ndataB.csv\n",
     .console = long_name_at_a},
    {.name = "EnterTwiceAfterANameWithoutDotThroughAPipe",
     .input = "dataA.csv\nnodot\n\n",
     .console = no_dot_at_b},
};

class TypedAhead : public testing::TestWithParam<TypedAheadCase> {};

TEST_P(TypedAhead, EndsAStopsWaitOnlyThroughAPipe) {
  const TypedAheadCase& c = GetParam();
  if (c.on_terminal && tool_system() == System::kWindows) {
    GTEST_SKIP() << kTerminalUnderWine;
  }
  Workdir dir;
  write_typical(dir);
  dir.write_file("nodot", sjis(typical_b()));
  RunOptions options;
  std::string console = c.console();
  if (c.on_terminal) {
    // A terminal is read by a person: the notes stand there.
    console += enter_ends_message();
    options.console_output = RunOptions::Output::kTerminal;
    options.typed_when_shown = console;
    options.typed_then = "\n";
  }

  RunResult run = dir.run(c.input, options);

  EXPECT_TRUE(ended_normally(run));
  EXPECT_BYTES(run.out, console);
  EXPECT_EQ(run.typed_then, c.on_terminal) << "the wait ended on the line typed ahead";
  EXPECT_EQ(dir.listing(), (std::vector<std::string>{"dataA.csv", "dataB.csv", "nodot"}));
}

INSTANTIATE_TEST_SUITE_P(Dialogue, TypedAhead, testing::ValuesIn(kTypedAheadCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zarvek::tests
