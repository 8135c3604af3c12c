// Random data set files for the property test, with what the tool must
// make of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/reference/data_sets.h"

namespace zarvek_property {

// A small, seeded generator whose sequence is the same on every platform.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint32_t next();
  std::uint32_t below(std::uint32_t n) { return next() % n; }
  bool percent(std::uint32_t p) { return below(100) < p; }
  template <typename T>
  const T& pick(const std::vector<T>& items) {
    return items[below(static_cast<std::uint32_t>(items.size()))];
  }

 private:
  std::uint64_t state_;
};

struct DataSet {
  std::string bytes;  // the file's contents
  // What the tool must read of them: every record the file holds, beyond
  // the table's rows too, as the shared reference splits its lines.
  zarvek::reference::RefDataSet expected;
  std::string line_end;  // for the failure report: "LF", "CRLF" or "CR"
};

// Keys for one pair of data sets: few, so that they repeat and collide, and
// including those that differ only in a leading blank, in case, or beyond
// byte 40.
std::vector<std::string> key_pool(Rng& rng, std::size_t records);

// A data set file of the given number of lines, keys drawn from keys.
DataSet generate(Rng& rng, std::size_t lines, const std::vector<std::string>& keys);

// How many records a data set of this run gets: mostly a few, sometimes
// many, now and then the 3000 that a table holds or one more.
std::size_t record_count(Rng& rng);

}  // namespace zarvek_property
