// The result file's layout: the header block, the column label line, the
// joined lines and the unmatched section, as Shift_JIS bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zarvek::reference {

// The column label lines for data sets of ka and kb fields, without their
// line ends.
std::string label_line(std::int32_t ka, std::int32_t kb);
std::string unmatched_label_line(std::int32_t ka, std::int32_t kb);

// `joined` and `unmatched` are data lines without their line ends; the
// unmatched section is written when `unmatched` is not empty.
struct ResultFile {
  std::string typed_a;  // name fields as typed, before blank padding
  std::string typed_b;
  std::string result_name;
  std::int64_t count_a = 0;
  std::int64_t count_b = 0;
  std::string labels;  // column label line without its line end
  std::vector<std::string> joined;
  std::string unmatched_labels;
  std::vector<std::string> unmatched;
};
std::string result_file_bytes(const ResultFile& file);

}  // namespace zarvek::reference
