// The line that a window held open after a file-layer failure shows, in
// Japanese: what went wrong and what to do about it.
#pragma once

#include <string_view>

#include "run/record_io/failure_text.h"

namespace zarvek {

std::string_view explanation(Trouble trouble);

}  // namespace zarvek
