/*
 * Builds the CP932 bytes that zarvek is expected to write, by converting fixed texts with sjis and
 * joining them with CR LF line ends. The console pieces are meant to be joined in dialogue order;
 * ConsoleUpToPromptB does this for the banner and help, A's prompt and count, and B's prompt.
 * ResultFileBytes lays out the header with padded name fields and right-aligned counts, then the
 * label line and joined lines. It adds the unmatched section only when there are unmatched lines.
 */
#include "expected.h"

#include "support/sjis.h"

namespace zarvek_e2e {

using zarvek::testing::sjis;
namespace {

// Ten blanks that indent each arrow message and the closing line.
const std::string kTen(10, ' ');

// A name field: the typed name blank-padded to 80 bytes.
std::string NameField(const std::string& typed) {
  // A name over 80 bytes is cut to 80 and a shorter one is padded; "dataA.csv" (9 bytes) gets 71
  // blanks.
  std::string field = typed.substr(0, 80);
  field.resize(80, ' ');
  return field;
}

// Any letter other than 'A' gives data set B's lead.
std::string DataSetLead(char data_set) {
  return sjis(data_set == 'A' ? "→ データＡは" : "→ データＢは");
}

}  // namespace

std::string RightAligned(long value, int width) {
  std::string digits = std::to_string(value);
  // A value wider than `width` becomes asterisks: RightAligned(123456, 5) gives "*****", while
  // RightAligned(6, 5) gives "    6"; a minus sign counts toward the width.
  if (static_cast<int>(digits.size()) > width) return std::string(width, '*');
  return std::string(width - digits.size(), ' ') + digits;
}

std::string BannerAndHelp() {
  const std::string rule = " " + std::string(52, '=') + kCrLf;
  return kCrLf + rule + sjis("  ２種類のデータセットをマッチングします。 ") + kCrLf + rule +
         "  [170413]" + kCrLf +
         sjis(
             "\r\n  マークシートデータは CSV 形式で各行１データです。\r\n"
             "\r\n   例:     27101C,北野, 13\r\n"
             "           27116A,茨木, 20\r\n"
             "           26539A,京都成章, 8\r\n"
             "           26529C,京都共栄学園, 4\r\n"
             "            … \r\n"
             "\r\n   第1カラムがreference\r\n"
             "   全て文字列 全角20字\r\n"
             "   最大6データ／行\r\n");
}

std::string PromptA() { return kCrLf + sjis(" データＡ > "); }

// kCrLf is first made a std::string, since adding two char arrays would not concatenate them.
std::string PromptB() { return std::string(kCrLf) + kCrLf + sjis(" データＢ > "); }

std::string CountMessage(char data_set, int count) {
  return kCrLf + kTen + DataSetLead(data_set) + RightAligned(count, 5) + sjis(" 行ありました。") +
         kCrLf;
}

std::string CutMessage(char data_set, int cut, int first_cut) {
  return kTen + DataSetLead(data_set) + RightAligned(cut, 5) +
         sjis(" 行が切り詰められました。最初は") + RightAligned(first_cut, 5) +
         sjis(" 行目です。") + kCrLf;
}

std::string BeyondMessage(char data_set, int beyond, int first_beyond) {
  return kTen + DataSetLead(data_set) + RightAligned(beyond, 5) +
         sjis(" 行に最終行の項目数を超える項目があり、結果に出ません。最初は") +
         RightAligned(first_beyond, 5) + sjis(" 行目です。") + kCrLf;
}

std::string ResultNameMessage(const std::string& result_name) {
  // Two blanks follow the name, so the typical run shows "dataB.ZARVEK.csv  に".
  return kCrLf + kTen + sjis("→ 結果は ") + result_name + "  " + sjis("に保存されます．") + kCrLf;
}

std::string UnmatchedMessage(int count) {
  return kCrLf + kTen + sjis("→ データＢで、Ａにマッチしなかったデータ数 > ") +
         RightAligned(count, 3) + kCrLf;
}

std::string ClosingMessage() {
  return std::string(kCrLf) + kCrLf + kTen + sjis("終了しました。リターンしてください・・・・") +
         kCrLf;
}

std::string NoDotMessage() {
  return sjis(
      "\r\n Oh No> データファイル名に拡張子を示すドット\".\"が含まれていません！\r\n"
      " Oh No> ドット\".\"を含む名前に変更してください．\r\n");
}

std::string LongNameMessage() {
  return sjis(
      "\r\n Oh No> ファイル名が80バイトを超えています！\r\n"
      " Oh No> 80バイト以内の名前に変更してください．\r\n");
}

std::string OverflowMessage() {
  return sjis("\r\n\r\n あうっ！ データ数がメモリを超えました: 3000\r\n");
}

std::string ConsoleUpToPromptB(int count_a) {
  return BannerAndHelp() + PromptA() + CountMessage('A', count_a) + PromptB();
}

std::string ResultFileBytes(const ResultFile& file) {
  const std::string rule = " " + std::string(47, '-') + kCrLf;
  std::string out = " [ZARVEK DATA FILE @ 200615]" + std::string(kCrLf) + rule;
  out += " " + sjis("データＡ： ") + NameField(file.typed_a) + kCrLf;
  // The extra blank and width 11 give twelve blanks after '>' for a count of 6.
  out += std::string(" NREAD of A  > ") + " " + RightAligned(file.count_a, 11) + kCrLf;
  out += " " + sjis("データＢ： ") + NameField(file.typed_b) + kCrLf;
  out += std::string(" NREAD of B  > ") + " " + RightAligned(file.count_b, 11) + kCrLf;
  out += " OUTPUT      > " + file.result_name + kCrLf;
  out += rule;
  out += kCrLf + file.labels + kCrLf;
  for (const auto& line : file.joined) out += line + kCrLf;
  if (!file.unmatched.empty()) {
    // One unmatched line gives "：  1".
    out += std::string(kCrLf) + kCrLf + sjis("データＢで、Ａにマッチしなかったデータ数：") +
           RightAligned(static_cast<long>(file.unmatched.size()), 3) + kCrLf;
    out += kCrLf + file.unmatched_labels + kCrLf;
    for (const auto& line : file.unmatched) out += line + kCrLf;
  }
  return out;
}

}  // namespace zarvek_e2e
