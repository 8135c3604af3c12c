#include "codec/toriwake.h"

#include <cstring>

#include "codec/byte_chunks.h"

namespace zarvek {
namespace {

// The positions of a record's commas and of the byte after its last
// non-blank byte, from the first to the last, found in one pass over its
// chunks. Every comma stands before that end.
class Boundaries {
 public:
  Boundaries(const Record& record, int end) {
    static_assert(kRecordBytes == 64 + kChunkBytes, "a record's boundaries fit two words");
#pragma GCC unroll 4
    for (int at = 0; at < 64; at += kChunkBytes) {
      low_ |= static_cast<std::uint64_t>(equal_bits(record.data() + at, ',')) << at;
    }
    high_ = equal_bits(record.data() + 64, ',');
    if (end < 64) {
      low_ |= std::uint64_t{1} << end;
    } else {
      high_ |= std::uint32_t{1} << (end - 64);  // up to bit 16, the end at 80
    }
  }

  // The next position; the end is the last.
  int next() {
    if (low_ != 0) {
      const int at = __builtin_ctzll(low_);
      low_ &= low_ - 1;
      return at;
    }
    const int at = 64 + __builtin_ctz(high_);
    high_ &= high_ - 1;
    return at;
  }

 private:
  std::uint64_t low_ = 0;
  std::uint32_t high_ = 0;
};

}  // namespace

// Every field is copied as the 40 bytes from its start, and the bytes from
// its comma on are then blanked with 40 blanks at once. Those run on into
// the next slot, which the next field overwrites whole; the text of the
// record is followed by blanks, so the last field needs no blanking, and
// only a sixth field ended by a comma is copied up to its length.
std::int32_t toriwake_detail::split(const Record& record, Field* slots, bool* cuts) {
  const int end = trimmed_length(record);
  // The record with blanks behind it, so that a field can be read as 40
  // whole bytes wherever it starts.
  std::array<char, kRecordBytes + kFieldBytes> padded;
  std::memcpy(padded.data(), record.data(), kRecordBytes);
  std::memset(padded.data() + kRecordBytes, kBlank, kFieldBytes);
  const char* const text = padded.data();

  Boundaries boundaries(record, end);
  *cuts = false;
  int start = 0;
  int f = 0;
  for (;; ++f) {
    const int at = boundaries.next();
    int length = at - start;
    if (length > kFieldBytes) {
      length = kFieldBytes;
      *cuts = true;
    }
    char* slot = slots[f].data();
    if (at == end) {
      std::memcpy(slot, text + start, kFieldBytes);
      break;
    }
    // The sixth comma ends the sixth field; a seventh field after it is
    // dropped.
    if (f == kFieldsPerRecord - 1) {
      copy_keeping<kFieldBytes>(slot, text + start, length);
      *cuts = true;
      break;
    }
    // Here f is at most the fifth slot: the blanks end within the sixth.
    std::memcpy(slot, text + start, kFieldBytes);
    fill_blank_chunks<kFieldBytes>(slot + length);
    start = at + 1;
  }
  for (int rest = f + 1; rest < kFieldsPerRecord; ++rest) fill_blanks(slots[rest]);
  return f + 2;
}

void toriwake(std::int32_t& m, const Record& record, FieldSlots& slots) {
  bool cuts = false;
  m = toriwake_detail::split(record, slots.data(), &cuts);
}

}  // namespace zarvek
