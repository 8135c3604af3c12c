// A name as the platform opens it: the bytes as typed, then a NUL.
#pragma once

#include <array>
#include <cstring>
#include <string_view>

#include "codec/limits.h"

namespace zarvek {

// Room for the longest name the channels open: a result name.
struct Path {
  std::array<char, kResultNameBytes + 1> bytes;

  const char* c_str() const { return bytes.data(); }
};

// Copies name into *path; false when it does not fit, for a cut name would
// open another file than the one named.
inline bool make_path(std::string_view name, Path* path) {
  if (name.size() >= path->bytes.size()) return false;
  std::memcpy(path->bytes.data(), name.data(), name.size());
  path->bytes[name.size()] = '\0';
  return true;
}

}  // namespace zarvek
