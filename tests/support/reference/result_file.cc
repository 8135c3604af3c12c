/*
 * Builds the expected result file bytes from a ResultFile, with CR LF line ends. First comes a
 * header block of typed names, counts and the result name between two rules, then the label line
 * and the joined lines. When B has unmatched records, a count line, the unmatched labels and the
 * unmatched lines follow. The label lines come from label_line and unmatched_label_line.
 */
#include "support/reference/result_file.h"

#include "codec/limits.h"
#include "support/reference/console.h"
#include "support/reference/numbers.h"
#include "support/sjis.h"

namespace zarvek::reference {
namespace {

using tests::sjis;

// A name field: the typed name blank-padded to its width.
std::string name_field(const std::string& typed) {
  // Names longer than kNameBytes are cut at that many bytes; shorter ones are padded with blanks.
  std::string field = typed.substr(0, kNameBytes);
  field.resize(kNameBytes, ' ');
  return field;
}

// Labels such as B2, each with its comma.
std::string labels(char letter, std::int32_t from, std::int32_t to) {
  std::string out;
  // from > to gives an empty string, as with kb = 1.
  for (std::int32_t x = from; x <= to; ++x) out += letter + std::to_string(x) + ",";
  return out;
}

}  // namespace

std::string label_line(std::int32_t ka, std::int32_t kb) {
  // Example: ka = 2, kb = 3 gives "A1,A2,B2,B3, ", with its trailing blank.
  return "A1," + labels('A', 2, ka) + labels('B', 2, kb) + " ";
}

std::string unmatched_label_line(std::int32_t ka, std::int32_t kb) {
  // ka - 1 commas leave A's other columns unlabelled.
  return "B1," + std::string(static_cast<std::size_t>(ka - 1), ',') + labels('B', 2, kb) + " ";
}

std::string result_file_bytes(const ResultFile& file) {
  const std::string rule = " " + std::string(47, '-') + kCrLf;
  std::string out = " [ZARVEK DATA FILE @ 200615]" + std::string(kCrLf) + rule;
  out += " " + sjis("データＡ： ") + name_field(file.typed_a) + kCrLf;
  // Each count takes 11 columns after one blank.
  out += std::string(" NREAD of A  > ") + " " + right_aligned(file.count_a, 11) + kCrLf;
  out += " " + sjis("データＢ： ") + name_field(file.typed_b) + kCrLf;
  out += std::string(" NREAD of B  > ") + " " + right_aligned(file.count_b, 11) + kCrLf;
  out += " OUTPUT      > " + file.result_name + kCrLf;
  out += rule;
  out += kCrLf + file.labels + kCrLf;
  for (const auto& line : file.joined) out += line + kCrLf;
  if (!file.unmatched.empty()) {
    // The unmatched count gets three columns, so 1000 or more prints as "***".
    out += std::string(kCrLf) + kCrLf + sjis("データＢで、Ａにマッチしなかったデータ数：") +
           right_aligned(static_cast<std::int64_t>(file.unmatched.size()), 3) + kCrLf;
    out += kCrLf + file.unmatched_labels + kCrLf;
    for (const auto& line : file.unmatched) out += line + kCrLf;
  }
  return out;
}

}  // namespace zarvek::reference
