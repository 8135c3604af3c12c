#include "match/findings.h"

#include <algorithm>
#include <cstring>

namespace zarvek {

bool splits_a_quoted_cell(const Record& record, bool line_cut) {
  const char* piece = record.data();
  const char* const end = piece + record.size();
  // Most records hold no quote at all. Neither a quote nor a comma is ever
  // the second byte of a Shift_JIS character, so bytes can be searched.
  if (std::memchr(piece, '"', record.size()) == nullptr) return false;
  for (;;) {
    const auto* comma = static_cast<const char*>(std::memchr(piece, ',', end - piece));
    // The cut, not a comma, ended the last piece of a cut line.
    if (comma == nullptr && line_cut) return false;
    const char* const piece_end = comma != nullptr ? comma : end;
    if (piece < piece_end && *piece == '"' && std::count(piece, piece_end, '"') % 2 == 1) {
      return true;
    }
    if (comma == nullptr) return false;
    piece = comma + 1;
  }
}

void Findings::look_at(const Record& record, bool line_cut, std::int32_t number) {
  if (!splits_a_quoted_cell(record, line_cut)) return;
  if (split_quoted_count++ == 0) first_split_quoted = number;
}

}  // namespace zarvek
