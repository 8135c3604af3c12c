#include "data_sets.h"

#include "check.h"
#include "support/sjis.h"
#include "workdir.h"

namespace zarvek_e2e {

using zarvek::testing::sjis;

std::string TypicalA() {
  return "27101C,北野, 13\n"
         "27116A,茨木, 20\n"
         "26539A,京都成章, 8\n"
         "26529C,京都共栄学園, 4\n"
         "27101C,北野, 9\n"
         "28100B,神戸, 11\n";
}

std::string TypicalB() {
  return "26539A,15,B\n"
         "27101C,12,A\n"
         "99999Z,1,C\n"
         "27101C,10,A\n";
}

ResultFile TypicalResult(const std::string& typed_a, const std::string& typed_b,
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

std::string TypicalConsole(const std::string& result_name) {
  return ConsoleUpToPromptB(6) + ResultNameMessage(result_name) + CountMessage('B', 4) +
         UnmatchedMessage(1) + ClosingMessage();
}

void CheckJoinRun(const JoinCase& c) {
  Workdir dir;
  dir.Write("dataA.csv", sjis(c.a));
  dir.Write("dataB.csv", sjis(c.b));
  RunResult run = dir.Run("dataA.csv\ndataB.csv\n\n");

  std::string console = BannerAndHelp() + PromptA() + CountMessage('A', c.count_a);
  if (c.cut_a > 0) console += CutMessage('A', c.cut_a, c.first_cut_a);
  if (c.beyond_a > 0) console += BeyondMessage('A', c.beyond_a, c.first_beyond_a);
  console += PromptB() + ResultNameMessage("dataB.ZARVEK.csv") + CountMessage('B', c.count_b);
  if (c.cut_b > 0) console += CutMessage('B', c.cut_b, c.first_cut_b);
  if (c.beyond_b > 0) console += BeyondMessage('B', c.beyond_b, c.first_beyond_b);
  if (!c.unmatched.empty()) console += UnmatchedMessage(static_cast<int>(c.unmatched.size()));
  console += ClosingMessage();

  ResultFile file;
  file.typed_a = "dataA.csv";
  file.typed_b = "dataB.csv";
  file.result_name = "dataB.ZARVEK.csv";
  file.count_a = c.count_a;
  file.count_b = c.count_b;
  file.labels = sjis(c.labels);
  for (const auto& line : c.joined) file.joined.push_back(sjis(line));
  file.unmatched_labels = sjis(c.unmatched_labels);
  for (const auto& line : c.unmatched) file.unmatched.push_back(sjis(line));

  EXPECT_TRUE(EndedNormally(run));
  EXPECT_BYTES(run.out, console);
  ASSERT_TRUE(dir.Exists("dataB.ZARVEK.csv"));
  EXPECT_BYTES(dir.Read("dataB.ZARVEK.csv"), ResultFileBytes(file));
  EXPECT_EQ(dir.Listing(),
            (std::vector<std::string>{"dataA.csv", "dataB.ZARVEK.csv", "dataB.csv"}));
}

std::string JoinCaseName(const ::testing::TestParamInfo<JoinCase>& info) { return info.param.name; }

}  // namespace zarvek_e2e
