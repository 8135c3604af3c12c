#include "codec/toriwake.h"

#include <cstring>

namespace zarvek {

// Each field is copied up to its length, at most 40 bytes, into slots that
// are blank already; nothing is written outside them.
std::int32_t toriwake_detail::split(const Record& record, Field* slots, bool* cuts) {
  for (int f = 0; f < kFieldsPerRecord; ++f) fill_blanks(slots[f]);
  *cuts = false;
  const char* const text = record.data();
  // Blanks at the end of the record belong to no field.
  const int end = trimmed_length(record);
  int start = 0;
  int f = 0;
  for (;; ++f) {
    const void* comma = start < end ? std::memchr(text + start, ',', end - start) : nullptr;
    const int at =
        comma != nullptr ? static_cast<int>(static_cast<const char*>(comma) - text) : end;
    int length = at - start;
    if (length > kFieldBytes) {
      // The slot is blank: a lead byte left out of the cut is a blank there.
      length = static_cast<int>(whole_characters(text + start, kFieldBytes));
      *cuts = true;
    }
    if (length > 0) std::memcpy(slots[f].data(), text + start, length);
    if (at == end) break;
    // The sixth comma ends the sixth field; a seventh field after it is
    // dropped.
    if (f == kFieldsPerRecord - 1) {
      *cuts = true;
      break;
    }
    start = at + 1;
  }
  return f + 2;
}

void toriwake(std::int32_t& m, const Record& record, FieldSlots& slots) {
  bool cuts = false;
  m = toriwake_detail::split(record, slots.data(), &cuts);
}

}  // namespace zarvek
