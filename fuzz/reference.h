// A second, deliberately plain reading of how data set bytes become records
// and fields and how two data sets join, written with strings and vectors
// instead of the tool's fixed storage. The fuzz targets compare the tool
// with it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarvek::fuzz {

inline constexpr std::size_t kRows = 3000;

struct RefRecord {
  // The fields as the tables hold them, trailing blanks removed: at most
  // six, each at most 40 bytes.
  std::vector<std::string> fields;
  bool cut = false;  // bytes of the line were dropped
};

struct RefDataSet {
  std::vector<RefRecord> records;  // every record in the bytes, even beyond 3000
  std::int32_t cut_count = 0;      // among the first 3000
  std::int32_t first_cut = 0;      // 1-based, 0 when none
  bool last_ended = false;         // the last line has its line end

  bool overflows() const { return records.size() > kRows; }
  // The field count of the last record, 1 for a data set without records.
  std::int32_t field_count() const;
  // The records with more fields than that, and the first of them (1-based,
  // 0 when none); for a data set within 3000 records.
  std::int32_t beyond_count() const;
  std::int32_t first_beyond() const;
};

// Reads data set bytes: lines end at LF, CR LF, or a lone CR; only the
// first 80 bytes of a line count, and a cut splits no double-byte
// character, there or at a field's 40 bytes.
RefDataSet read_data_set(std::string_view bytes);

// Splits one record's bytes (at most 80, without its line end).
RefRecord split_record(std::string_view record);

struct RefResult {
  std::vector<std::string> joined;     // one data line per record of A
  std::vector<std::string> unmatched;  // one per record of B that joined nothing
};

// Pairs every record of A with the first free record of B of the same key
// and builds the data lines, each without its line end. Both data sets must
// be within 3000 records.
RefResult join(const RefDataSet& a, const RefDataSet& b);

// value right-aligned in width columns, asterisks when it does not fit.
std::string right_aligned(std::int64_t value, std::size_t width);

}  // namespace zarvek::fuzz
