// Conversion between the UTF-8 text written in the tests and the code page
// 932 (Shift_JIS) bytes that zarvek reads and writes, with iconv.
#pragma once

#include <string>
#include <string_view>

namespace zarvek::tests {

// The CP932 bytes of a UTF-8 text. A text without a CP932 form is a mistake in
// the test itself, so it aborts the test program with a message.
std::string sjis(std::string_view utf8);

// The UTF-16 LE bytes of a UTF-8 text, without a byte-order mark: a file
// saved as "Unicode" text holds them after FF FE.
std::string utf16le(std::string_view utf8);

// The UTF-8 text of CP932 bytes, such as the name on disk that Wine gives a
// Shift_JIS file name. Bytes without one are a mistake in the test itself,
// so it aborts the test program with a message.
std::string utf8(std::string_view cp932);

// Whether bytes are strict CP932 text throughout: no lone lead byte, no
// pair that code page 932 does not define.
bool is_cp932(std::string_view bytes);

// A readable UTF-8 rendering of CP932 bytes for failure messages: CR and LF are
// shown as \r and \n (a real line break follows \n), other control bytes and
// bytes that are not CP932 as \xNN.
std::string readable(std::string_view cp932);

}  // namespace zarvek::tests
