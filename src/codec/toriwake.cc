#include "codec/toriwake.h"

namespace zarvek {
namespace {

// Boundary positions of a record: 0, then each comma's position (1-based),
// then the position after the last non-blank byte. Returns their number,
// at most one more than the boundaries of six fields.
std::int32_t find_boundaries(const Record& record,
                             std::int32_t (&boundaries)[kMaxBoundaryCount + 1]) {
  std::int32_t count = 0;
  boundaries[count++] = 0;
  std::int32_t last = kRecordBytes;
  while (last > 0 && record[last - 1] == kBlank) --last;
  for (std::int32_t i = 1; i <= last; ++i) {
    if (record[i - 1] != ',') continue;
    boundaries[count++] = i;
    // The sixth comma ends the sixth field; what follows is dropped.
    if (count == kMaxBoundaryCount) return count;
  }
  boundaries[count++] = last + 1;
  return count;
}

}  // namespace

void toriwake(std::int32_t& m, const Record& record, FieldSlots& slots) {
  for (int f = 0; f < kFieldsPerRecord; ++f) fill_blanks(slots[f]);
  std::int32_t boundaries[kMaxBoundaryCount + 1];
  m = find_boundaries(record, boundaries);
  for (std::int32_t f = 0; f + 1 < m; ++f) {
    std::int32_t start = boundaries[f] + 1;
    std::int32_t end = boundaries[f + 1] - 1;
    std::int32_t length = end - start + 1;
    if (length > kFieldBytes) length = kFieldBytes;
    for (std::int32_t i = 0; i < length; ++i) slots[f][i] = record[start - 1 + i];
  }
}

bool toriwake_cuts(const Record& record) {
  std::int32_t boundaries[kMaxBoundaryCount + 1];
  std::int32_t count = find_boundaries(record, boundaries);
  for (std::int32_t f = 0; f + 1 < count; ++f) {
    if (boundaries[f + 1] - boundaries[f] - 1 > kFieldBytes) return true;
  }
  // The end boundary follows the last non-blank byte, which is never a
  // comma: a comma there is a sixth one, and a seventh field follows it.
  std::int32_t end = boundaries[count - 1];
  return end <= kRecordBytes && record[end - 1] == ',';
}

}  // namespace zarvek
