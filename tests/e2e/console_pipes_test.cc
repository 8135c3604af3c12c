// Console output on a pipe that waits: held full at the unmatched count
// while the run is ended from outside, while its reader goes away, or while
// a second run comes for the same result file; and console streams left in
// non-blocking mode by another program. The result file holds one run's
// bytes only, a result being written is written whole, and a console that
// is not ready yet is waited for.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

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

using std::chrono::milliseconds;

// A run whose joined lines outgrow the result channel's buffer of 64 KiB
// (but not two of them) before the unmatched count reaches the console.
struct Fixture {
  std::string a, b;
  std::string console_before;  // up to the unmatched count
  std::string result;          // the whole result file
};

Fixture long_result() {
  constexpr int kRecords = 1000;
  Fixture f;
  ResultFile file;
  file.typed_a = "dataA.csv";
  file.typed_b = "dataB.csv";
  file.result_name = "dataB.ZARVEK.csv";
  file.count_a = kRecords;
  file.count_b = 1;
  file.labels = "A1,A2,A3,B2, ";
  for (int i = 1; i <= kRecords; ++i) {
    const std::string line =
        numbered("K%04d,", i) + std::string(38, 'a') + "," + std::string(30, 'b');
    f.a += line + "\n";
    file.joined.push_back(line + ",,");
  }
  f.b = "U0001,x\n";
  file.unmatched_labels = "B1,,,B2, ";
  file.unmatched = {"U0001,,,x,"};
  f.result = result_file_bytes(file);
  f.console_before = console_up_to_prompt_b(kRecords) + result_name_message("dataB.ZARVEK.csv") +
                     count_message('B', 1);
  return f;
}

Fixture typical() {
  return {sjis(typical_a()), sjis(typical_b()), typical_console_to_count_b(),
          result_file_bytes(typical_result("dataA.csv", "dataB.csv", "dataB.ZARVEK.csv"))};
}

void write_fixture(Workdir& dir, const Fixture& f) {
  dir.write_file("dataA.csv", f.a);
  dir.write_file("dataB.csv", f.b);
}

// Console output on a held pipe with room for everything up to the
// unmatched count, and one byte more: its first write waits.
RunOptions held_at_the_unmatched_count(const Fixture& f) {
  RunOptions options;
  options.console_output = RunOptions::Output::kHeldPipe;
  options.held_room = f.console_before.size() + 1;
  return options;
}

// Waits until the result file has got the first buffer of this run's
// result, 64 KiB from its start; false when it never does.
bool first_buffer_gone_out(const Workdir& dir, const Fixture& f) {
  const std::string head = f.result.substr(0, 200);
  return eventually([&] {
    const std::string now = dir.read_file("dataB.ZARVEK.csv");
    return now.compare(0, head.size(), head) == 0 && now.size() >= 64 * 1024;
  });
}

// An older result longer than this run's, so that its tail would show.
std::string older_than(const std::string& result) {
  std::string older;
  while (older.size() < result.size() + 70000) older += "an older run's line\r\n";
  return older;
}

// The run is ended from outside (Ctrl+C, the window closed, SIGTERM, a
// hang-up, SIGKILL) while the console holds it at the unmatched count,
// after the result channel's first buffer has gone to the file.
// Fault: a run killed mid-result, this run's start, then an older run's tail (mended in 218d553).
class Interrupted : public testing::TestWithParam<int> {};

