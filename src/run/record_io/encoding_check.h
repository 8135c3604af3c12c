// Tells from the bytes of a data set file, block by block as they are read,
// whether it was saved as UTF-8 or UTF-16 rather than Shift_JIS. The bytes
// are still taken as they stand; this only lets the operator know.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zarvek {

enum class Encoding {
  kNoFinding,
  kUtf8Mark,   // begins with EF BB BF
  kUtf16Mark,  // begins with FF FE or FE FF
  // No mark, every byte outside ASCII is well-formed UTF-8, and somewhere
  // two characters of Japanese text stand in a row: kana and CJK
  // punctuation (U+3000-U+30FF), kanji (U+4E00-U+9FFF) or full-width and
  // half-width forms (U+FF00-U+FFEF), three bytes each. Shift_JIS text now
  // and then reads as one such character (莉子 is E4 BB 8E 71: U+4ECE, then
  // q), but seldom as two in a row.
  kUtf8,
};

class EncodingCheck {
 public:
  // Looks at the next count bytes of the file.
  void look_at(const char* bytes, std::size_t count);
  // What the bytes so far show, taken as the whole file.
  Encoding verdict() const;
  // Starts over on another file.
  void restart() { *this = EncodingCheck{}; }

 private:
  std::array<unsigned char, 3> head_{};
  std::size_t head_length_ = 0;
  // Well-formed UTF-8 so far; once false, nothing more is looked at.
  bool utf8_ = true;
  // The last character was Japanese text, and two of them have stood in a
  // row somewhere.
  bool after_japanese_ = false;
  bool japanese_pair_ = false;
  // Continuation bytes still due in the character under way, and the range
  // that the next one must fall in (narrower after E0, ED, F0 and F4, which
  // rules out overlong forms, surrogates and code points beyond U+10FFFF).
  int continuations_due_ = 0;
  unsigned char lowest_ = 0x80;
  unsigned char highest_ = 0xBF;
  std::uint32_t code_point_ = 0;  // of the character under way, so far
};

}  // namespace zarvek
