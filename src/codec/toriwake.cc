#include "codec/toriwake.h"

#include <cstring>

#include "codec/byte_chunks.h"

namespace zarvek {
namespace {

// The positions of a record's commas, from the first to the last, found
// in one pass over its chunks.
class CommaPositions {
 public:
  explicit CommaPositions(const Record& record) {
    static_assert(kRecordBytes == 64 + kChunkBytes, "a record's commas fit two words");
#pragma GCC unroll 4
    for (int at = 0; at < 64; at += kChunkBytes) {
      low_ |= static_cast<std::uint64_t>(equal_bits(record.data() + at, ',')) << at;
    }
    high_ = equal_bits(record.data() + 64, ',');
  }

  // The next comma's position (0-based), or -1 when none is left.
  int next() {
    if (low_ != 0) {
      const int at = __builtin_ctzll(low_);
      low_ &= low_ - 1;
      return at;
    }
    if (high_ != 0) {
      const int at = 64 + __builtin_ctz(high_);
      high_ &= high_ - 1;
      return at;
    }
    return -1;
  }

 private:
  std::uint64_t low_ = 0;
  std::uint32_t high_ = 0;
};

}  // namespace

// Field by field, each field running from where the last one ended to the
// next comma or to the last non-blank byte.
std::int32_t toriwake_detail::split(const Record& record, Field* slots, bool* cuts) {
  // The record with blanks behind it, so that a field can be read as 40
  // whole bytes wherever it starts.
  std::array<char, kRecordBytes + kFieldBytes> padded;
  std::memcpy(padded.data(), record.data(), kRecordBytes);
  std::memset(padded.data() + kRecordBytes, kBlank, kFieldBytes);

  const int end = trimmed_length(record);
  CommaPositions commas(record);
  *cuts = false;
  int start = 0;
  std::int32_t fields = 0;
  for (;;) {
    // A comma is no blank, so every comma stands before the end.
    const int comma = commas.next();
    int length = (comma >= 0 ? comma : end) - start;
    if (length > kFieldBytes) {
      length = kFieldBytes;
      *cuts = true;
    }
    copy_keeping<kFieldBytes>(slots[fields++].data(), padded.data() + start, length);
    if (comma < 0) break;
    // The sixth comma ends the sixth field; the seventh field after it is
    // dropped.
    if (fields == kFieldsPerRecord) {
      *cuts = true;
      break;
    }
    start = comma + 1;
  }
  for (int f = fields; f < kFieldsPerRecord; ++f) fill_blanks(slots[f]);
  return fields + 1;
}

void toriwake(std::int32_t& m, const Record& record, FieldSlots& slots) {
  bool cuts = false;
  m = toriwake_detail::split(record, slots.data(), &cuts);
}

}  // namespace zarvek
