#include "match/normal_key.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "codec/text.h"

namespace zarvek {
namespace {

constexpr unsigned char kFullWidthLead = 0x82;
constexpr unsigned char kFullWidthBlank[] = {0x81, 0x40};
constexpr char kCaseBit = 'a' - 'A';

// What normalising may do to a character, by its first byte.
enum class Kind : std::uint8_t {
  kSingle,         // a byte that is a character of its own and stays
  kSmallLetter,    // a byte that becomes its capital
  kLead,           // the first byte of a pair that stays
  kFullWidthLead,  // the first byte of a pair that may be a full-width digit or letter
};

constexpr std::array<Kind, 256> kind_table() {
  std::array<Kind, 256> kinds{};
  for (int byte = 0; byte < 256; ++byte) {
    if (byte == kFullWidthLead) {
      kinds[byte] = Kind::kFullWidthLead;
    } else if (is_lead_byte(static_cast<char>(byte))) {
      kinds[byte] = Kind::kLead;
    } else if (byte >= 'a' && byte <= 'z') {
      kinds[byte] = Kind::kSmallLetter;
    } else {
      kinds[byte] = Kind::kSingle;
    }
  }
  return kinds;
}

constexpr std::array<Kind, 256> kKinds = kind_table();

Kind kind_of(char byte) { return kKinds[static_cast<unsigned char>(byte)]; }

// The ASCII form of a full-width digit or letter (0x82 and trail), capitals
// for both cases; 0 for any other trail byte.
constexpr std::array<char, 256> full_width_table() {
  std::array<char, 256> ascii{};
  for (int trail = 0x4F; trail <= 0x58; ++trail)
    ascii[trail] = static_cast<char>('0' + trail - 0x4F);
  for (int trail = 0x60; trail <= 0x79; ++trail)
    ascii[trail] = static_cast<char>('A' + trail - 0x60);
  for (int trail = 0x81; trail <= 0x9A; ++trail)
    ascii[trail] = static_cast<char>('A' + trail - 0x81);
  return ascii;
}

constexpr std::array<char, 256> kAsciiOfFullWidth = full_width_table();

// The ASCII form of the full-width digit or letter at key[at], a
// character's start, or 0 when it is none.
char full_width_ascii_at(std::string_view key, std::size_t at) {
  if (kind_of(key[at]) != Kind::kFullWidthLead || at + 1 >= key.size()) return 0;
  return kAsciiOfFullWidth[static_cast<unsigned char>(key[at + 1])];
}

// Whether the character that starts at key[at] is a blank of either width.
bool is_blank_at(std::string_view key, std::size_t at) {
  return key[at] == kBlank ||
         (at + 1 < key.size() && static_cast<unsigned char>(key[at]) == kFullWidthBlank[0] &&
          static_cast<unsigned char>(key[at + 1]) == kFullWidthBlank[1]);
}

bool is_digit(char byte) { return byte >= '0' && byte <= '9'; }

// Whether key, of more than one byte, is ASCII digits alone led by a zero.
bool has_leading_zeros(std::string_view key) {
  return key.size() > 1 && key[0] == '0' && std::all_of(key.begin(), key.end(), is_digit);
}

void drop_leading_zeros(NormalKey* key) {
  const std::string_view form = key->view();
  if (!has_leading_zeros(form)) return;
  std::size_t zeros = std::min(form.find_first_not_of('0'), form.size() - 1);  // "0" stays
  std::memmove(key->bytes.data(), key->bytes.data() + zeros, key->length - zeros);
  key->length = static_cast<std::uint8_t>(key->length - zeros);
}

// Keys are fields.
std::string_view as_field(std::string_view key) {
  return key.size() > kFieldBytes ? key.substr(0, kFieldBytes) : key;
}

}  // namespace

void normalise_key(std::string_view key, NormalKey* out) {
  key = as_field(key);
  std::size_t at = 0;
  while (at < key.size() && is_blank_at(key, at)) at += key[at] == kBlank ? 1 : 2;
  std::size_t length = 0;
  std::size_t kept = 0;  // the end of the last character written that is no blank
  while (at < key.size()) {
    const char byte = key[at];
    const Kind kind = kind_of(byte);
    if (kind == Kind::kSingle || kind == Kind::kSmallLetter) {
      out->bytes[length++] = kind == Kind::kSmallLetter ? static_cast<char>(byte - kCaseBit) : byte;
      if (byte != kBlank) kept = length;
      ++at;
    } else if (const char ascii = full_width_ascii_at(key, at); ascii != 0) {
      out->bytes[length++] = ascii;
      kept = length;
      at += 2;
    } else {
      // A pair, or a lead byte alone at the key's end.
      const bool blank = is_blank_at(key, at);
      out->bytes[length++] = byte;
      if (at + 1 < key.size()) out->bytes[length++] = key[at + 1];
      if (!blank) kept = length;
      at += 2;
    }
  }
  out->length = static_cast<std::uint8_t>(kept);
  drop_leading_zeros(out);
}

bool normalising_changes(std::string_view key) {
  key = as_field(key);
  if (key.empty()) return false;
  std::size_t at = 0;
  std::size_t last = 0;  // the start of the last character
  while (at < key.size()) {
    last = at;
    const Kind kind = kind_of(key[at]);
    if (kind == Kind::kSingle) {
      ++at;
      continue;
    }
    if (kind == Kind::kSmallLetter || full_width_ascii_at(key, at) != 0) return true;
    at += 2;  // a pair; past the key's end after a lead byte alone there
  }
  return is_blank_at(key, 0) || is_blank_at(key, last) || has_leading_zeros(key);
}

}  // namespace zarvek
