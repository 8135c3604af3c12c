// The limits of the data model, declared once: rows of a table, bytes of a
// record, a field and a name, fields of a record and of a joined line, and
// the line buffer. The tables, rows, slots and lines of the tool, its tests,
// fuzz targets and benchmarks are sized from these; the channels' buffers
// (console, data set and result file, failure texts) are sized where they
// are kept. Widths count bytes; a full-width character takes two.
#pragma once

#include <cstdint>

namespace zarvek {

inline constexpr std::int32_t kTableRows = 3000;  // records of one data set
inline constexpr int kRecordBytes = 80;           // one line of a data set
inline constexpr int kFieldBytes = 40;            // one field, 20 full-width characters
inline constexpr int kFieldsPerRecord = 6;
inline constexpr int kSlotCount = 11;  // fields of a joined line: A's 6 and B's 5 non-key ones
inline constexpr int kNameBytes = 80;  // a file name as typed
// The result file's name: a name field through its first dot, then the
// 10-byte result suffix.
inline constexpr int kResultNameBytes = kNameBytes + 10;

static_assert(kSlotCount == 2 * kFieldsPerRecord - 1, "A's fields and B's fields but its key");

// The longest data line of the result file, without its line end: a joined
// line holds all eleven fields, each with its comma. An unmatched line holds
// B's six fields and at most five gap commas, the empty columns that stand
// for A's fields 2 to 6.
inline constexpr int kLineEndBytes = 2;  // CR LF
inline constexpr int kMostGapCommas = kFieldsPerRecord - 1;
inline constexpr int kJoinedLineBytes = kSlotCount * (kFieldBytes + 1);

// The line buffer: the longest line and its line end, rounded up to whole
// 256-byte blocks.
inline constexpr int kLineBytes = (kJoinedLineBytes + kLineEndBytes + 255) / 256 * 256;

}  // namespace zarvek
