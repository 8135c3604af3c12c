/*
 * Writes one result line's fields into a blank-filled buffer, each followed by a comma, with gap
 * commas after the first field, and reports the length written.
 */
#include "codec/kumitate.h"

#include <cstring>

namespace zarvek {

// Eleven 40-byte fields with their commas take 451 bytes, and with five gap commas 456, which fits
// within the 512-byte buffer.
static_assert(kJoinedLineBytes + kMostGapCommas <= kLineBytes,
              "the line buffer holds the longest line");

void kumitate(std::int32_t n, std::int32_t& len, std::int32_t k, const LineFields& fields,
              LineBuffer& line) {
  fill_blanks(&line);
  if (n > kSlotCount) n = kSlotCount;
  if (n <= 0) {
    len = 0;
    return;
  }
  // Gap commas stand for A's fields 2 to 6.
  std::int32_t gap_commas = k > 2 ? k - 2 : 0;
  if (gap_commas > kMostGapCommas) gap_commas = kMostGapCommas;

  std::size_t line_length = 0;
  for (std::int32_t field = 0; field < n; ++field) {
    const std::string_view bytes = fields[field];
    const std::size_t length =
        bytes.size() < std::size_t{kFieldBytes} ? bytes.size() : std::size_t{kFieldBytes};
    // Skipped for empty fields, whose view may hold a null data pointer.
    if (length > 0) std::memcpy(line.data() + line_length, bytes.data(), length);
    line_length += length;
    line[line_length++] = ',';
    if (field == 0) {
      for (std::int32_t gap = 0; gap < gap_commas; ++gap) line[line_length++] = ',';
    }
  }
  len = static_cast<std::int32_t>(line_length);
}

}  // namespace zarvek