TEST_P(Interrupted, WhileTheConsoleIsHeldLeavesAStartOfThisRunsResult) {
  if (GetParam() == SIGINT && tool_system() == System::kWindows) {
    GTEST_SKIP() << "Wine makes SIGINT a Ctrl+C only for a program with a console window";
  }
  const Fixture f = long_result();
  ASSERT_GT(f.result.size(), 64u * 1024);
  Workdir dir;
  write_fixture(dir, f);
  const std::string older = older_than(f.result);
  dir.write_file("dataB.ZARVEK.csv", older);
  RunOptions options = held_at_the_unmatched_count(f);
  options.while_held = [&](HeldConsole& held) {
    // The first buffer has gone out; nothing more can before the console.
    ASSERT_TRUE(first_buffer_gone_out(dir, f)) << "the result file never got its first buffer";
    ASSERT_TRUE(eventually([&] { return held.written() == f.console_before.size(); }));
    std::this_thread::sleep_for(milliseconds(200));
    kill(held.tool(), GetParam());
  };

  RunResult run = dir.run("dataA.csv\ndataB.csv\n\n", options);

  if (tool_system() == System::kLinux) {
    EXPECT_EQ(run.how, "killed by signal " + std::to_string(GetParam()));
  } else {
    EXPECT_FALSE(run.exited && run.status == 0) << run.how;  // else it was no interruption
  }
  const std::string file = dir.read_file("dataB.ZARVEK.csv");
  EXPECT_LE(file.size(), f.result.size());
  EXPECT_BYTES(file, f.result.substr(0, file.size()));
}

INSTANTIATE_TEST_SUITE_P(ConsolePipes, Interrupted,
                         testing::Values(SIGINT, SIGTERM, SIGHUP, SIGKILL), [](const auto& info) {
                           switch (info.param) {
                             case SIGINT:
                               return std::string("SIGINT");
                             case SIGTERM:
                               return std::string("SIGTERM");
                             case SIGHUP:
                               return std::string("SIGHUP");
                           }
                           return std::string("SIGKILL");
                         });

// The console's reader goes away at the unmatched count (`zarvek | head`):
// the result is written whole all the same, over an older one, before the
// run ends with the console's failure.
struct ReaderGone {
  const char* name;
  Fixture (*fixture)();
};

void PrintTo(const ReaderGone& c, std::ostream* os) { *os << c.name; }

class ConsoleReaderGone : public testing::TestWithParam<ReaderGone> {};

TEST_P(ConsoleReaderGone, AtTheUnmatchedCountCostsNoResult) {
  const Fixture f = GetParam().fixture();
  Workdir dir;
  write_fixture(dir, f);
  dir.write_file("dataB.ZARVEK.csv", older_than(f.result));
  RunOptions options = held_at_the_unmatched_count(f);
  options.while_held = [&](HeldConsole& held) {
    ASSERT_TRUE(eventually([&] { return held.written() == f.console_before.size(); }));
    held.close_reader();
  };

  RunResult run = dir.run("dataA.csv\ndataB.csv\n\n", options);

  EXPECT_TRUE(file_layer_failure(run, os_text(OsFailure::kBrokenPipe)));
  EXPECT_EQ(run.err.rfind("zarvek: writing a message: console output\n", 0), 0u) << run.err;
  EXPECT_BYTES(dir.read_file("dataB.ZARVEK.csv"), f.result);
}

const ReaderGone kReadersGone[] = {
    // Fault: console reader gone at the unmatched count, result cut mid-record (mended in 218d553).
    {"LongerThanTheBuffer", long_result},
    // Fault: console reader gone at the unmatched count, no result written (mended in 218d553).
    {"WithinTheBuffer", typical},
};

INSTANTIATE_TEST_SUITE_P(ConsolePipes, ConsoleReaderGone, testing::ValuesIn(kReadersGone),
                         [](const auto& info) { return std::string(info.param.name); });

// Two runs on one data set B at once: the first holds the result file from
// its opening to its close, here held by its console at the unmatched count
// after its first buffer has gone to the file. The second is refused when
// it opens the file, before it writes, and leaves the file as the first
// has it. Let go, the first writes its whole result; killed, it lets the
// file go with it, and a later run writes its own.
struct SecondRun {
  const char* name;
  bool first_killed;
  // The result file is read-only to the tool's user: neither run can
  // write it, so neither holds it.
  bool result_read_only = false;
};

void PrintTo(const SecondRun& c, std::ostream* os) { *os << c.name; }

