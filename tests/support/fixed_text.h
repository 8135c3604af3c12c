// Records and name fields made from test bytes, blank-padded as the tool
// keeps them; bytes beyond the width are dropped.
#pragma once

#include <string_view>

#include "codec/text.h"

namespace zarvek::tests {

inline Record record_of(std::string_view bytes) {
  Record record;
  set_text(&record, bytes);
  return record;
}

inline NameField name_of(std::string_view bytes) {
  NameField name;
  set_text(&name, bytes);
  return name;
}

}  // namespace zarvek::tests
