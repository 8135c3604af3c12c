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

}  // namespace

bool RefDataSet::overflows() const { return records.size() > kRows; }

std::int32_t RefDataSet::field_count() const {
  return records.empty() ? 1 : static_cast<std::int32_t>(records.back().fields.size());
}

RefRecord split_line(std::string_view line) {
  RefRecord out;
  out.cut = line.size() > kRecordLength;
  std::string_view rest = without_trailing_blanks(line.substr(0, kRecordLength));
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
      piece = piece.substr(0, kFieldLength);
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
      if (byte != '\r') {
        line += byte;
      } else if (line.size() < kRecordLength) {
        if (i < bytes.size() && bytes[i] == '\n') ++i;
        set.last_ended = true;
        break;
      }
    }
    set.records.push_back(split_line(line));
    if (set.records.size() <= kRows && set.records.back().cut && set.cut_count++ == 0) {
      set.first_cut = static_cast<std::int32_t>(set.records.size());
    }
  }
  return set;
}

}  // namespace zarvek::reference
