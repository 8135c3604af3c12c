// The result file's name: data set B's name through its first dot, then
// "ZARVEK.csv", so that dataB.csv gives dataB.ZARVEK.csv.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "codec/text.h"

namespace zarvek {

inline constexpr std::string_view kResultSuffix = "ZARVEK.csv";
static_assert(kNameBytes + kResultSuffix.size() == kResultNameBytes,
              "the result name's room is a name field and the suffix");

// 1-based position of the first dot anywhere in the name field, a dot in a
// directory part included; 0 when there is none.
int dot_position(const NameField& name);

// Built whole even when the dot stands beyond position 70, so that it can
// be longer than a name field.
class ResultName {
 public:
  // Requires 1 <= p <= 80, the position of the first dot of name.
  ResultName(const NameField& name, int p);
  std::string_view view() const { return std::string_view(bytes_.data(), length_); }

 private:
  std::array<char, kResultNameBytes> bytes_;
  std::size_t length_ = 0;
};

}  // namespace zarvek
