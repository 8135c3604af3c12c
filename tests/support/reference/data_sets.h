// How data set bytes become records and fields, read from the rules with
// strings and vectors instead of the tool's fixed storage.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarvek::reference {

// What a data set file's bytes show of how it was saved.
enum class RefEncoding {
  kNoFinding,
  kUtf8Mark,   // it begins with EF BB BF
  kUtf16Mark,  // it begins with FF FE or FE FF
  // No mark; all of it decodes as UTF-8, and two characters of Japanese
  // text stand in a row: U+3000-U+30FF, U+4E00-U+9FFF, U+FF00-U+FFEF.
  kUtf8,
};

struct RefRecord {
  // The fields as the tables hold them, trailing blanks removed: at most
  // six, each at most 40 bytes.
  std::vector<std::string> fields;
  bool cut = false;  // bytes of the line were dropped
  // Among the pieces of its first 80 bytes between commas, one begins
  // with a double quote and holds an odd number of them. Of a line over 80
  // bytes, the piece after the last comma is not counted: the cut ended it.
  bool split_quoted = false;
};

struct RefDataSet {
  std::vector<RefRecord> records;  // every record in the bytes, even beyond the table's rows
  std::int32_t cut_count = 0;      // among the records that the table holds
  std::int32_t first_cut = 0;      // 1-based, 0 when none
  bool last_ended = false;         // the last line has its line end
  RefEncoding encoding = RefEncoding::kNoFinding;
  std::int32_t split_quoted_count = 0;  // among the records that the table holds
  std::int32_t first_split_quoted = 0;  // 1-based, 0 when none

  bool overflows() const;
  // The most fields that any of its records has, 1 for a data set without
  // records.
  std::int32_t field_count() const;
};

// The splitting rules, all in this one place: what a line of a data set
// (without its line end) becomes. Only its first 80 bytes count; they are
// cut at commas, fields after the sixth are dropped and a field keeps its
// first 40 bytes. A cut at 80 or 40 bytes splits no double-byte character:
// one that it would split is left out.
RefRecord split_line(std::string_view line);

RefEncoding encoding_of(std::string_view bytes);

// Reads data set bytes: lines end at LF, CR LF, or a lone CR, also beyond
// a line's first 80 bytes.
RefDataSet read_data_set(std::string_view bytes);

}  // namespace zarvek::reference
