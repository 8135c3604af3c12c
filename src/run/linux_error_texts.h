// The texts that Linux systems give for error numbers, as the GNU C
// library words them.
#pragma once

namespace zarvek {

// The text for error number code; "Unknown error <code>" for a number that
// has none. The text lives as long as the program, and the unknown one
// until the next call.
const char* linux_error_text(int code);

}  // namespace zarvek
