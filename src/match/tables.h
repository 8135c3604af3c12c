// The two record tables, fixed-size storage for the whole run: `no` holds
// data set A, `no2` data set B, one record per row and one field per cell.
#pragma once

#include <array>
#include <cstdint>

#include "codec/limits.h"
#include "codec/text.h"

namespace zarvek {

template <std::size_t Columns>
using RecordTable = std::array<std::array<Field, Columns>, kTableRows>;

// Data set A's six fields, and room for B's five non-key fields joined to them.
using TableA = RecordTable<kSlotCount>;
using TableB = RecordTable<kFieldsPerRecord>;

// What loading learned of a data set.
struct DataSetShape {
  std::int32_t count = 0;  // records loaded
  // The largest of its records'; fields = boundary_count - 1, so that no
  // record's fields are left out of the result.
  std::int32_t boundary_count = 2;
  std::int32_t cut_count = 0;  // records that lost bytes to the limits
  std::int32_t first_cut = 0;  // 1-based number of the first of them

  std::int32_t fields() const { return boundary_count - 1; }
};

}  // namespace zarvek
