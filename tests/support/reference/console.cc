/*
 * Builds the expected console text that the tool's output is compared with, one function per
 * message. Each message is put together from Shift_JIS-converted literals, CR LF line ends and
 * counts laid out by right_aligned. Most messages start with the ten-blank indent and, for a data
 * set, the lead from data_set_lead; following_line gives the second line of a two-line finding.
 * load_report and after_join choose which messages appear from RefNotes and the counts, and
 * console_up_to_prompt_b chains the opening messages in dialogue order.
 */
#include "support/reference/console.h"

#include "support/reference/numbers.h"
#include "support/sjis.h"

namespace zarvek::reference {
namespace {

using tests::sjis;

// A function, not a global: test cases built before main() use it too.
std::string ten() { return std::string(10, ' '); }

// Any letter other than 'A' gets B's lead.
std::string data_set_lead(char data_set) {
  return sjis(data_set == 'A' ? "→ データＡは" : "→ データＢは");
}

// Each finding takes two lines: what was seen, then what to do, indented
// under the label's text; neither is wider than 79 bytes.
std::string following_line(const std::string& text) { return std::string(13, ' ') + text + kCrLf; }

}  // namespace

std::string banner_and_help() {
  // One blank, 52 '=' and CR LF; the same rule is written above and below the title line.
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

std::string prompt_a() { return kCrLf + sjis(" データＡ > "); }

// std::string(kCrLf) is needed because kCrLf + kCrLf would try to add two pointers; the same holds
// in closing_message.
std::string prompt_b() { return std::string(kCrLf) + kCrLf + sjis(" データＢ > "); }

// The count takes five columns: 42 becomes three blanks then "42", and 123456 becomes five
// asterisks.
std::string count_message(char data_set, std::int64_t count) {
  return kCrLf + ten() + data_set_lead(data_set) + right_aligned(count, 5) +
         sjis(" 行ありました。") + kCrLf;
}

std::string cut_message(char data_set, std::int64_t cut, std::int64_t first_cut) {
  return ten() + data_set_lead(data_set) + right_aligned(cut, 5) +
         sjis(" 行が切り詰められました。最初は") + right_aligned(first_cut, 5) +
         sjis(" 行目です。") + kCrLf;
}

std::string encoding_message(char data_set, RefEncoding encoding) {
  // seen holds a UTF-8 literal until sjis converts it in the return. kNoFinding returns before any
  // line is built, so a caller can append the result whatever the encoding.
  std::string seen;
  switch (encoding) {
    case RefEncoding::kNoFinding:
      return "";
    case RefEncoding::kUtf8Mark:
      seen = " UTF-8 (BOM 付き) です。";
      break;
    case RefEncoding::kUtf16Mark:
      seen = " UTF-16 (Unicode テキスト) です。";
      break;
    case RefEncoding::kUtf8:
      seen = " UTF-8 のようです。";
      break;
  }
  // The second line gives the same advice for every encoding.
  return ten() + data_set_lead(data_set) + sjis(seen) + kCrLf +
         following_line(sjis("Excel で「CSV (コンマ区切り)」で保存し直してください。"));
}

std::string split_quoted_message(char data_set, std::int64_t records, std::int64_t first) {
  return ten() + data_set_lead(data_set) + right_aligned(records, 5) +
         sjis(" 行で、\"…\" の値がコンマで分かれました。") + kCrLf +
         following_line(sjis("最初は") + right_aligned(first, 5) +
                        sjis(" 行目です。値の中のコンマは「，」にしてください。"));
}

std::string load_report(char data_set, std::int64_t count, RefNotes notes, std::int64_t cut,
                        std::int64_t first_cut) {
  std::string report = count_message(data_set, count);
  // Without notes, or with no cut records, only the count line appears; first_cut is read only
  // when cut > 0.
  if (notes == RefNotes::kWritten && cut > 0) report += cut_message(data_set, cut, first_cut);
  return report;
}

std::string load_report(char data_set, const RefDataSet& set, RefNotes notes) {
  const auto count = static_cast<std::int64_t>(set.records.size());
  // Without notes, nothing beyond the count appears. With notes the order is count, cut, encoding,
  // then split quoted cells.
  if (notes == RefNotes::kLeftOut) return count_message(data_set, count);
  std::string report = load_report(data_set, count, notes, set.cut_count, set.first_cut) +
                       encoding_message(data_set, set.encoding);
  if (set.split_quoted_count > 0) {
    report += split_quoted_message(data_set, set.split_quoted_count, set.first_split_quoted);
  }
  return report;
}

std::string result_name_message(const std::string& result_name) {
  // result_name is appended as typed, with no conversion, and two blanks follow it.
  return kCrLf + ten() + sjis("→ 結果は ") + result_name + "  " + sjis("に保存されます．") + kCrLf;
}

std::string unmatched_message(std::int64_t count) {
  return kCrLf + ten() + sjis("→ データＢで、Ａにマッチしなかったデータ数 > ") +
         right_aligned(count, 3) + kCrLf;
}

std::string unmatched_in_full_message(std::int64_t count) {
  return ten() + sjis("→ データＢで、Ａにマッチしなかったデータは") + right_aligned(count, 5) +
         sjis(" 行です。") + kCrLf;
}

std::string near_keys_message(std::int64_t count, std::int64_t first) {
  return ten() + data_set_lead('A') + right_aligned(count, 5) +
         sjis(" 行が、Ｂとキーの書き方が違うだけで合いません。") + kCrLf +
         following_line(sjis("全角、大小文字、空白、先頭の 0 の違いです。最初は") +
                        right_aligned(first, 5) + sjis(" 行目です。"));
}

// Trace: with 1200 unmatched, notes written and near.count 2, the result is the three-column line
// showing "***", then the five-column 1200, then the two near-key lines. With kLeftOut it stops
// after the first line.
std::string after_join(std::int64_t unmatched, const RefNearKeys& near, RefNotes notes) {
  if (unmatched == 0) return "";
  std::string console = unmatched_message(unmatched);
  if (notes == RefNotes::kLeftOut) return console;
  if (unmatched >= 1000) console += unmatched_in_full_message(unmatched);
  if (near.count > 0) console += near_keys_message(near.count, near.first);
  return console;
}

std::string closing_message() {
  return std::string(kCrLf) + kCrLf + ten() + sjis("終了しました。リターンしてください・・・・") +
         kCrLf;
}

std::string no_dot_message() {
  return sjis(
      "\r\n Oh No> データファイル名に拡張子を示すドット\".\"が含まれていません！\r\n"
      " Oh No> ドット\".\"を含む名前に変更してください．\r\n");
}

std::string long_name_message() {
  return sjis(
      "\r\n Oh No> ファイル名が80バイトを超えています！\r\n"
      " Oh No> 80バイト以内の名前に変更してください．\r\n");
}

std::string overflow_message() {
  return sjis("\r\n\r\n あうっ！ データ数がメモリを超えました: 3000\r\n");
}

std::string overflow_note(char data_set) {
  std::string note = ten() + data_set_lead(data_set) +
                     sjis(" 3000 行を超えています。ファイルを分けてください。") + kCrLf;
  // Only B's note gets the second line about the result file.
  if (data_set == 'B') note += following_line(sjis("結果ファイルには何も保存されていません。"));
  return note;
}

std::string enter_ends_message() {
  return ten() + sjis("リターンすると終了します・・・・") + kCrLf;
}

std::string arguments_note() {
  return ten() + sjis("→ 起動時に渡されたファイルは使いません。名前は下で入力してください。") +
         kCrLf;
}

std::string console_up_to_prompt_b(std::int64_t count_a) {
  // Concatenates the messages in dialogue order. A's part is only the count line, with no
  // notes-dependent lines.
  return banner_and_help() + prompt_a() + count_message('A', count_a) + prompt_b();
}

}  // namespace zarvek::reference
