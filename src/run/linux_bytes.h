// The byte functions of the C library that the Linux program without it
// needs (memcpy, memmove, memset, memcmp, memchr, strlen, strncpy), for
// src/run/libc_linux.cc; kept apart so that tests can hold them to the C
// library's. Compiled there with the compiler's own builtins off, so that
// its loops do not turn back into calls of themselves.
#pragma once

#include <emmintrin.h>

#include <cstddef>

namespace zarvek::linux_bytes {

// Copies and fills sixteen bytes at a time, the last sixteen overlapping
// the ones before; the runs the tool copies are mostly under 200 bytes.
inline void* copy(void* to, const void* from, std::size_t count) {
  unsigned char* out = static_cast<unsigned char*>(to);
  const unsigned char* in = static_cast<const unsigned char*>(from);
  if (count >= 16) {
    const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + count - 16));
    for (std::size_t at = 0; at + 16 < count; at += 16) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at)));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + count - 16), last);
    return to;
  }
  for (std::size_t i = 0; i < count; ++i) out[i] = in[i];
  return to;
}

inline void* move(void* to, const void* from, std::size_t count) {
  unsigned char* out = static_cast<unsigned char*>(to);
  const unsigned char* in = static_cast<const unsigned char*>(from);
  if (out <= in || out >= in + count) {
    for (std::size_t i = 0; i < count; ++i) out[i] = in[i];
  } else {
    while (count > 0) {
      --count;
      out[count] = in[count];
    }
  }
  return to;
}

inline void* fill(void* to, int value, std::size_t count) {
  unsigned char* out = static_cast<unsigned char*>(to);
  if (count >= 16) {
    const __m128i bytes = _mm_set1_epi8(static_cast<char>(value));
    for (std::size_t at = 0; at + 16 < count; at += 16) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), bytes);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + count - 16), bytes);
    return to;
  }
  for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<unsigned char>(value);
  return to;
}

// Eight bytes at a time up to the first word that differs (keys are
// compared whole, 40 bytes at a time).
inline int compare(const void* a, const void* b, std::size_t count) {
  const unsigned char* x = static_cast<const unsigned char*>(a);
  const unsigned char* y = static_cast<const unsigned char*>(b);
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    unsigned long word_x;
    unsigned long word_y;
    __builtin_memcpy(&word_x, x + i, 8);
    __builtin_memcpy(&word_y, y + i, 8);
    if (word_x != word_y) break;
  }
  for (; i < count; ++i) {
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  }
  return 0;
}

inline void* find(const void* bytes, int value, std::size_t count) {
  const unsigned char* at = static_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < count; ++i) {
    if (at[i] == static_cast<unsigned char>(value)) return const_cast<unsigned char*>(at + i);
  }
  return nullptr;
}

inline std::size_t length(const char* text) {
  std::size_t count = 0;
  while (text[count] != '\0') ++count;
  return count;
}

inline char* copy_text(char* to, const char* from, std::size_t count) {
  std::size_t i = 0;
  for (; i < count && from[i] != '\0'; ++i) to[i] = from[i];
  for (; i < count; ++i) to[i] = '\0';
  return to;
}

}  // namespace zarvek::linux_bytes
