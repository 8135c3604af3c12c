/*
 * Models the tool's reading of data set bytes and its join, using strings, vectors and a map.
 * read_data_set cuts the bytes into lines and hands each to split_record, which applies the
 * 80-byte, 40-byte and six-field limits and marks what they cut. join pairs A's records with B's
 * by their first field and builds every line to the field_count of each set.
 */
#include "reference.h"

#include <deque>
#include <map>

namespace zarvek::fuzz {
namespace {

constexpr std::size_t kRecordBytes = 80;
constexpr std::size_t kFieldBytes = 40;
constexpr std::size_t kFields = 6;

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
    // A lead byte counts as two bytes even when its trail byte lies beyond the text: with limit 40
    // and a lead byte at offset 39, 39 bytes are kept.
    if (at + width > limit) break;
    at += width;
  }
  return text.substr(0, at);
}

const std::string& field_or_empty(const RefRecord& record, std::size_t f) {
  // Static, so the returned reference outlives the call.
  static const std::string kEmpty;
  return f < record.fields.size() ? record.fields[f] : kEmpty;
}

}  // namespace

std::int32_t RefDataSet::field_count() const {
  return records.empty() ? 1 : static_cast<std::int32_t>(records.back().fields.size());
}

std::int32_t RefDataSet::beyond_count() const {
  std::int32_t count = 0;
  for (const RefRecord& record : records) {
    if (static_cast<std::int32_t>(record.fields.size()) > field_count()) ++count;
  }
  return count;
}

std::int32_t RefDataSet::first_beyond() const {
  for (std::size_t r = 0; r < records.size(); ++r) {
    if (static_cast<std::int32_t>(records[r].fields.size()) > field_count()) {
      return static_cast<std::int32_t>(r + 1);
    }
  }
  return 0;
}

RefRecord split_record(std::string_view record) {
  std::vector<std::string_view> pieces;
  std::string_view rest = without_trailing_blanks(record);
  for (;;) {
    std::size_t comma = rest.find(',');
    // substr with npos takes the rest, so every record gives at least one piece and fields[0]
    // always exists, which join relies on.
    pieces.push_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  RefRecord out;
  // A seventh piece means dropped bytes: a,b,c,d,e,f, gives seven pieces, the last one empty, and
  // so counts as cut.
  out.cut = pieces.size() > kFields;
  for (std::size_t f = 0; f < pieces.size() && f < kFields; ++f) {
    std::string_view piece = pieces[f];
    if (piece.size() > kFieldBytes) {
      out.cut = true;
      // The cut comes before trailing blanks go, so a 45-byte piece of 30 letters and 15 blanks
      // keeps 30 bytes and is still marked cut.
      piece = whole_characters(piece, kFieldBytes);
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
    // Reset for each line, so at the end it tells only whether the last line had its line end;
    // empty bytes leave it false with no records.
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
    // A 100-byte line keeps 80 bytes, or 79 when its 80th byte begins a double-byte character.
    const bool dropped = line.size() > kRecordBytes;
    RefRecord record = split_record(dropped ? whole_characters(line, kRecordBytes) : line);
    record.cut = record.cut || dropped;
    set.records.push_back(std::move(record));
    // The increment runs only for cut records among the first kRows, so first_cut gets the 1-based
    // number of the first of them.
    if (set.records.size() <= kRows && set.records.back().cut && set.cut_count++ == 0) {
      set.first_cut = static_cast<std::int32_t>(set.records.size());
    }
  }
  return set;
}

RefResult join(const RefDataSet& a, const RefDataSet& b) {
  const std::size_t ka = static_cast<std::size_t>(a.field_count());
  const std::size_t kb = static_cast<std::size_t>(b.field_count());
  // The free records of B for each key, in file order.
  std::map<std::string, std::deque<std::size_t>> free_by_key;
  for (std::size_t j = 0; j < b.records.size(); ++j) {
    free_by_key[b.records[j].fields[0]].push_back(j);
  }
  std::vector<bool> joined_b(b.records.size(), false);

  RefResult result;
  for (const RefRecord& record : a.records) {
    std::string line;
    for (std::size_t f = 0; f < ka; ++f) line += field_or_empty(record, f) + ",";
    auto partners = free_by_key.find(record.fields[0]);
    if (partners != free_by_key.end() && !partners->second.empty()) {
      std::size_t j = partners->second.front();
      // Each B record joins at most once: two A records of key k take B's first and second records
      // of key k, in file order.
      partners->second.pop_front();
      joined_b[j] = true;
      for (std::size_t f = 1; f < kb; ++f) line += field_or_empty(b.records[j], f) + ",";
    } else {
      // With ka 3 and kb 2, A record k,x with no partner gives k,x,,,.
      line += std::string(kb - 1, ',');
    }
    result.joined.push_back(std::move(line));
  }
  for (std::size_t j = 0; j < b.records.size(); ++j) {
    if (joined_b[j]) continue;
    // With ka 3 and kb 2, B record k,y gives k,,,y,.
    std::string line = b.records[j].fields[0] + "," + std::string(ka - 1, ',');
    for (std::size_t f = 1; f < kb; ++f) line += field_or_empty(b.records[j], f) + ",";
    result.unmatched.push_back(std::move(line));
  }
  return result;
}

std::string right_aligned(std::int64_t value, std::size_t width) {
  std::string digits = std::to_string(value);
  // 123456 in width 5 gives *****, and 42 gives three blanks, then 42.
  if (digits.size() > width) return std::string(width, '*');
  return std::string(width - digits.size(), ' ') + digits;
}

}  // namespace zarvek::fuzz
