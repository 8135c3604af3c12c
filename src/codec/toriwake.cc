#include "codec/toriwake.h"

#include <cstring>

namespace zarvek {

void toriwake(std::int32_t& m, const Record& record, RecordFields& fields, bool* cut) {
  fields.fill(FieldBounds{});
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
      length = static_cast<int>(whole_characters(text + field_start, kFieldBytes));
      *cut = true;
    }
    while (length > 0 && text[field_start + length - 1] == kBlank) --length;
    fields[field].start = static_cast<std::uint8_t>(field_start);
    fields[field].length = static_cast<std::uint8_t>(length);
    if (field_end == record_end) break;
    // The sixth comma ends the sixth field; a seventh field after it is
    // dropped.
    if (field == kFieldsPerRecord - 1) {
      *cut = true;
      break;
    }
    field_start = field_end + 1;
  }
  m = field + 2;
}

}  // namespace zarvek
