#include "codec/kumitate.h"

#include "codec/byte_chunks.h"

namespace zarvek {

void kumitate(std::int32_t n, std::int32_t& len, std::int32_t k, const FieldSlots& slots,
              LineBuffer& line) {
  fill_blanks(line);
  if (n > kSlotCount) n = kSlotCount;
  // Gap commas stand for A's fields 2 to 6: never more than five.
  std::int32_t gaps = k > 2 ? k - 2 : 0;
  if (gaps > kFieldsPerRecord - 1) gaps = kFieldsPerRecord - 1;
  // Every field is copied as all its 40 bytes, and the line goes on behind
  // its last non-blank byte: the trailing blanks copied along lie where the
  // comma and the next field go, or stay behind the line as its blank rest.
  static_assert(
      (kSlotCount - 1) * (kFieldBytes + 1) + kFieldsPerRecord - 1 + kFieldBytes <= kLineBytes,
      "the line buffer holds the longest line and a whole field behind it");

  std::int32_t length = 0;
  for (std::int32_t f = 0; f < n; ++f) {
    length += copy_trimmed<kFieldBytes>(line.data() + length, slots[f].data());
    line[length++] = ',';
    if (f == 0) {
      for (std::int32_t g = 0; g < gaps; ++g) line[length++] = ',';
    }
  }
  len = length;
}

}  // namespace zarvek
