// The line that a window held open after a file-layer failure shows, in
// Japanese: what went wrong and what to do about it.
#pragma once

#include <string_view>

#include "run/record_io/failure_text.h"

namespace zarvek {

// tried is the name that could not be opened, empty for any other failure.
// A name that begins with the UTF-8 mark came from an answers file saved
// with one: the mark, not the file, is what went wrong then.
std::string_view explanation(Trouble trouble, std::string_view tried);

bool begins_with_utf8_mark(std::string_view name);

}  // namespace zarvek
