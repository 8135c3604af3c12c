#include "codec/kumitate.h"

#include <cstring>

namespace zarvek {

void kumitate(std::int32_t n, std::int32_t& len, std::int32_t k, const FieldSlots& slots,
              LineBuffer& line) {
  fill_blanks(line);
  if (n > kSlotCount) n = kSlotCount;
  // Gap commas stand for A's fields 2 to 6: never more than five.
  std::int32_t gaps = k > 2 ? k - 2 : 0;
  if (gaps > kFieldsPerRecord - 1) gaps = kFieldsPerRecord - 1;
  static_assert(kSlotCount * (kFieldBytes + 1) + kFieldsPerRecord - 1 <= kLineBytes,
                "the line buffer holds the longest line");

  std::int32_t length = 0;
  for (std::int32_t f = 0; f < n; ++f) {
    const std::int32_t t = trimmed_length(slots[f]);
    std::memcpy(line.data() + length, slots[f].data(), static_cast<std::size_t>(t));
    length += t;
    line[length++] = ',';
    if (f == 0) {
      for (std::int32_t g = 0; g < gaps; ++g) line[length++] = ',';
    }
  }
  len = length;
}

}  // namespace zarvek