// The first run, run as the unprivileged user, is held by its console at
// B's count, with the read-only result file open. The second is not told
// that another run writes it: both end at writing, with the read-only
// cause, and the file stays as it was.
// The first run's diagnostics follow its console on the held pipe.
void check_two_runs_on_a_read_only_result() {
  const Fixture f = long_result();
  Workdir dir;
  write_fixture(dir, f);
  const std::string older = older_than(f.result);
  dir.write_file("dataB.ZARVEK.csv", older);
  dir.change_mode("dataB.ZARVEK.csv", 0444);
  dir.open_to_everyone();
  ASSERT_EQ(open_errno_as_tool_user(dir.path_of("dataB.ZARVEK.csv"), O_WRONLY), EACCES);
  const std::string held_at =
      console_up_to_prompt_b(1000) + result_name_message("dataB.ZARVEK.csv");
  RunOptions options;
  options.unprivileged = true;
  options.console_output = RunOptions::Output::kHeldPipe;
  options.held_room = held_at.size() + 1;
  options.diagnostics_with_console_output = true;
  const std::string input = "dataA.csv\ndataB.csv\n\n";
  const std::string cause = "Cannot write to file opened for READ";
  const std::string locus = "zarvek: writing the result file: ";
  options.while_held = [&](HeldConsole& held) {
    ASSERT_TRUE(eventually([&] { return held.written() == held_at.size(); }));
    RunOptions second_options;
    second_options.unprivileged = true;

    RunResult second = dir.run(input, second_options);

    EXPECT_TRUE(file_layer_failure(second, cause));
    EXPECT_EQ(second.err.rfind(locus, 0), 0u) << second.err;
    EXPECT_BYTES(second.out, f.console_before);
  };

  RunResult first = dir.run(input, options);

  ASSERT_GE(first.out.size(), f.console_before.size());
  EXPECT_BYTES(first.out.substr(0, f.console_before.size()), f.console_before);
  RunResult first_failure = first;
  first_failure.err = first.out.substr(f.console_before.size());
  EXPECT_TRUE(file_layer_failure(first_failure, cause));
  EXPECT_EQ(first_failure.err.rfind(locus, 0), 0u) << first_failure.err;
  EXPECT_BYTES(dir.read_file("dataB.ZARVEK.csv"), older);
}

class TwoRuns : public testing::TestWithParam<SecondRun> {};

TEST_P(TwoRuns, NeverMixOneResultFile) {
  if (GetParam().result_read_only) return check_two_runs_on_a_read_only_result();
  const Fixture f = long_result();
  Workdir dir;
  write_fixture(dir, f);
  dir.write_file("dataB.ZARVEK.csv", older_than(f.result));
  RunOptions options = held_at_the_unmatched_count(f);
  // The first run writes no diagnostics of its own; the second run's are
  // captured where they always are.
  options.diagnostics_with_console_output = true;
  const std::string input = "dataA.csv\ndataB.csv\n\n";
  // The Windows program shares the file it writes for reading only.
  const std::string refusal = tool_system() == System::kWindows
                                  ? "Permission denied trying to open file 'dataB.ZARVEK.csv'"
                                  : "File 'dataB.ZARVEK.csv' is being written by another run";
  options.while_held = [&](HeldConsole& held) {
    ASSERT_TRUE(first_buffer_gone_out(dir, f)) << "the result file never got its first buffer";
    ASSERT_TRUE(eventually([&] { return held.written() == f.console_before.size(); }));
    const std::string during = dir.read_file("dataB.ZARVEK.csv");

    RunResult second = dir.run(input);

    EXPECT_TRUE(file_layer_failure(second, refusal));
    EXPECT_EQ(second.err.rfind("zarvek: opening the result file: result channel, no file\n", 0), 0u)
        << second.err;
    EXPECT_BYTES(second.out, console_up_to_prompt_b(1000));
    EXPECT_BYTES(dir.read_file("dataB.ZARVEK.csv"), during);
    if (GetParam().first_killed) kill(held.tool(), SIGKILL);
  };

  RunResult first = dir.run(input, options);

  if (GetParam().first_killed) {
    if (tool_system() == System::kLinux) {
      EXPECT_EQ(first.how, "killed by signal " + std::to_string(SIGKILL));
    } else {
      EXPECT_FALSE(first.exited && first.status == 0) << first.how;
    }
    RunResult later = dir.run(input);
    EXPECT_TRUE(ended_normally(later));
  } else {
    EXPECT_TRUE(ended_normally(first));
    EXPECT_BYTES(first.out, f.console_before + unmatched_message(1) + closing_message());
  }
  EXPECT_BYTES(dir.read_file("dataB.ZARVEK.csv"), f.result);
}

