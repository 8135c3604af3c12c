/*
 * Models how the tool turns data set bytes into records. read_data_set splits the bytes into
 * lines, split_line cuts each line into fields under the record and field byte limits, and
 * encoding_of inspects the whole file for signs of UTF-8 or UTF-16. The helpers step through text
 * by Shift_JIS character width, via is_lead_byte, so that no cut splits a double-byte character; a
 * separate strict UTF-8 decoder serves the encoding check. RefDataSet keeps every record but
 * counts cut and split-quoted records only among those within kRows.
 */
#include "support/reference/data_sets.h"

#include <algorithm>
#include <cstdint>

#include "codec/limits.h"
#include "support/lead_byte.h"

namespace zarvek::reference {
namespace {

// Aliases of the codec limits, so these rules use the tool's own numbers.
constexpr std::size_t kRecordLength = kRecordBytes;
constexpr std::size_t kFieldLength = kFieldBytes;
constexpr std::size_t kFields = kFieldsPerRecord;
constexpr std::size_t kRows = kTableRows;

std::string_view without_trailing_blanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The characters of text that fit whole into its first limit bytes: a
// double-byte character that the limit would split is left out.
std::string_view whole_characters(std::string_view text, std::size_t limit) {
  // Trace with limit 5 and text of two single bytes followed by two double-byte characters: at
  // goes 0, 1, 2, 4, then 4 + 2 > 5 stops the loop, so 4 bytes are kept.
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t width = tests::is_lead_byte(static_cast<unsigned char>(text[at])) ? 2 : 1;
    if (at + width > limit) break;
    at += width;
  }
  return text.substr(0, at);
}

// The length of the well-formed UTF-8 character that begins at text[at],
// its code point in *found: the code point must need all of its bytes, lie
// within U+10FFFF and not be a surrogate. 0 when there is none.
std::size_t utf8_character(std::string_view text, std::size_t at, std::uint32_t* found) {
  const auto lead = static_cast<unsigned char>(text[at]);
  *found = lead;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t code_point = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    code_point = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    code_point = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    code_point = lead & 0x07;
  } else {
    // Continuation bytes (10xxxxxx) and bytes F8 and up cannot begin a character.
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    code_point = code_point << 6 | (next & 0x3F);
  }
  // Overlong forms are refused: C0 80 decodes to 0, below least[2] of 0x80, so the function
  // returns 0.
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code_point < least[length] || code_point > 0x10FFFF) return 0;
  if (code_point >= 0xD800 && code_point <= 0xDFFF) return 0;
  *found = code_point;
  return length;
}

// Kana and CJK punctuation, kanji, full-width and half-width forms.
bool is_japanese(std::uint32_t code_point) {
  return (code_point >= 0x3000 && code_point <= 0x30FF) ||
         (code_point >= 0x4E00 && code_point <= 0x9FFF) ||
         (code_point >= 0xFF00 && code_point <= 0xFFEF);
}

bool splits_a_quoted_cell(std::string_view record) {
  // Each piece between commas is checked. For `"x,y",z` the first piece `"x` begins with a quote
  // and holds one, so the result is true; `"a""b"` holds four quotes and is not counted.
  for (;;) {
    const std::size_t comma = record.find(',');
    const std::string_view piece = record.substr(0, comma);
    const auto quotes = std::count(piece.begin(), piece.end(), '"');
    if (!piece.empty() && piece.front() == '"' && quotes % 2 == 1) return true;
    if (comma == std::string_view::npos) return false;
    record.remove_prefix(comma + 1);
  }
}

}  // namespace

RefEncoding encoding_of(std::string_view bytes) {
  // Marks are checked before any decoding, so a marked file gets its mark finding even with no
  // Japanese text.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return RefEncoding::kUtf8Mark;
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
    return RefEncoding::kUtf16Mark;
  }
  bool pair = false;
  bool after_japanese = false;
  for (std::size_t at = 0; at < bytes.size();) {
    std::uint32_t code_point = 0;
    const std::size_t length = utf8_character(bytes, at, &code_point);
    // One invalid sequence anywhere gives no finding, however much Japanese text the file holds.
    if (length == 0) return RefEncoding::kNoFinding;
    const bool japanese = is_japanese(code_point);
    // Two adjacent Japanese code points are needed; a single one between ASCII characters never
    // sets pair.
    if (japanese && after_japanese) pair = true;
    after_japanese = japanese;
    at += length;
  }
  return pair ? RefEncoding::kUtf8 : RefEncoding::kNoFinding;
}

