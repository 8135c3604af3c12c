// When the tool writes its own lines for a person on the console.
#pragma once

#include "match/notes.h"

namespace zarvek {

// setting is the environment's ZARVEK_NOTES, nullptr when unset: "on"
// writes the notes wherever console output goes, "off" nowhere; unset or
// any other value writes them only when console output is interactive (a
// terminal, a console window).
Notes notes_for(const char* setting, bool console_output_is_interactive);

}  // namespace zarvek
