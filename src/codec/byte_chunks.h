// Text handled sixteen bytes at a time: where a byte value stands in a
// chunk, and chunk copies that put blanks behind a length. Records, fields
// and lines are fixed-width and mostly short, so reading them whole in a
// few chunks costs less than looking at them byte by byte.
//
// SSE2 wherever the target has it (every x86-64 target, Windows included);
// plain loops elsewhere, with the same results. ZARVEK_PLAIN_CHUNKS picks
// the plain loops anyway, so that tests can hold both to the same cases.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && !defined(ZARVEK_PLAIN_CHUNKS)
#define ZARVEK_SSE2_CHUNKS 1
#include <emmintrin.h>
#endif

namespace zarvek {

inline constexpr int kChunkBytes = 16;

// Bit i is set when byte i of the sixteen bytes at bytes equals value.
inline std::uint32_t equal_bits(const char* bytes, char value) {
#if defined(ZARVEK_SSE2_CHUNKS)
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(value))));
#else
  std::uint32_t bits = 0;
  for (int i = 0; i < kChunkBytes; ++i) bits |= static_cast<std::uint32_t>(bytes[i] == value) << i;
  return bits;
#endif
}

// Bit i is set when byte i of the sixteen bytes at bytes equals either
// value.
inline std::uint32_t either_bits(const char* bytes, char value, char other) {
#if defined(ZARVEK_SSE2_CHUNKS)
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  const __m128i either = _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(value)),
                                      _mm_cmpeq_epi8(chunk, _mm_set1_epi8(other)));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(either));
#else
  return equal_bits(bytes, value) | equal_bits(bytes, other);
#endif
}

// Bits of the N bytes at text (16 <= N <= 64) that are not blanks, bit i
// for byte i. Where N is no multiple of 16 the last chunk overlaps the one
// before it.
template <int N>
std::uint64_t non_blank_bits(const char* text) {
  static_assert(N >= kChunkBytes && N <= 64, "whole chunks within one word");
  std::uint64_t blank = 0;
#pragma GCC unroll 4
  for (int at = 0; at < N; at += kChunkBytes) {
    const int start = at < N - kChunkBytes ? at : N - kChunkBytes;
    blank |= static_cast<std::uint64_t>(equal_bits(text + start, ' ')) << start;
  }
  const std::uint64_t width = N == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << N) - 1;
  return ~blank & width;
}

// Number of bytes up to and including the last bit set; 0 for none.
inline int length_to_last_bit(std::uint64_t bits) {
  return bits == 0 ? 0 : 64 - __builtin_clzll(bits);
}

// Copies the N bytes at from (32 < N <= 48, a field) to to, where N bytes
// of blanks stand already, and returns how many of them come before the
// trailing blanks. A field that holds only blanks beyond its first chunk,
// as most do, costs the copy of that one chunk. The last chunk overlaps the
// one before it.
template <int N>
inline int copy_trimmed_onto_blanks(char* to, const char* from) {
  static_assert(N > 2 * kChunkBytes && N <= 3 * kChunkBytes, "three chunks");
#if defined(ZARVEK_SSE2_CHUNKS)
  constexpr int kLast = N - kChunkBytes;
  const __m128i blanks = _mm_set1_epi8(' ');
  const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), first);
  const auto first_blank =
      static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(first, blanks)));
  const __m128i second_blank =
      _mm_cmpeq_epi8(blanks, _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + kChunkBytes)));
  const __m128i last_blank =
      _mm_cmpeq_epi8(blanks, _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + kLast)));
  // The blank bits go to the top of a word, and the bits below them stay
  // clear: the highest bit left clear is the last non-blank byte's, or the
  // one just below the blank bits when all are blank. No test for none.
  if (_mm_movemask_epi8(_mm_and_si128(second_blank, last_blank)) == 0xFFFF) {
    return (31 ^ __builtin_clz(~(first_blank << 16))) - (kChunkBytes - 1);
  }
  std::memcpy(to + kChunkBytes, from + kChunkBytes, N - kChunkBytes);
  // The same for all N bytes, byte i at bit 64 - N + i.
  const std::uint64_t blank =
      static_cast<std::uint64_t>(first_blank) << (64 - N) |
      static_cast<std::uint64_t>(_mm_movemask_epi8(second_blank)) << (64 - N + kChunkBytes) |
      static_cast<std::uint64_t>(_mm_movemask_epi8(last_blank)) << (64 - N + kLast);
  return N - __builtin_clzll(~blank);
#else
  const int length = length_to_last_bit(non_blank_bits<N>(from));
  for (int i = 0; i < length; ++i) to[i] = from[i];
  return length;
#endif
}

// Sets the N bytes at to (16 <= N) to blanks. Where N is no multiple of 16
// the last chunk overlaps the one before it.
template <int N>
void fill_blank_chunks(char* to) {
  static_assert(N >= kChunkBytes, "at least one whole chunk");
#if defined(ZARVEK_SSE2_CHUNKS)
  const __m128i blanks = _mm_set1_epi8(' ');
#pragma GCC unroll 64
  for (int at = 0; at < N; at += kChunkBytes) {
    const int start = at < N - kChunkBytes ? at : N - kChunkBytes;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + start), blanks);
  }
#else
  for (int i = 0; i < N; ++i) to[i] = ' ';
#endif
}

inline constexpr int kMaxCopyBytes = 80;

namespace chunk_detail {

// 80 bytes of all-ones, then 80 zero bytes: the sixteen bytes read at
// 80 - keep + i are all-ones for the bytes of a chunk at position i that
// come before keep, and zero for the others.
struct KeepMasks {
  alignas(16) unsigned char bytes[2 * kMaxCopyBytes];
  constexpr KeepMasks() : bytes() {
    for (int i = 0; i < kMaxCopyBytes; ++i) bytes[i] = 0xFF;
  }
};
inline constexpr KeepMasks kKeepMasks;

}  // namespace chunk_detail

// Copies the first keep of the N bytes at from to to, and blanks in place of
// the others (0 <= keep <= N <= 80, N at least one chunk). Reads and writes
// all N bytes; where N is no multiple of 16 the last chunk overlaps the one
// before it.
template <int N>
void copy_keeping(char* to, const char* from, int keep) {
  static_assert(N >= kChunkBytes && N <= kMaxCopyBytes, "whole chunks within the masks");
  const unsigned char* const masks = chunk_detail::kKeepMasks.bytes + kMaxCopyBytes - keep;
#pragma GCC unroll 5
  for (int at = 0; at < N; at += kChunkBytes) {
    const int start = at < N - kChunkBytes ? at : N - kChunkBytes;
#if defined(ZARVEK_SSE2_CHUNKS)
    // A byte XORed with blank, masked and XORed with blank again is itself
    // where it is kept and a blank where the mask clears it.
    const __m128i kept = _mm_loadu_si128(reinterpret_cast<const __m128i*>(masks + start));
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + start));
    const __m128i blanks = _mm_set1_epi8(' ');
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + start),
                     _mm_xor_si128(_mm_and_si128(_mm_xor_si128(bytes, blanks), kept), blanks));
#else
    for (int i = start; i < start + kChunkBytes; ++i) to[i] = masks[i] != 0 ? from[i] : ' ';
#endif
  }
}

}  // namespace zarvek