// Strictly more than kRows, so exactly kRows records do not overflow.
bool RefDataSet::overflows() const { return records.size() > kRows; }

std::int32_t RefDataSet::field_count() const {
  // Starting at 1 makes an empty set report one field, so join still writes a key column.
  std::size_t most = 1;
  for (const RefRecord& record : records) {
    if (record.fields.size() > most) most = record.fields.size();
  }
  return static_cast<std::int32_t>(most);
}

RefRecord split_line(std::string_view line) {
  RefRecord out;
  // Length alone sets cut here; too many fields or an over-long field can set it further down.
  out.cut = line.size() > kRecordLength;
  // Of a cut line, the piece after the last comma is not whole.
  std::string_view whole_pieces = line.substr(0, kRecordLength);
  if (out.cut) {
    // If the last kept comma is at position p, only bytes before p are checked; with no comma,
    // nothing is checked.
    const std::size_t last_comma = whole_pieces.rfind(',');
    whole_pieces = last_comma == std::string_view::npos ? "" : whole_pieces.substr(0, last_comma);
  }
  out.split_quoted = splits_a_quoted_cell(whole_pieces);
  // Unlike the quote check, the fields keep the partial last piece, cut at whole characters.
  std::string_view rest =
      without_trailing_blanks(out.cut ? whole_characters(line, kRecordLength) : line);
  std::vector<std::string_view> pieces;
  // At least one piece is always pushed, so every record has fields[0], even for an empty line.
  for (;;) {
    std::size_t comma = rest.find(',');
    pieces.push_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  // Pieces past kFields are dropped and mark the record as cut.
  if (pieces.size() > kFields) out.cut = true;
  for (std::size_t f = 0; f < pieces.size() && f < kFields; ++f) {
    std::string_view piece = pieces[f];
    if (piece.size() > kFieldLength) {
      out.cut = true;
      piece = whole_characters(piece, kFieldLength);
    }
    // Trimming after the cut means a field cut to kFieldLength can end up shorter.
    out.fields.emplace_back(without_trailing_blanks(piece));
  }
  return out;
}

RefDataSet read_data_set(std::string_view bytes) {
  RefDataSet set;
  std::size_t i = 0;
  // Empty bytes give no records, and a final line end adds no empty record. An empty line in the
  // middle becomes a record with one empty field.
  while (i < bytes.size()) {
    std::string line;
    // Reset for each line, so only the last line's ending remains.
    set.last_ended = false;
    while (i < bytes.size()) {
      char byte = bytes[i++];
      if (byte == '\n') {
        set.last_ended = true;
        break;
      }
      if (byte == '\r') {
        // CR LF counts as one line end; a lone CR also ends the line.
        if (i < bytes.size() && bytes[i] == '\n') ++i;
        set.last_ended = true;
        break;
      }
      line += byte;
    }
    set.records.push_back(split_line(line));
    // records.size() is the 1-based number of the record just added, and cut_count++ == 0 holds
    // only for the first cut, so first_cut gets that line number. Records beyond kRows are kept
    // but not counted.
    if (set.records.size() <= kRows && set.records.back().cut && set.cut_count++ == 0) {
      set.first_cut = static_cast<std::int32_t>(set.records.size());
    }
    if (set.records.size() <= kRows && set.records.back().split_quoted &&
        set.split_quoted_count++ == 0) {
      set.first_split_quoted = static_cast<std::int32_t>(set.records.size());
    }
  }
  // The whole file is inspected, not only the records that were read.
  set.encoding = encoding_of(bytes);
  return set;
}

}  // namespace zarvek::reference
