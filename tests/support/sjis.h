// Shift_JIS (code page 932) bytes of UTF-8 text, converted with iconv, so
// that expected bytes can be written readably in tests.
#pragma once

#include <string>
#include <string_view>

namespace zarvek::testing {

// Converts UTF-8 text to code page 932; aborts the test run when the text
// has no such form.
std::string sjis(std::string_view utf8);

}  // namespace zarvek::testing
