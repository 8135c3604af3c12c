#include "match/near_keys.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "codec/text.h"
#include "match/key_hash.h"
#include "match/matching.h"

namespace zarvek {
namespace {

constexpr unsigned char kFullWidthLead = 0x82;
constexpr unsigned char kFullWidthBlank[] = {0x81, 0x40};
constexpr unsigned char kFirstSmall = 'a';
constexpr unsigned char kLastSmall = 'z';
constexpr unsigned char kCaseBit = 'a' - 'A';

// What normalising does to a character, by its first byte.
// A character that stays steps a walk by its kind's value, its length.
enum class Kind : std::uint8_t {
  kStays = 1,      // a byte that stays as it is
  kLead = 2,       // the first byte of a pair that stays
  kSmallLetter,    // a byte that becomes its capital
  kFullWidthLead,  // the first byte of a pair that may be a full-width digit or letter
};

constexpr std::array<Kind, 256> kind_table() {
  std::array<Kind, 256> kinds{};
  for (int byte = 0; byte < 256; ++byte) {
    if (byte == kFullWidthLead) {
      kinds[byte] = Kind::kFullWidthLead;
    } else if (is_lead_byte(static_cast<char>(byte))) {
      kinds[byte] = Kind::kLead;
    } else if (byte >= kFirstSmall && byte <= kLastSmall) {
      kinds[byte] = Kind::kSmallLetter;
    } else {
      kinds[byte] = Kind::kStays;
    }
  }
  return kinds;
}

constexpr std::array<Kind, 256> kKinds = kind_table();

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

inline char ascii_of_full_width(unsigned char trail) { return kAsciiOfFullWidth[trail]; }

bool is_full_width_blank(const unsigned char* at, const unsigned char* end) {
  return end - at >= 2 && at[0] == kFullWidthBlank[0] && at[1] == kFullWidthBlank[1];
}

// Keys are read a word at a time where that tells enough.
constexpr std::uint64_t kEveryByte = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x80 * kEveryByte;
static_assert((0x80 >> 2) == kCaseBit, "a small letter's high bit, shifted, is its case bit");

std::uint64_t word_at(const void* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The high bit of every byte that is neither below 0x60 nor a half-width
// kana (0xA0 to 0xDF). From a character's start, eight bytes without one
// are eight characters that stay.
std::uint64_t not_single_staying(std::uint64_t word) {
  const std::uint64_t low = word & ~kHighBits;
  const std::uint64_t low_from_0x60 = low + 0x20 * kEveryByte;
  const std::uint64_t low_from_0x20 = low + 0x60 * kEveryByte;
  return (low_from_0x60 | (word & ~low_from_0x20)) & kHighBits;
}

// In an ASCII word, the high bit of every byte that is a small letter is
// set; other bits are set too.
std::uint64_t with_small_letters_high(std::uint64_t word) {
  const std::uint64_t from_first = word + (0x80 - kFirstSmall) * kEveryByte;
  const std::uint64_t past_last = word + (0x80 - kLastSmall - 1) * kEveryByte;
  return from_first & ~past_last;
}

// The case bit of every byte of an ASCII word that is a small letter.
std::uint64_t small_letters(std::uint64_t word) {
  return (with_small_letters_high(word) & kHighBits) >> 2;
}

// Whether an ASCII key of more than one byte is digits alone with a
// leading zero.
bool has_leading_zeros(std::string_view key) {
  if (key.size() < 2 || key[0] != '0') return false;
  for (char byte : key) {
    if (byte < '0' || byte > '9') return false;
  }
  return true;
}

void drop_leading_zeros(NormalKey* key) {
  std::size_t zeros = 0;
  for (std::size_t at = 0; at < key->length; ++at) {
    if (key->bytes[at] < '0' || key->bytes[at] > '9') return;
    if (key->bytes[at] == '0' && zeros == at) ++zeros;
  }
  if (zeros == key->length) zeros = key->length - 1;  // "0" stays
  std::memmove(key->bytes.data(), key->bytes.data() + zeros, key->length - zeros);
  key->length = static_cast<std::uint8_t>(key->length - zeros);
}

// Normalises a key of bytes below 0x80 alone: single bytes, so blanks at
// its ends are bytes, and its small letters turn a word at a time.
void normalise_ascii(std::string_view key, NormalKey* out) {
  while (!key.empty() && key.front() == kBlank) key.remove_prefix(1);
  while (!key.empty() && key.back() == kBlank) key.remove_suffix(1);
  const std::size_t size = key.size();
  char* const to = out->bytes.data();
  if (size >= 8) {
    const auto turn = [&key, to](std::size_t at) {
      const std::uint64_t word = word_at(key.data() + at);
      const std::uint64_t turned = word ^ small_letters(word);
      std::memcpy(to + at, &turned, sizeof turned);
    };
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) turn(at);
    if (at < size) turn(size - 8);
  } else {
    for (std::size_t at = 0; at < size; ++at) {
      const char byte = key[at];
      to[at] = kKinds[static_cast<unsigned char>(byte)] == Kind::kSmallLetter
                   ? static_cast<char>(byte - kCaseBit)
                   : byte;
    }
  }
  out->length = static_cast<std::uint8_t>(size);
}

// Normalises any key, character by character, after the blanks before it.
void normalise_characters(std::string_view key, NormalKey* out) {
  // The key and a 0 after it, so that every lead byte has a byte after it
  // (0 is no full-width trail); a pair is written whole, a lone lead byte
  // at the end with that 0.
  unsigned char bytes[kFieldBytes + 1];
  std::memcpy(bytes, key.data(), key.size());
  bytes[key.size()] = 0;
  const unsigned char* at = bytes;
  const unsigned char* const end = bytes + key.size();
  while (at < end && (*at == kBlank || is_full_width_blank(at, end))) at += *at == kBlank ? 1 : 2;
  char normal[kFieldBytes + 1];
  char* to = normal;
  char* kept = normal;  // the end of the last character that is no blank
  while (at < end) {
    const unsigned char byte = *at;
    const Kind kind = kKinds[byte];
    if (kind == Kind::kFullWidthLead && ascii_of_full_width(at[1]) != 0) {
      *to++ = ascii_of_full_width(at[1]);
      kept = to;
      at += 2;
    } else if (kind == Kind::kStays) {
      *to++ = static_cast<char>(byte);
      if (byte != kBlank) kept = to;
      ++at;
    } else if (kind == Kind::kSmallLetter) {
      *to++ = static_cast<char>(byte - kCaseBit);
      kept = to;
      ++at;
    } else {
      to[0] = static_cast<char>(byte);
      to[1] = static_cast<char>(at[1]);
      to += 2;
      if (!is_full_width_blank(at, end)) kept = to;
      at += 2;
    }
  }
  if (at > end) kept = --to;  // a lead byte alone at the end
  std::memcpy(out->bytes.data(), normal, kFieldBytes);
  out->length = static_cast<std::uint8_t>(kept - normal);
}

// Walks a key's characters from at, the start of one, while they start
// before stop: whether one of them changes. *at is left where the walk
// stopped, at stop or one byte past it when a pair ends there.
bool walk_changes(const unsigned char** at_io, const unsigned char* stop,
                  const unsigned char* end) {
  const unsigned char* at = *at_io;
  while (at < stop) {
    const Kind kind = kKinds[*at];
    if (kind <= Kind::kLead) {
      at += static_cast<int>(kind);
    } else if (kind == Kind::kSmallLetter || (end - at >= 2 && ascii_of_full_width(at[1]) != 0)) {
      return true;
    } else {
      at += 2;
    }
  }
  *at_io = at;
  return false;
}

// The masks of a key's bytes in the first kFieldBytes bytes from its start,
// a word at a time, by the key's length.
constexpr int kFieldWords = kFieldBytes / 8;
static_assert(kFieldWords * 8 == kFieldBytes, "a field is whole words");
using FieldMasks = std::array<std::array<std::uint64_t, kFieldWords>, kFieldBytes + 1>;

constexpr FieldMasks field_masks() {
  FieldMasks masks{};
  for (int length = 0; length <= kFieldBytes; ++length) {
    for (int byte = 0; byte < length; ++byte) {
      masks[length][byte / 8] |= std::uint64_t{0xFF} << (8 * (byte % 8));
    }
  }
  return masks;
}

constexpr FieldMasks kFieldMasks = field_masks();

// What normalising does to a key: nothing, or changes it, told apart for
// keys of bytes below 0x80 alone.
enum class Change : std::uint8_t { kNone, kAscii, kCharacters };

Change change_if(bool changes, Change change) { return changes ? change : Change::kNone; }

// What normalising does to the key of row: a blank at either end, a small
// letter, a full-width digit or letter, or leading zeros of digits alone
// change it. It is told from the key's words: in an ASCII key only small
// letters change, besides blanks before it and leading zeros. In any other
// key every byte below 0x60 or of a half-width kana is a single character
// that stays, wherever characters begin, so only the words from the first
// that holds another byte to the last are walked, by characters.
//
// A key is a record's first field, as toriwake found it: it starts the
// record, so its kFieldBytes bytes are read from there as a fixed number of
// words, and it ends in no blank byte.
static_assert(kFieldBytes <= kRecordBytes, "a key's words lie in its record");

Change key_changes(const Row& row) {
  const std::size_t length = row.fields[0].length;
  if (length == 0) return Change::kNone;
  const char* const key = row.record.data();
  const auto& masks = kFieldMasks[length];
  std::uint64_t words[kFieldWords];
  std::uint64_t high = 0;
  std::uint64_t small = 0;
  for (int word = 0; word < kFieldWords; ++word) {
    words[word] = word_at(key + 8 * word) & masks[word];
    high |= words[word];
    small |= with_small_letters_high(words[word]);
  }
  if ((high & kHighBits) == 0) {
    return change_if((small & kHighBits) != 0 || key[0] == kBlank ||
                         has_leading_zeros(std::string_view(key, length)),
                     Change::kAscii);
  }
  const auto* const begin = reinterpret_cast<const unsigned char*>(key);
  const auto* const end = begin + length;
  if (key[0] == kBlank || is_full_width_blank(begin, end)) return Change::kCharacters;

  std::uint64_t others[kFieldWords];
  std::uint64_t any = 0;
  for (int word = 0; word < kFieldWords; ++word) {
    others[word] = not_single_staying(words[word]);
    any |= others[word];
  }
  if (any == 0) return Change::kNone;
  int first = 0;
  while (others[first] == 0) ++first;
  int last = kFieldWords - 1;
  while (others[last] == 0) --last;
  // A full-width blank ends the key when a character starts at its first
  // byte, which is one of the bytes walked; the walk stops there.
  const bool blank_pair_last = length >= 2 && is_full_width_blank(end - 2, end);
  const unsigned char* at = begin + 8 * first;
  const unsigned char* const stop =
      blank_pair_last ? end - 2 : std::min(begin + 8 * (last + 1), end);
  return change_if(walk_changes(&at, stop, end) || (blank_pair_last && at == stop),
                   Change::kCharacters);
}

// Normalises a key of at most kFieldBytes bytes that change tells of.
void normalise_as(Change change, std::string_view key, NormalKey* out) {
  if (change == Change::kAscii) {
    normalise_ascii(key, out);
  } else {
    normalise_characters(key, out);
  }
  if (out->length > 1 && out->bytes[0] == '0') drop_leading_zeros(out);
}

// Keys are fields.
std::string_view as_field(std::string_view key) {
  return key.size() > kFieldBytes ? key.substr(0, kFieldBytes) : key;
}

}  // namespace

void normalise_key(std::string_view key, NormalKey* out) {
  key = as_field(key);
  const bool ascii = std::all_of(key.begin(), key.end(),
                                 [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
  normalise_as(ascii ? Change::kAscii : Change::kCharacters, key, out);
}

bool normalising_changes(const Row& row) { return key_changes(row) != Change::kNone; }

namespace {

// The index of the check: the normalised forms of the keys of B's
// left-over records that normalising changes, in an open-addressing hash
// table of their numbers in changed_forms_of_b, plus one; a form that is
// there already is not added again. Static storage, as every table of the
// run.
using KeyNumber = std::int16_t;

struct Entry {
  KeyNumber key;  // 0 for a free entry
};

NormalKey changed_forms_of_b[kTableRows];
Entry entries[kMaxIndexEntries];

class ChangedFormsOfB {
 public:
  explicit ChangedFormsOfB(std::int32_t keys) : entry_count_(entry_count_for(keys)) {
    std::memset(entries, 0, sizeof(Entry) * static_cast<std::size_t>(entry_count_));
  }

  // Adds the form of number (0-based) in changed_forms_of_b.
  void add(std::int32_t number) {
    Entry& entry = find(changed_forms_of_b[number].view());
    if (entry.key == 0) entry.key = static_cast<KeyNumber>(number + 1);
  }

  bool has(std::string_view key) const { return find(key).key != 0; }

 private:
  Entry& find(std::string_view key) const {
    return probe_index(entries, entry_count_, key,
                       [](KeyNumber number) { return changed_forms_of_b[number - 1].view(); });
  }

  std::int32_t entry_count_;
};

}  // namespace

NearKeys find_near_keys(const RecordTable& no, const LoadReport& a, const RecordTable& no2,
                        const LoadReport& b, const Pairing& pairing) {
  // A key of A without a partner never equals a key of B left over: the
  // join would have paired them. So a pair counts only when normalising
  // changes one of its keys at least.
  NearKeys near;

  // B's changed keys as they normalise; its unchanged keys are in the
  // join's index.
  std::int32_t left_over = 0;
  std::int32_t changed_b = 0;
  for (std::int32_t j = 0; j < b.count; ++j) {
    if (pairing.taken[j]) continue;
    ++left_over;
    const Change change = key_changes(no2[j]);
    if (change == Change::kNone) continue;
    NormalKey& form = changed_forms_of_b[changed_b];
    normalise_as(change, no2[j].field(0), &form);
    if (form.length != 0) ++changed_b;
  }
  if (left_over == 0) return near;
  ChangedFormsOfB index(changed_b);
  for (std::int32_t number = 0; number < changed_b; ++number) index.add(number);

  // A's unchanged keys can meet only B's changed forms, A's changed forms
  // any key of B.
  NormalKey form;
  for (std::int32_t i = 0; i < a.count; ++i) {
    if (pairing.partner[i] != Pairing::kNoPartner) continue;
    std::string_view key = no[i].field(0);
    const Change change = key_changes(no[i]);
    if (change != Change::kNone) {
      normalise_as(change, key, &form);
      key = form.view();
      if (key.empty() || !((changed_b != 0 && index.has(key)) || is_left_over_key(no2, key))) {
        continue;
      }
    } else if (changed_b == 0 || !index.has(key)) {
      continue;
    }
    if (near.count++ == 0) near.first = i + 1;
  }
  return near;
}

}  // namespace zarvek
