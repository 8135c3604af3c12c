#include "codec/kumitate.h"

#include <cstring>

#include "codec/byte_chunks.h"

namespace zarvek {
namespace {

// Gap commas with blanks behind them: the sixteen bytes read at
// kMostGaps - gaps are that many commas, then blanks.
constexpr int kMostGaps = kFieldsPerRecord - 1;
constexpr char kGapCommas[kMostGaps + kChunkBytes + 1] = ",,,,,                ";
static_assert(kGapCommas[kMostGaps - 1] == ',' && kGapCommas[kMostGaps] == ' ',
              "five commas, then sixteen blanks");

}  // namespace

void kumitate_detail::assemble(std::int32_t n, std::int32_t& len, std::int32_t k,
                               const Field* fields, std::int32_t count, char* line) {
  if (n > count) n = count;
  if (n <= 0) {
    len = 0;
    return;
  }
  // Gap commas stand for A's fields 2 to 6: never more than five.
  std::int32_t gaps = k > 2 ? k - 2 : 0;
  if (gaps > kMostGaps) gaps = kMostGaps;
  // Everything from the next free position on is blank: the line comes
  // blank, and what a field leaves behind its last non-blank byte are its
  // own trailing blanks. So a field goes in as the chunks that hold more
  // than blanks, and the line goes on behind its last non-blank byte. The
  // gap commas go in the same way, as sixteen bytes of commas and blanks.
  static_assert((kSlotCount - 1) * (kFieldBytes + 1) + kMostGaps + kFieldBytes <= kLineBytes,
                "the line buffer holds the longest line and a whole field behind it");

  char* out = line;
  out += copy_trimmed_onto_blanks<kFieldBytes>(out, fields[0].data());
  *out++ = ',';
  std::memcpy(out, kGapCommas + kMostGaps - gaps, kChunkBytes);
  out += gaps;
  for (std::int32_t f = 1; f < n; ++f) {
    out += copy_trimmed_onto_blanks<kFieldBytes>(out, fields[f].data());
    *out++ = ',';
  }
  len = static_cast<std::int32_t>(out - line);
}

}  // namespace zarvek
