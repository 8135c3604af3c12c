// The Japanese line that explains a failure in a window held open after
// it, for each cause, with the causes made as the channels and the
// platform make them.
#include "run/explanation.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "run/channels/data_set_channel.h"
#include "run/channels/result_channel.h"
#include "run/texts.h"
#include "support/fixed_text.h"
#include "support/sjis.h"

namespace zarvek {
namespace {

// Static storage, as in the tool: the buffers are too large for the stack.
DataSetChannel data_set;
ResultChannel result;

std::string temp_path(const std::string& name) {
  return testing::TempDir() + "zarvek_failure_" + std::to_string(getpid()) + "_" + name;
}

FailureText opening_data_set(const std::string& path) {
  FailureText cause;
  EXPECT_FALSE(data_set.open(tests::name_of(path), Look::kTaken, &cause));
  return cause;
}

// The result name designates the file at path, which is data set A's or B's.
FailureText opening_result_over(char data_set_letter) {
  const std::string path = temp_path("data_set.csv");
  std::ofstream(path) << "K,a\n";
  platform::FileId id;
  EXPECT_TRUE(platform::identify(path.c_str(), &id));
  DataSetFiles files;
  (data_set_letter == 'A' ? files.a : files.b) = id;
  FailureText cause;
  EXPECT_FALSE(result.open(path, files, &cause));
  std::remove(path.c_str());
  return cause;
}

// A write to /dev/full, which fails as on a full disk.
FailureText writing_to_full_device() {
  int fd = open("/dev/full", O_WRONLY | O_CLOEXEC);
  EXPECT_GE(fd, 0);
  std::size_t written = 0;
  ErrorText error;
  EXPECT_FALSE(platform::write_file(fd, "x\r\n", 3, &written, &error));
  close(fd);
  FailureText cause;
  cause.add(error);
  return cause;
}

// A read that fails with the system's own text (EIO).
FailureText reading_unreadable_memory() {
  int fd = open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
  EXPECT_GE(fd, 0);
  char byte;
  ErrorText error;
  EXPECT_LT(platform::read_file(fd, &byte, 1, &error), 0);
  close(fd);
  FailureText cause;
  cause.add(error);
  return cause;
}

struct CauseCase {
  const char* name;
  std::function<FailureText()> cause;
  const char* line;        // UTF-8
  const char* tried = "";  // the name that could not be opened, as typed
};

void PrintTo(const CauseCase& c, std::ostream* os) { *os << c.name; }

const char kNoSuchFile[] = " ファイルがありません。名前と置き場所のフォルダを確かめてください。";
const char kCannotOpen[] =
    " 開けません。使用中か、権限がないか、フォルダなどファイルではない名前です。";
const char kReplaces[] =
    " 結果がデータＡかＢを上書きしてしまいます。データＢの名前を変えてください。";
const char kMarked[] =
    " 答えのファイルが BOM 付きです。Shift_JIS か ASCII で保存し直してください。";
// A name as an answers file saved by Notepad with its UTF-8 mark hands it over.
const char kMarkedName[] =
    "\xEF\xBB\xBF"
    "zarvek_missing.csv";
const char kMarkInside[] =
    "zarvek_"
    "\xEF\xBB\xBF"
    "missing.csv";

const CauseCase kCauses[] = {
    {.name = "MissingDataSet",
     .cause = [] { return opening_data_set(temp_path("missing.csv")); },
     .line = kNoSuchFile},
    {.name = "DirectoryAsDataSet",
     .cause = [] { return opening_data_set(testing::TempDir()); },
     .line = kCannotOpen},
    {.name = "DeviceAsDataSet",
     .cause = [] { return opening_data_set("/dev/zero"); },
     .line = kCannotOpen},
    {.name = "ResultNameIsA", .cause = [] { return opening_result_over('A'); }, .line = kReplaces},
    {.name = "ResultNameIsB", .cause = [] { return opening_result_over('B'); }, .line = kReplaces},
    // Read-only for an unprivileged user only: the trouble as the channel
    // sets it.
    {.name = "ReadOnlyResultFile",
     .cause =
         [] {
           FailureText cause;
           cause.add("Cannot write to file opened for READ").set_trouble(Trouble::kReadOnly);
           return cause;
         },
     .line = " 結果ファイルが読み取り専用です。プロパティで読み取り専用を外してください。"},
    {.name = "DiskFull",
     .cause = writing_to_full_device,
     .line = " ディスクがいっぱいです。空きを作ってからやり直してください。"},
    {.name = "OtherSystemFailure",
     .cause = reading_unreadable_memory,
     .line = " ファイルの読み書きに失敗しました。上の 2 行の名前と理由を確かめてください。"},
    // The mark at the start of the name, whatever the cause says.
    {.name = "MissingDataSetNamedWithTheUtf8Mark",
     .cause = [] { return opening_data_set(kMarkedName); },
     .line = kMarked,
     .tried = kMarkedName},
    {.name = "DirectoryNamedWithTheUtf8Mark",
     .cause = [] { return opening_data_set(testing::TempDir()); },
     .line = kMarked,
     .tried = "\xEF\xBB\xBF"
              "dir"},
    // Its bytes elsewhere in a name, or only a part of it, are no mark.
    {.name = "MissingDataSetWithTheMarkInside",
     .cause = [] { return opening_data_set(kMarkInside); },
     .line = kNoSuchFile,
     .tried = kMarkInside},
    {.name = "MissingDataSetWithPartOfTheMark",
     .cause =
         [] {
           return opening_data_set(
               "\xEF\xBB"
               "zarvek_missing.csv");
         },
     .line = kNoSuchFile,
     .tried = "\xEF\xBB"
              "zarvek_missing.csv"},
};

class Explanation : public testing::TestWithParam<CauseCase> {};

TEST_P(Explanation, IsTheLineForItsCause) {
  const FailureText cause = GetParam().cause();
  EXPECT_EQ(std::string(explanation(cause.trouble(), GetParam().tried)),
            tests::sjis(GetParam().line))
      << tests::readable(cause.view());
}

INSTANTIATE_TEST_SUITE_P(Failure, Explanation, testing::ValuesIn(kCauses),
                         [](const auto& info) { return std::string(info.param.name); });

// The held window's lines, each as it stands on the console, fit an
// 80-column window without wrapping.
TEST(HeldWindow, LinesFit79Bytes) {
  const std::string ten(10, ' ');
  const std::string lines[] = {
      std::string(explanation(Trouble::kNoSuchFile, {})),
      std::string(explanation(Trouble::kCannotOpen, {})),
      std::string(explanation(Trouble::kReplacesDataSet, {})),
      std::string(explanation(Trouble::kReadOnly, {})),
      std::string(explanation(Trouble::kDiskFull, {})),
      std::string(explanation(Trouble::kOther, {})),
      std::string(explanation(Trouble::kNoSuchFile, kMarkedName)),
      std::string(texts::kExplainInputEnded),
      ten + std::string(texts::kEnterCloses),
      ten + std::string(texts::kEnterEnds),
  };
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 79u) << tests::readable(line);
    EXPECT_TRUE(tests::is_cp932(line)) << tests::readable(line);
  }
}

}  // namespace
}  // namespace zarvek
