/*
 * Builds the usual pair of data sets with the result file and console text expected from them, a
 * few text helpers, and two whole-run checks. Expected texts are written as UTF-8 and turned into
 * CP932 bytes by sjis where the tool reads or writes them. check_size_limit_run runs a B of
 * unmatched records under a file-size limit; check_join_run runs a JoinCase twice, once plain
 * through a drained pipe and once with notes on, and compares console, result file and directory
 * against texts built from the reference helpers.
 */
#include "data_sets.h"

#include <cstdio>

#include "check.h"
#include "support/reference/console.h"
#include "support/sjis.h"
#include "support/workdir.h"

namespace zarvek::tests {

using namespace reference;

std::string typical_a() {
  return "27101C,北野, 13\n"
         "27116A,茨木, 20\n"
         "26539A,京都成章, 8\n"
         "26529C,京都共栄学園, 4\n"
         "27101C,北野, 9\n"
         "28100B,神戸, 11\n";
}

std::string typical_b() {
  return "26539A,15,B\n"
         "27101C,12,A\n"
         "99999Z,1,C\n"
         "27101C,10,A\n";
}

void write_typical(Workdir& dir) {
  dir.write_file("dataA.csv", sjis(typical_a()));
  dir.write_file("dataB.csv", sjis(typical_b()));
}

// Joined lines follow A's order, each A record followed by the B fields of its key, empty when B
// has none. 27101C appears twice in both sets and pairs first with first and second with second:
// 13 gets 12,A and 9 gets 10,A. 99999Z is B's one record with no A key.
ResultFile typical_result(const std::string& typed_a, const std::string& typed_b,
                          const std::string& result_name) {
  ResultFile file;
  file.typed_a = typed_a;
  file.typed_b = typed_b;
  file.result_name = result_name;
  file.count_a = 6;
  file.count_b = 4;
  file.labels = "A1,A2,A3,B2,B3, ";
  for (const char* line :
       {"27101C,北野, 13,12,A,", "27116A,茨木, 20,,,", "26539A,京都成章, 8,15,B,",
        "26529C,京都共栄学園, 4,,,", "27101C,北野, 9,10,A,", "28100B,神戸, 11,,,"}) {
    file.joined.push_back(sjis(line));
  }
  file.unmatched_labels = "B1,,,B2,B3, ";
  file.unmatched = {"99999Z,,,1,C,"};
  return file;
}

std::string typical_console(const std::string& result_name) {
  return console_up_to_prompt_b(6) + result_name_message(result_name) + count_message('B', 4) +
         unmatched_message(1) + closing_message();
}

std::string typical_console_to_prompt_b() { return console_up_to_prompt_b(6); }

std::string typical_console_to_count_b() {
  return console_up_to_prompt_b(6) + result_name_message("dataB.ZARVEK.csv") +
         count_message('B', 4);
}

// With end_last false, the last line_end.size() bytes are cut whatever they are, so the text
// should end in LF. Example: "a\nb\n" with "\r\n" gives "a\r\nb".
std::string with_line_ends(const std::string& text, const std::string& line_end, bool end_last) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += line_end;
    } else {
      out += c;
    }
  }
  if (!end_last) out.resize(out.size() - line_end.size());
  return out;
}

std::string crlf(const std::string& text) { return with_line_ends(text, "\r\n"); }

// A result longer than 31 bytes is cut to fit the buffer; numbered("U%04d", 7) gives "U0007".
std::string numbered(const char* format, int i) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, i);
  return buffer;
}

namespace {

// B's bytes, the result file and the console output up to the unmatched
// count.
struct UnmatchedRun {
  std::string b;
  ResultFile file;
  std::string console;
};

// A's one record "K,a" joins no B key, so every U key goes to the unmatched part, and the console
// ends just after the unmatched count.
UnmatchedRun unmatched_run(int count) {
  UnmatchedRun run;
  run.file.typed_a = "dataA.csv";
  run.file.typed_b = "dataB.csv";
  run.file.result_name = "dataB.ZARVEK.csv";
  run.file.count_a = 1;
  run.file.count_b = count;
  run.file.labels = "A1,A2,B2, ";
  run.file.joined = {"K,a,,"};
  run.file.unmatched_labels = "B1,,B2, ";
  for (int i = 1; i <= count; ++i) {
    const std::string key = numbered("U%04d", i);
    run.b += key + ",x\n";
    run.file.unmatched.push_back(key + ",,x,");
  }
  run.console = console_up_to_prompt_b(1) + result_name_message("dataB.ZARVEK.csv") +
                count_message('B', count) + unmatched_message(count);
  return run;
}

}  // namespace

