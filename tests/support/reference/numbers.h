// How the tool lays out a number: right-aligned in a fixed number of
// columns, and as that many asterisks when it does not fit.
#pragma once

#include <cstdint>
#include <string>

namespace zarvek::reference {

inline std::string right_aligned(std::int64_t value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() > width) return std::string(width, '*');
  return std::string(width - digits.size(), ' ') + digits;
}

}  // namespace zarvek::reference
