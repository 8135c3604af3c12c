// The tool's own lines for a person beside the fixed dialogue: the wait
// after a name refusal, the data set that overflows, B's left-over count in
// full, arguments that name nothing. Each case runs through a pipe with
// ZARVEK_NOTES unset (the fixed bytes alone), with ZARVEK_NOTES=on and with
// another value; on Linux console output on a terminal turns the notes on
// by itself, wherever console input comes from. A console that fails at a
// note fails as at the line before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check.h"
#include "data_sets.h"
#include "support/reference/console.h"
#include "support/reference/data_sets.h"
#include "support/reference/join.h"
#include "support/sjis.h"
#include "support/tool_system.h"
#include "support/workdir.h"

namespace zarvek::tests {

using namespace reference;

namespace {

// The text's lines, each without its CR LF.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

std::string many_keys(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += numbered("U%04d,x\n", i);
  return text;
}

// The whole console of a run that joins dataA.csv and dataB.csv.
std::string joined_console(const std::string& a_bytes, const std::string& b_bytes, RefNotes notes) {
  const RefDataSet a = read_data_set(a_bytes);
  const RefDataSet b = read_data_set(b_bytes);
  const auto left_over = static_cast<std::int64_t>(join(a, b).unmatched.size());
  return banner_and_help() + prompt_a() + load_report('A', a, notes) + prompt_b() +
         result_name_message("dataB.ZARVEK.csv") + load_report('B', b, notes) +
         after_join(left_over, near_keys(a, b), notes) + closing_message();
}

// Every finding and the near keys at once, each at its widest.
const std::string kEveryFindingA = "\xEF\xBB\xBFK1,a\nlong," + std::string(90, 'x') +
                                   "\nK3,\"p,q\"\n u0001,z\nK5," + std::string(41, 'y') + "\n";
// UTF-16 with its mark, and UTF-8 without one.
const std::string kUtf16B = std::string("\xFF\xFEK\0,\0b\0\n\0", 10);

struct NotesCase {
  std::string name;
  std::string a, b;  // bytes of dataA.csv and of B's file
  std::string b_name = "dataB.csv";
  std::string input;
  std::string (*console)(RefNotes notes);
  std::vector<std::string> listing;  // the directory after the run
  std::vector<std::string> arguments = {};
};

void PrintTo(const NotesCase& c, std::ostream* os) { *os << c.name; }

std::string with_note(RefNotes notes, const std::string& fixed, const std::string& note) {
  return notes == RefNotes::kWritten ? fixed + note : fixed;
}

const std::string kLongName = std::string(77, 'a') + ".csv";

const NotesCase kNotesCases[] = {
    {.name = "WaitAfterNoDot",
     .a = sjis(typical_a()),
     .b = sjis(typical_b()),
     .b_name = "nodot",
     .input = "dataA.csv\nnodot\n\n",
     .console =
         [](RefNotes notes) {
           return with_note(notes, console_up_to_prompt_b(6) + no_dot_message(),
                            enter_ends_message());
         },
     .listing = {"dataA.csv", "nodot"}},
    {.name = "WaitAfterLongName",
     .a = sjis(typical_a()),
     .b = sjis(typical_b()),
     .input = kLongName + "\n\n",
     .console =
         [](RefNotes notes) {
           return with_note(notes, banner_and_help() + prompt_a() + long_name_message(),
                            enter_ends_message());
         },
     .listing = {"dataA.csv", "dataB.csv"}},
    {.name = "OverflowInA",
     .a = many_keys(3001),
     .b = sjis(typical_b()),
     .input = "dataA.csv\ndataB.csv\n\n",
     .console =
         [](RefNotes notes) {
           return with_note(notes, banner_and_help() + prompt_a() + overflow_message(),
                            overflow_note('A'));
         },
     .listing = {"dataA.csv", "dataB.csv"}},
    {.name = "OverflowInB",
     .a = sjis(typical_a()),
     .b = many_keys(3001),
     .input = "dataA.csv\ndataB.csv\n\n",
     .console =
         [](RefNotes notes) {
           return with_note(notes,
                            console_up_to_prompt_b(6) + result_name_message("dataB.ZARVEK.csv") +
                                overflow_message(),
                            overflow_note('B'));
         },
     .listing = {"dataA.csv", "dataB.ZARVEK.csv", "dataB.csv"}},
    // The count fits its three columns: no note.
    {.name = "NineHundredNinetyNineLeftOverInB",
     .a = "K,a\n",
     .b = many_keys(999),
     .input = "dataA.csv\ndataB.csv\n\n",
     .console = [](RefNotes notes) { return joined_console("K,a\n", many_keys(999), notes); },
     .listing = {"dataA.csv", "dataB.ZARVEK.csv", "dataB.csv"}},
    {.name = "ThousandLeftOverInB",
     .a = "K,a\n",
     .b = many_keys(1000),
     .input = "dataA.csv\ndataB.csv\n\n",
     .console = [](RefNotes notes) { return joined_console("K,a\n", many_keys(1000), notes); },
     .listing = {"dataA.csv", "dataB.ZARVEK.csv", "dataB.csv"}},
    {.name = "EveryFindingNearKeysAndThousandLeftOver",
     .a = kEveryFindingA,
     .b = many_keys(1000),
     .input = "dataA.csv\ndataB.csv\n\n",
     .console =
         [](RefNotes notes) { return joined_console(kEveryFindingA, many_keys(1000), notes); },
     .listing = {"dataA.csv", "dataB.ZARVEK.csv", "dataB.csv"}},
    // A file dropped on the program's icon arrives as an argument, which
    // names nothing: the names are still typed.
    {.name = "ArgumentsGiven",
     .a = sjis(typical_a()),
     .b = sjis(typical_b()),
     .input = "dataA.csv\ndataB.csv\n\n",
     .console =
         [](RefNotes notes) {
           const std::string with_notes =
               joined_console(sjis(typical_a()), sjis(typical_b()), notes);
           const std::string help = banner_and_help();
           return help + with_note(notes, "", arguments_note()) + with_notes.substr(help.size());
         },
     .listing = {"dataA.csv", "dataB.ZARVEK.csv", "dataB.csv"},
     .arguments = {"dataB.csv", "other.csv"}},
    {.name = "Utf8AndUtf16",
     .a = typical_a(),
     .b = kUtf16B,
     .input = "dataA.csv\ndataB.csv\n\n",
     .console = [](RefNotes notes) { return joined_console(typical_a(), kUtf16B, notes); },
     .listing = {"dataA.csv", "dataB.ZARVEK.csv", "dataB.csv"}},
};

class Notes : public testing::TestWithParam<NotesCase> {};

// The notes change the console alone: the exit status, the result file and
// the directory are the same either way.
TEST_P(Notes, StandOnlyWhereAsked) {
  const NotesCase& c = GetParam();
  struct Way {
    const char* name;
    std::vector<std::string> environment;
    RefNotes notes;
  };
  const Way ways[] = {
      {"unset", {}, RefNotes::kLeftOut},
      {"ZARVEK_NOTES=on", {"ZARVEK_NOTES=on"}, RefNotes::kWritten},
      {"ZARVEK_NOTES=yes", {"ZARVEK_NOTES=yes"}, RefNotes::kLeftOut},
  };
  std::string first_result;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Workdir dir;
    dir.write_file("dataA.csv", c.a);
    dir.write_file(c.b_name, c.b);
    RunOptions options;
    options.console_output = RunOptions::Output::kDrainedPipe;
    options.environment = way.environment;
    options.arguments = c.arguments;

    RunResult run = dir.run(c.input, options);

    EXPECT_TRUE(ended_normally(run));
    EXPECT_BYTES(run.out, c.console(way.notes));
    // No line wraps in an 80-column console window.
    for (const std::string& line : lines_of(run.out)) {
      EXPECT_LE(line.size(), 79u) << readable(line);
    }
    EXPECT_EQ(dir.listing(), c.listing);
    const std::string result =
        dir.exists("dataB.ZARVEK.csv") ? dir.read_file("dataB.ZARVEK.csv") : "";
    if (way.notes == RefNotes::kLeftOut && first_result.empty()) first_result = result;
    EXPECT_BYTES(result, first_result);
  }
}

INSTANTIATE_TEST_SUITE_P(Notes, Notes, testing::ValuesIn(kNotesCases),
                         [](const auto& info) { return info.param.name; });

// A cut line as a person meets it on a terminal, and as ZARVEK_NOTES=off
// leaves it there.
std::string cut_run_console(RefNotes notes) {
  return banner_and_help() + prompt_a() + load_report('A', 1, notes, 1, 1) + prompt_b() +
         result_name_message("dataB.ZARVEK.csv") + count_message('B', 4) + unmatched_message(4) +
         closing_message();
}

// The notes follow console output, wherever console input comes from.
TEST(NotesOnATerminal, StandThereUnlessTurnedOff) {
  if (tool_system() == System::kWindows) {
    GTEST_SKIP() << "Wine reads a terminal raw and drops what is typed ahead; "
                    "scripts/windows-check.sh and the console-window check show them";
  }
  struct Way {
    const char* name;
    RunOptions::Output output = RunOptions::Output::kTerminal;
    bool input_on_terminal = false;  // when output is not on it
    bool input_from_file = false;
    std::vector<std::string> environment = {};
    RefNotes notes = RefNotes::kWritten;
  };
  const Way ways[] = {
      {.name = "input and output on the terminal"},
      {.name = "ZARVEK_NOTES=off",
       .environment = {"ZARVEK_NOTES=off"},
       .notes = RefNotes::kLeftOut},
      {.name = "output on the terminal, input from a file", .input_from_file = true},
      {.name = "input on the terminal, output through a pipe",
       .output = RunOptions::Output::kDrainedPipe,
       .input_on_terminal = true,
       .notes = RefNotes::kLeftOut},
  };
  const std::string input = "dataA.csv\ndataB.csv\n\n";
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Workdir dir;
    dir.write_file("dataA.csv", "K," + std::string(83, 'x') + "\n");  // a line of 85 bytes
    dir.write_file("dataB.csv", sjis(typical_b()));
    RunOptions options;
    options.console_output = way.output;
    options.input_on_terminal = way.input_on_terminal;
    if (way.input_from_file) {
      dir.write_file("answers.txt", input);
      options.input_file = "answers.txt";
    }
    options.environment = way.environment;

    RunResult run = dir.run(input, options);

    EXPECT_TRUE(ended_normally(run));
    EXPECT_BYTES(run.out, cut_run_console(way.notes));
  }
}

