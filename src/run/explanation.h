// The held window's lines after a failure or a stop: the Japanese line that
// says what went wrong and what to do about it, and the line that Enter
// closes the window.
#pragma once

#include <string_view>

#include "run/record_io/failure_text.h"
#include "run/record_io/lines.h"

namespace zarvek {

// tried is the name that could not be opened, empty for any other failure.
// A name that begins with the UTF-8 mark came from an answers file saved
// with one: the mark, not the file, is what went wrong then.
std::string_view explanation(Trouble trouble, std::string_view tried);

bool begins_with_utf8_mark(std::string_view name);

// The held window's last lines: an empty line, the explanation when there
// is one, and the line that Enter closes the window.
void write_enter_closes(Lines& say, std::string_view explained);

}  // namespace zarvek
