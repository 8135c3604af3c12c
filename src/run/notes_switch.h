// When the tool writes its own lines for a person on the console.
#pragma once

namespace zarvek {

enum class NotesMode { kWritten, kLeftOut };

// setting is the environment's ZARVEK_NOTES, nullptr when unset: "on", in
// any letter case, writes the notes wherever console output goes, "off"
// nowhere; unset or any other value writes them only when console output
// is interactive (a terminal, a console window).
NotesMode notes_for(const char* setting, bool console_output_is_interactive);

}  // namespace zarvek
