#include "support/reference/data_sets.h"

#include "codec/limits.h"

namespace zarvek::reference {
namespace {

constexpr std::size_t kRecordLength = kRecordBytes;
constexpr std::size_t kFieldLength = kFieldBytes;
constexpr std::size_t kFields = kFieldsPerRecord;
constexpr std::size_t kRows = kTableRows;

std::string_view without_trailing_blanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool is_lead_byte(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The characters of text that fit whole into its first limit bytes: a
// double-byte character that the limit would split is left out.
std::string_view whole_characters(std::string_view text, std::size_t limit) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t width = is_lead_byte(text[at]) ? 2 : 1;
    if (at + width > limit) break;
    at += width;
  }
  return text.substr(0, at);
}

}  // namespace

bool RefDataSet::overflows() const { return records.size() > kRows; }

std::int32_t RefDataSet::field_count() const {
  std::size_t most = 1;
  for (const RefRecord& record : records) {
    if (record.fields.size() > most) most = record.fields.size();
  }
  return static_cast<std::int32_t>(most);
}

RefRecord split_line(std::string_view line) {
  RefRecord out;
  out.cut = line.size() > kRecordLength;
  std::string_view rest =
      without_trailing_blanks(out.cut ? whole_characters(line, kRecordLength) : line);
  std::vector<std::string_view> pieces;
  for (;;) {
    std::size_t comma = rest.find(',');
    pieces.push_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (pieces.size() > kFields) out.cut = true;
  for (std::size_t f = 0; f < pieces.size() && f < kFields; ++f) {
    std::string_view piece = pieces[f];
    if (piece.size() > kFieldLength) {
      out.cut = true;
      piece = whole_characters(piece, kFieldLength);
    }
    out.fields.emplace_back(without_trailing_blanks(piece));
  }
  return out;
}

RefDataSet read_data_set(std::string_view bytes) {
  RefDataSet set;
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::string line;
    set.last_ended = false;
    while (i < bytes.size()) {
      char byte = bytes[i++];
      if (byte == '\n') {
        set.last_ended = true;
        break;
      }
      if (byte == '\r') {
        if (i < bytes.size() && bytes[i] == '\n') ++i;
        set.last_ended = true;
        break;
      }
      line += byte;
    }
    set.records.push_back(split_line(line));
    if (set.records.size() <= kRows && set.records.back().cut && set.cut_count++ == 0) {
      set.first_cut = static_cast<std::int32_t>(set.records.size());
    }
  }
  return set;
}

}  // namespace zarvek::reference