const SecondRun kSecondRuns[] = {
    {"FirstLetGo", false},
    {"FirstKilled", true},
    // Fault: a read-only result file locked, the second run told it is being written.
    {"ResultReadOnly", false, true},
};

INSTANTIATE_TEST_SUITE_P(ConsolePipes, TwoRuns, testing::ValuesIn(kSecondRuns),
                         [](const auto& info) { return std::string(info.param.name); });

// Console streams in non-blocking mode, as a parent may leave a shared pipe
// or terminal: input that comes late, output or diagnostics that cannot be
// taken for a while. Nothing has ended, and the run goes on.
struct NotReady {
  const char* name;
  void (*set)(RunOptions&);
  bool missing_a;  // the run fails at opening data set A, with a diagnostic
};

void PrintTo(const NotReady& c, std::ostream* os) { *os << c.name; }

void held_for_a_while(RunOptions& options, std::size_t room) {
  options.console_output = RunOptions::Output::kHeldPipe;
  options.console_output_nonblocking = true;
  options.held_room = room;
  options.while_held = [room](HeldConsole& held) {
    ASSERT_TRUE(eventually([&] { return held.written() == room; }));
    std::this_thread::sleep_for(milliseconds(500));
  };
}

const NotReady kNotReady[] = {
    // Fault: late non-blocking console input, the run ended with End of file (mended in c0a650a).
    {"InputComesLate",
     [](RunOptions& o) {
       o.console_input_nonblocking = true;
       o.input_delay = milliseconds(500);
     },
     false},
    // Fault: non-blocking console output full a while, run ended with EAGAIN (mended in c0a650a).
    {"OutputFullForAWhile", [](RunOptions& o) { held_for_a_while(o, 0); }, false},
    // Room for the console output before the failure, not for its lines.
    // Fault: non-blocking standard error full a while, the diagnostic lost (mended in c0a650a).
    {"DiagnosticsFullForAWhile",
     [](RunOptions& o) {
       held_for_a_while(o, banner_and_help().size() + prompt_a().size());
       o.diagnostics_with_console_output = true;
     },
     true},
};

class NonBlockingConsole : public testing::TestWithParam<NotReady> {};

TEST_P(NonBlockingConsole, IsWaitedFor) {
  if (tool_system() == System::kWindows) {
    GTEST_SKIP() << "the Windows program's streams have no non-blocking mode";
  }
  const NotReady& c = GetParam();
  Workdir dir;
  write_typical(dir);
  RunOptions options;
  c.set(options);
  const std::string input = c.missing_a ? "missing.csv\n" : "dataA.csv\ndataB.csv\n\n";

  RunResult run = dir.run(input, options);

  if (c.missing_a) {
    EXPECT_EQ(run.how, "exit status 2");
    EXPECT_BYTES(run.out, banner_and_help() + prompt_a() +
                              "zarvek: opening data set A: data set channel, no file\n"
                              "zarvek: File 'missing.csv' does not exist\n");
    return;
  }
  EXPECT_TRUE(ended_normally(run));
  EXPECT_BYTES(run.out, typical_console("dataB.ZARVEK.csv"));
  EXPECT_BYTES(dir.read_file("dataB.ZARVEK.csv"),
               result_file_bytes(typical_result("dataA.csv", "dataB.csv", "dataB.ZARVEK.csv")));
}

INSTANTIATE_TEST_SUITE_P(ConsolePipes, NonBlockingConsole, testing::ValuesIn(kNotReady),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvek::tests