// The asserts place the limit after the whole console text but inside the new result and any older
// file, so the failure must come from the result file, and a file holding any bytes of older past
// the limit would fail the last check.
void check_size_limit_run(rlim_t limit, int count, const std::string& older) {
  const UnmatchedRun fixture = unmatched_run(count);
  const std::string result = result_file_bytes(fixture.file);
  ASSERT_GT(result.size(), limit);
  if (!older.empty()) {
    ASSERT_GT(older.size(), limit);
  }
  ASSERT_LT(fixture.console.size(), limit);
  Workdir dir;
  dir.write_file("dataA.csv", "K,a\n");
  dir.write_file("dataB.csv", fixture.b);
  if (!older.empty()) dir.write_file("dataB.ZARVEK.csv", older);
  RunOptions options;
  options.file_size_limit = limit;

  RunResult run = dir.run("dataA.csv\ndataB.csv\n\n", options);

  EXPECT_TRUE(file_layer_failure(run, "File too large"));  // glibc's text for EFBIG
  EXPECT_BYTES(run.out, fixture.console);
  EXPECT_BYTES(dir.read_file("dataB.ZARVEK.csv"), result.substr(0, limit));
}

void check_join_run(const JoinCase& c) {
  auto bytes = [&c](const std::string& text) { return c.as_bytes ? text : sjis(text); };
  Workdir dir;
  dir.write_file("dataA.csv", bytes(c.a));
  dir.write_file("dataB.csv", bytes(c.b));
  // Through a pipe, as a program reads it: the fixed dialogue alone.
  RunOptions piped;
  piped.console_output = RunOptions::Output::kDrainedPipe;
  RunResult plain = dir.run("dataA.csv\ndataB.csv\n\n", piped);
  // Read before the second run, which writes the same file again; empty when the plain run left no
  // file, so the comparison below shows it.
  const std::string plain_file =
      dir.exists("dataB.ZARVEK.csv") ? dir.read_file("dataB.ZARVEK.csv") : "";
  // The same with the notes asked for.
  RunOptions noted;
  noted.environment = {"ZARVEK_NOTES=on"};
  RunResult run = dir.run("dataA.csv\ndataB.csv\n\n", noted);

  const auto unmatched = static_cast<std::int64_t>(c.unmatched.size());
  const RefNearKeys near{.count = c.near_keys, .first = c.first_near_key};
  // The plain console has bare counts and no findings; the noted one has load reports with cut
  // lines and the case's findings.
  const std::string plain_console =
      banner_and_help() + prompt_a() + count_message('A', c.count_a) + prompt_b() +
      result_name_message("dataB.ZARVEK.csv") + count_message('B', c.count_b) +
      after_join(unmatched, near, RefNotes::kLeftOut) + closing_message();
  const std::string console =
      banner_and_help() + prompt_a() +
      load_report('A', c.count_a, RefNotes::kWritten, c.cut_a, c.first_cut_a) + c.findings_a +
      prompt_b() + result_name_message("dataB.ZARVEK.csv") +
      load_report('B', c.count_b, RefNotes::kWritten, c.cut_b, c.first_cut_b) + c.findings_b +
      after_join(unmatched, near, RefNotes::kWritten) + closing_message();

  // One expected result file serves both runs: asking for notes changes only the console.
  ResultFile file;
  file.typed_a = "dataA.csv";
  file.typed_b = "dataB.csv";
  file.result_name = "dataB.ZARVEK.csv";
  file.count_a = c.count_a;
  file.count_b = c.count_b;
  file.labels = bytes(c.labels);
  for (const auto& line : c.joined) file.joined.push_back(bytes(line));
  file.unmatched_labels = bytes(c.unmatched_labels);
  for (const auto& line : c.unmatched) file.unmatched.push_back(bytes(line));

  EXPECT_TRUE(ended_normally(plain));
  EXPECT_BYTES(plain.out, plain_console);
  EXPECT_BYTES(plain_file, result_file_bytes(file));
  EXPECT_TRUE(ended_normally(run));
  EXPECT_BYTES(run.out, console);
  ASSERT_TRUE(dir.exists("dataB.ZARVEK.csv"));
  EXPECT_BYTES(dir.read_file("dataB.ZARVEK.csv"), result_file_bytes(file));
  // The run must leave no other file in the directory, such as a temporary one.
  EXPECT_EQ(dir.listing(),
            (std::vector<std::string>{"dataA.csv", "dataB.ZARVEK.csv", "dataB.csv"}));
}

std::string join_case_name(const testing::TestParamInfo<JoinCase>& info) { return info.param.name; }

}  // namespace zarvek::tests
