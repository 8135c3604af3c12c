// The layout cases of the result file, written once: a pair of data sets
// and the label and data lines that their result file must hold. The unit
// tests of the result file run them in memory, the end-to-end suite through
// the real program.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zarvek::tests {

// Texts are ASCII, so they are the same bytes as UTF-8 and as CP932.
struct LayoutCase {
  std::string name;
  std::string a, b;  // the data set files' bytes
  std::string labels;
  std::vector<std::string> joined;
  std::string unmatched_labels = {};
  std::vector<std::string> unmatched = {};
  // The console's line on records of A whose keys differ from those of
  // B's left-over records only in how they were typed: how many, the first.
  int near_keys = 0, first_near_key = 0;
};

const std::vector<LayoutCase>& layout_cases();

// Names the case in test listings instead of dumping its bytes.
inline void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

}  // namespace zarvek::tests
