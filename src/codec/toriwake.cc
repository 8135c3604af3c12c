#include "codec/toriwake.h"

#include <cstring>

namespace zarvek {

// Each field is copied up to its length, at most 40 bytes, into slots that
// are blank already; nothing is written outside them.
std::int32_t toriwake_detail::split(const Record& record, Field* first_field, bool* cut) {
  for (int field = 0; field < kFieldsPerRecord; ++field) fill_blanks(first_field[field]);
  *cut = false;
  const char* const text = record.data();
  // Blanks at the end of the record belong to no field.
  const int record_end = trimmed_length(record);
  int field_start = 0;
  int field = 0;
  for (;; ++field) {
    const void* comma = field_start < record_end
                            ? std::memchr(text + field_start, ',', record_end - field_start)
                            : nullptr;
    const int field_end =
        comma != nullptr ? static_cast<int>(static_cast<const char*>(comma) - text) : record_end;
    int length = field_end - field_start;
    if (length > kFieldBytes) {
      // The slot is blank: a lead byte left out of the cut is a blank there.
      length = static_cast<int>(whole_characters(text + field_start, kFieldBytes));
      *cut = true;
    }
    if (length > 0) std::memcpy(first_field[field].data(), text + field_start, length);
    if (field_end == record_end) break;
    // The sixth comma ends the sixth field; a seventh field after it is
    // dropped.
    if (field == kFieldsPerRecord - 1) {
      *cut = true;
      break;
    }
    field_start = field_end + 1;
  }
  return field + 2;
}

}  // namespace zarvek
