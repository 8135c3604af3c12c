// The one byte test that the tests' own reading of code page 932 needs,
// written apart from the tool's so that the reference does not borrow it.
#pragma once

namespace zarvek::tests {

// Whether byte begins a double-byte character of code page 932; the byte
// after it belongs to the same character.
constexpr bool is_lead_byte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

}  // namespace zarvek::tests
