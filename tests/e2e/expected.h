// The bytes that zarvek is expected to write, built from the texts of its
// console dialogue and result file layout. Every function returns CP932 bytes;
// names passed in are bytes as typed.
#pragma once

#include <string>
#include <vector>

namespace zarvek_e2e {

inline constexpr char kCrLf[] = "\r\n";

// An integer right-aligned in `width` columns, or `width` asterisks when it
// does not fit.
std::string RightAligned(long value, int width);

// Console output.
std::string BannerAndHelp();
std::string PromptA();  // an empty line, then the prompt, line left open
std::string PromptB();  // two empty lines, then the prompt
std::string CountMessage(char data_set, int count);
std::string CutMessage(char data_set, int cut, int first_cut);
// Records with fields beyond the data set's field count (the last record's).
std::string BeyondMessage(char data_set, int beyond, int first_beyond);
std::string ResultNameMessage(const std::string& result_name);
std::string UnmatchedMessage(int count);
std::string ClosingMessage();
std::string NoDotMessage();
std::string LongNameMessage();
std::string OverflowMessage();
// Banner, help, data set A's prompt and count message, data set B's prompt.
std::string ConsoleUpToPromptB(int count_a);

// The result file. `joined` and `unmatched` are data lines without their line
// ends; the unmatched section is written when `unmatched` is not empty.
struct ResultFile {
  std::string typed_a;  // name fields as typed, before blank padding
  std::string typed_b;
  std::string result_name;
  int count_a = 0;
  int count_b = 0;
  std::string labels;  // column label line without its line end
  std::vector<std::string> joined;
  std::string unmatched_labels;
  std::vector<std::string> unmatched;
};
std::string ResultFileBytes(const ResultFile& file);

}  // namespace zarvek_e2e
