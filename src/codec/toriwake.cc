#include "codec/toriwake.h"

#include <cstring>

namespace zarvek {
namespace {

// Splits record field by field, each field running from where the last
// one ended to the next comma or to the last non-blank byte. Returns the
// boundary count; cuts tells whether bytes were dropped.
std::int32_t split(const Record& record, FieldSlots& slots, bool* cuts) {
  for (int f = 0; f < kFieldsPerRecord; ++f) fill_blanks(slots[f]);
  *cuts = false;
  const char* const end = record.data() + trimmed_length(record);
  const char* start = record.data();
  std::int32_t fields = 0;
  for (;;) {
    const char* comma =
        static_cast<const char*>(std::memchr(start, ',', static_cast<std::size_t>(end - start)));
    std::size_t length = static_cast<std::size_t>((comma != nullptr ? comma : end) - start);
    if (length > kFieldBytes) {
      length = kFieldBytes;
      *cuts = true;
    }
    std::memcpy(slots[fields].data(), start, length);
    ++fields;
    if (comma == nullptr) return fields + 1;
    // The sixth comma ends the sixth field; the seventh field after it is
    // dropped.
    if (fields == kFieldsPerRecord) {
      *cuts = true;
      return fields + 1;
    }
    start = comma + 1;
  }
}

}  // namespace

void toriwake(std::int32_t& m, const Record& record, FieldSlots& slots) {
  bool cuts = false;
  m = split(record, slots, &cuts);
}

void toriwake(std::int32_t& m, const Record& record, FieldSlots& slots, bool* cuts) {
  m = split(record, slots, cuts);
}

}  // namespace zarvek
