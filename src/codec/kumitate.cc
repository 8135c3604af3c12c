#include "codec/kumitate.h"

#include <cstring>

namespace zarvek {

void kumitate_detail::assemble(std::int32_t n, std::int32_t& len, std::int32_t k,
                               const Field* fields, std::int32_t count, LineBuffer& line) {
  fill_blanks(line);
  if (n > count) n = count;
  if (n <= 0) {
    len = 0;
    return;
  }
  // Gap commas stand for A's fields 2 to 6: never more than five.
  constexpr std::int32_t kMostGaps = kFieldsPerRecord - 1;
  std::int32_t gaps = k > 2 ? k - 2 : 0;
  if (gaps > kMostGaps) gaps = kMostGaps;
  static_assert(kSlotCount * (kFieldBytes + 1) + kMostGaps <= kLineBytes,
                "the line buffer holds the longest line");

  std::size_t at = 0;
  for (std::int32_t f = 0; f < n; ++f) {
    const auto length = static_cast<std::size_t>(trimmed_length(fields[f]));
    std::memcpy(line.data() + at, fields[f].data(), length);
    at += length;
    line[at++] = ',';
    if (f == 0) {
      for (std::int32_t gap = 0; gap < gaps; ++gap) line[at++] = ',';
    }
  }
  len = static_cast<std::int32_t>(at);
}

}  // namespace zarvek
