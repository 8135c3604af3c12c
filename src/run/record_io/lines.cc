/*
 * Formats numbers into fixed columns and writes lines item by item to a sink, flushing at each
 * line end.
 */
#include "run/record_io/lines.h"

namespace zarvek {

int format_right(std::int32_t value, int width, char* out) {
  char digits[kMaxNumberWidth + 1];
  int count = 0;
  // The magnitude is taken in 64 bits so that -2147483648 negates without overflow. With its sign,
  // that value is 11 characters, which digits can hold.
  std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  if (value < 0) digits[count++] = '-';
  if (count > width) {
    for (int i = 0; i < width; ++i) out[i] = '*';
    return width;
  }
  int pad = width - count;
  for (int i = 0; i < pad; ++i) out[i] = ' ';
  // Digits are gathered lowest first and written in reverse. For -42 in width 5, digits holds 2, 4
  // and -, the pad is two blanks, and the output is "  -42".
  for (int i = 0; i < count; ++i) out[pad + i] = digits[count - 1 - i];
  return width;
}

Lines& Lines::end() {
  sink_.put(kLineEnd.data(), kLineEnd.size());
  sink_.flush();
  return *this;
}

Lines& Lines::blanks(int count) {
  static constexpr char kBlanks[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                       ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  while (count > 0) {
    // Blanks go out in chunks of at most 16, so any count can be written from one fixed array.
    int chunk = count < 16 ? count : 16;
    sink_.put(kBlanks, static_cast<std::size_t>(chunk));
    count -= chunk;
  }
  return *this;
}

Lines& Lines::text(std::string_view bytes) {
  sink_.put(bytes.data(), bytes.size());
  return *this;
}

Lines& Lines::number(std::int32_t value, int width) {
  char out[kMaxNumberWidth];
  sink_.put(out, static_cast<std::size_t>(format_right(value, width, out)));
  return *this;
}

Lines& Lines::list_number(std::int32_t value) { return blanks(1).number(value, 11); }

}  // namespace zarvek
