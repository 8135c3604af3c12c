// Fixed-width, blank-padded text: the data model of every record, field,
// name and output line. Text is never NUL-terminated; only 0x20 is a blank.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "codec/byte_chunks.h"
#include "codec/limits.h"

namespace zarvek {

inline constexpr char kBlank = ' ';

using Record = std::array<char, kRecordBytes>;
using Field = std::array<char, kFieldBytes>;
using FieldSlots = std::array<Field, kSlotCount>;
using NameField = std::array<char, kNameBytes>;
using LineBuffer = std::array<char, kLineBytes>;

template <std::size_t N>
void fill_blanks(std::array<char, N>& text) {
  // Fields and line buffers are filled all the time: chunk by chunk rather
  // than through a call.
  if constexpr (N >= kChunkBytes) {
    fill_blank_chunks<static_cast<int>(N)>(text.data());
  } else {
    text.fill(kBlank);
  }
}

// Number of bytes up to and including the last non-blank byte.
//
// Text of up to 64 bytes (a field) is read whole into one mask of its
// non-blank bytes; longer text is read a chunk at a time from its end.
template <std::size_t N>
int trimmed_length(const std::array<char, N>& text) {
  static_assert(N >= kChunkBytes, "text comes in at least one whole chunk");
  constexpr int kWidth = static_cast<int>(N);
  if constexpr (N <= 64) {
    return length_to_last_bit(non_blank_bits<kWidth>(text.data()));
  } else {
    for (int end = kWidth; end > 0; end -= kChunkBytes) {
      // The first chunk may reach back over bytes already found blank.
      const int start = end > kChunkBytes ? end - kChunkBytes : 0;
      const std::uint32_t non_blank = ~equal_bits(text.data() + start, kBlank) & 0xFFFFu;
      if (non_blank != 0) return start + 32 - __builtin_clz(non_blank);
    }
    return 0;
  }
}

// The content of a blank-padded text without its trailing blanks.
template <std::size_t N>
std::string_view trimmed(const std::array<char, N>& text) {
  return std::string_view(text.data(), static_cast<std::size_t>(trimmed_length(text)));
}

// Copies bytes into a blank-padded text, left-aligned; bytes beyond its
// width are dropped.
template <std::size_t N>
void set_text(std::array<char, N>& text, std::string_view bytes) {
  text.fill(kBlank);
  std::size_t count = bytes.size() < N ? bytes.size() : N;
  for (std::size_t i = 0; i < count; ++i) text[i] = bytes[i];
}

}  // namespace zarvek
