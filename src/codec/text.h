// Fixed-width, blank-padded text: the data model of every record, name
// and output line. Text is never NUL-terminated; only 0x20 is a blank.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codec/limits.h"
#include "codec/word.h"

namespace zarvek {

inline constexpr char kBlank = ' ';

using Record = std::array<char, kRecordBytes>;
using NameField = std::array<char, kNameBytes>;
using LineBuffer = std::array<char, kLineBytes>;

template <std::size_t N>
void fill_blanks(std::array<char, N>* text) {
  text->fill(kBlank);
}

// Number of bytes up to and including the last non-blank byte. Passes
// over blanks eight at a time first: most records end long before their
// last byte.
template <std::size_t N>
int trimmed_length(const std::array<char, N>& text) {
  constexpr std::uint64_t kEightBlanks = kEveryByte * static_cast<unsigned char>(kBlank);
  std::size_t end = N;
  while (end >= 8 && word_at(text.data() + end - 8) == kEightBlanks) end -= 8;
  while (end > 0 && text[end - 1] == kBlank) --end;
  return static_cast<int>(end);
}

// The content of a blank-padded text without its trailing blanks.
template <std::size_t N>
std::string_view trimmed(const std::array<char, N>& text) {
  return std::string_view(text.data(), static_cast<std::size_t>(trimmed_length(text)));
}

// Whether byte is the first of a Shift_JIS double-byte character.
constexpr bool is_lead_byte(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// How many of the first count bytes of a longer text a cut keeps so that it
// splits no double-byte character: count, or count - 1 when the last of them
// is the lead byte of a pair, pairs counted from the text's start.
inline std::size_t whole_characters(const char* bytes, std::size_t count) {
  std::size_t at = 0;
  while (at < count) at += is_lead_byte(bytes[at]) ? 2 : 1;
  return at > count ? count - 1 : count;
}

// Copies bytes into a blank-padded text, left-aligned; bytes beyond its
// width are dropped.
template <std::size_t N>
void set_text(std::array<char, N>* text, std::string_view bytes) {
  text->fill(kBlank);
  std::size_t count = bytes.size() < N ? bytes.size() : N;
  for (std::size_t i = 0; i < count; ++i) (*text)[i] = bytes[i];
}

}  // namespace zarvek
