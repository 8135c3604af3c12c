#include "codec/toriwake.h"

#include <cstring>

#include "codec/byte_chunks.h"

namespace zarvek {
namespace {

// Where a record's fields end, found in one pass over its chunks: each
// comma, and then the end of its text. A comma is no blank, so every comma
// stands before the end, and the end is always the last position.
class FieldEnds {
 public:
  FieldEnds(const Record& record, int end) {
    static_assert(kRecordBytes == 64 + kChunkBytes, "a record's field ends fit two words");
#pragma GCC unroll 4
    for (int at = 0; at < 64; at += kChunkBytes) {
      low_ |= static_cast<std::uint64_t>(equal_bits(record.data() + at, ',')) << at;
    }
    high_ = equal_bits(record.data() + 64, ',');
    // The end of a full record, 80, is bit 16 of the second word.
    if (end < 64) {
      low_ |= std::uint64_t{1} << end;
    } else {
      high_ |= std::uint32_t{1} << (end - 64);
    }
  }

  // The next end (0-based). Never called again after the end of the text.
  int next() {
    if (low_ == 0) {
      low_ = high_;
      high_ = 0;
      base_ = 64;
    }
    const int at = base_ + __builtin_ctzll(low_);
    low_ &= low_ - 1;
    return at;
  }

 private:
  std::uint64_t low_ = 0;
  std::uint32_t high_ = 0;
  int base_ = 0;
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
  FieldEnds ends(record, end);
  bool cut = false;
  int start = 0;
  std::int32_t fields = 0;
  for (;;) {
    const int stop = ends.next();
    // A field longer than 40 bytes keeps its first 40.
    const int length = stop - start;
    cut |= length > kFieldBytes;
    copy_keeping<kFieldBytes>(slots[fields++].data(), padded.data() + start,
                              length < kFieldBytes ? length : kFieldBytes);
    if (stop == end) break;
    // The sixth comma ends the sixth field; the seventh field after it is
    // dropped.
    if (fields == kFieldsPerRecord) {
      cut = true;
      break;
    }
    start = stop + 1;
  }
  *cuts = cut;
  for (int f = fields; f < kFieldsPerRecord; ++f) fill_blanks(slots[f]);
  return fields + 1;
}

void toriwake(std::int32_t& m, const Record& record, FieldSlots& slots) {
  bool cuts = false;
  m = toriwake_detail::split(record, slots.data(), &cuts);
}

}  // namespace zarvek