// Console output that reaches the file-size limit within a note fails as
// it would at the line before it, with nothing made.
struct FailureAtANote {
  const char* name;
  std::string a;
  const char* b_name;
  std::string input;
  std::string console;  // the whole console output with the notes
  std::string note;     // its line that fails
};

void PrintTo(const FailureAtANote& c, std::ostream* os) { *os << c.name; }

class ConsoleFailureAtANote : public testing::TestWithParam<FailureAtANote> {};

TEST_P(ConsoleFailureAtANote, EndsTheRunAsAtTheLineBefore) {
  if (tool_system() == System::kWindows) {
    GTEST_SKIP() << kFileSizeLimitUnderWine;
  }
  const FailureAtANote& c = GetParam();
  Workdir dir;
  dir.write_file("dataA.csv", c.a);
  dir.write_file(c.b_name, "K,b\n");
  const std::size_t at = c.console.find(c.note);
  ASSERT_NE(at, std::string::npos);
  RunOptions options;
  options.environment = {"ZARVEK_NOTES=on"};
  options.file_size_limit = at + 5;

  RunResult run = dir.run(c.input, options);

  EXPECT_TRUE(file_layer_failure(run, "File too large"));  // glibc's text for EFBIG
  EXPECT_EQ(run.err.rfind("zarvek: writing a message: console output\n", 0), 0u)
      << readable(run.err);
  EXPECT_BYTES(run.out, c.console.substr(0, options.file_size_limit));
  EXPECT_EQ(dir.listing(), (std::vector<std::string>{"dataA.csv", c.b_name}));
}

const FailureAtANote kFailuresAtNotes[] = {
    {.name = "AtTheWaitLine",
     .a = "K,a\n",
     .b_name = "nodot",
     .input = "dataA.csv\nnodot\n\n",
     .console = console_up_to_prompt_b(1) + no_dot_message() + enter_ends_message(),
     .note = enter_ends_message()},
    {.name = "AtTheOverflowNote",
     .a = many_keys(3001),
     .b_name = "dataB.csv",
     .input = "dataA.csv\ndataB.csv\n\n",
     .console = banner_and_help() + prompt_a() + overflow_message() + overflow_note('A'),
     .note = overflow_note('A')},
};

INSTANTIATE_TEST_SUITE_P(Notes, ConsoleFailureAtANote, testing::ValuesIn(kFailuresAtNotes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvek::tests
