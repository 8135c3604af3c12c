#include "match/near_keys.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "codec/text.h"
#include "match/key_hash.h"
#include "match/matching.h"
#include "match/texts.h"

namespace zarvek {
namespace {

constexpr unsigned char kFullWidthLead = 0x82;
constexpr unsigned char kFullWidthBlank[] = {0x81, 0x40};

bool is_full_width_blank(const unsigned char* at, const unsigned char* end) {
  return end - at >= 2 && at[0] == kFullWidthBlank[0] && at[1] == kFullWidthBlank[1];
}

// The ASCII form of a full-width digit or letter (0x82 and trail), capitals
// for both cases; 0 for any other character.
char ascii_of_full_width(unsigned char trail) {
  if (trail >= 0x4F && trail <= 0x58) return static_cast<char>('0' + (trail - 0x4F));
  if (trail >= 0x60 && trail <= 0x79) return static_cast<char>('A' + (trail - 0x60));
  if (trail >= 0x81 && trail <= 0x9A) return static_cast<char>('A' + (trail - 0x81));
  return 0;
}

char capital(unsigned char byte) {
  return static_cast<char>(byte >= 'a' && byte <= 'z' ? byte - ('a' - 'A') : byte);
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

// The bytes that normalised keys can end in. A key's last two bytes decide
// the last byte of its normalised form: the last byte itself, its capital,
// or, after 0x82, the ASCII form of a full-width digit or letter; only a
// trailing full-width blank hides the character before it.
class LastBytes {
 public:
  void add(unsigned char byte) { has_[byte] = true; }

  // Adds every byte that key's normalised form can end in.
  void add_ends_of(std::string_view key) {
    if (key.empty()) return;
    const Ends ends = ends_of(key);
    if (ends.hidden) {
      std::fill(std::begin(has_), std::end(has_), true);
      return;
    }
    has_[ends.last] = has_[ends.capital] = has_[ends.ascii] = true;
  }

  // Whether key's normalised form can end in one of the bytes.
  bool may_end(std::string_view key) const {
    if (key.empty()) return false;
    const Ends ends = ends_of(key);
    return ends.hidden || has_[ends.last] || has_[ends.capital] || has_[ends.ascii];
  }

 private:
  struct Ends {
    bool hidden;  // by a trailing full-width blank
    unsigned char last, capital, ascii;
  };

  static Ends ends_of(std::string_view key) {
    const auto last = static_cast<unsigned char>(key.back());
    const auto before = key.size() >= 2 ? static_cast<unsigned char>(key[key.size() - 2]) : 0;
    const char ascii = before == kFullWidthLead ? ascii_of_full_width(last) : 0;
    return Ends{before == kFullWidthBlank[0] && last == kFullWidthBlank[1], last,
                static_cast<unsigned char>(capital(last)),
                ascii != 0 ? static_cast<unsigned char>(ascii) : last};
  }

  bool has_[256] = {};
};

// The normalised keys of the records of B left over, once each, and their
// index: an open-addressing hash table of numbers into them, plus one.
// Static storage, as every table of the run.
using KeyNumber = std::int16_t;

NormalKey keys_of_b[kTableRows];
KeyNumber entries[kMaxIndexEntries];

// The entry of key, or the free entry where it belongs.
KeyNumber& find_entry(std::string_view key, std::int32_t entry_count) {
  const std::uint64_t mask = static_cast<std::uint64_t>(entry_count - 1);
  std::uint64_t at = hash_key(key) & mask;
  for (;;) {
    KeyNumber& entry = entries[at];
    if (entry == 0 || keys_of_b[entry - 1].view() == key) return entry;
    at = (at + 1) & mask;
  }
}

}  // namespace

void normalise_key(std::string_view key, NormalKey* out) {
  if (key.size() > kFieldBytes) key = key.substr(0, kFieldBytes);  // keys are fields
  const auto* at = reinterpret_cast<const unsigned char*>(key.data());
  const auto* const end = at + key.size();
  for (;;) {
    if (at < end && *at == kBlank) {
      ++at;
    } else if (is_full_width_blank(at, end)) {
      at += 2;
    } else {
      break;
    }
  }
  std::size_t length = 0;
  std::size_t kept = 0;  // the length up to the last character that is no blank
  while (at < end) {
    if (is_lead_byte(static_cast<char>(*at)) && end - at >= 2) {
      const char ascii = at[0] == kFullWidthLead ? ascii_of_full_width(at[1]) : 0;
      if (ascii != 0) {
        out->bytes[length++] = ascii;
      } else {
        out->bytes[length++] = static_cast<char>(at[0]);
        out->bytes[length++] = static_cast<char>(at[1]);
      }
      if (!is_full_width_blank(at, end)) kept = length;
      at += 2;
    } else {
      out->bytes[length++] = capital(*at);
      if (*at != kBlank) kept = length;
      ++at;
    }
  }
  out->length = static_cast<std::uint8_t>(kept);
  if (out->length > 1 && out->bytes[0] == '0') drop_leading_zeros(out);
}

NearKeys find_near_keys(const RecordTable& no, const LoadReport& a, const RecordTable& no2,
                        const LoadReport& b, const Pairing& pairing) {
  NearKeys near;
  const std::int32_t left_over = count_unmatched(pairing, b);
  if (left_over == 0) return near;

  // Two keys normalise alike only when their normalised forms end in the
  // same byte, which a key's last two bytes decide: a key that no key of
  // the other side can meet so is not normalised at all, which spares most
  // of them where many records found no partner.
  LastBytes ends_of_a;
  for (std::int32_t i = 0; i < a.count; ++i) {
    if (pairing.partner[i] == Pairing::kNoPartner) ends_of_a.add_ends_of(no[i].field(0));
  }
  const std::int32_t entry_count = entry_count_for(left_over);
  std::memset(entries, 0, sizeof(KeyNumber) * static_cast<std::size_t>(entry_count));
  LastBytes ends_of_b;
  KeyNumber stored = 0;
  for (std::int32_t j = 0; j < b.count; ++j) {
    if (pairing.taken[j] || !ends_of_a.may_end(no2[j].field(0))) continue;
    NormalKey& key = keys_of_b[stored];
    normalise_key(no2[j].field(0), &key);
    if (key.length == 0) continue;
    KeyNumber& entry = find_entry(key.view(), entry_count);
    if (entry != 0) continue;
    entry = ++stored;
    ends_of_b.add(static_cast<unsigned char>(key.bytes[key.length - 1]));
  }
  if (stored == 0) return near;

  NormalKey key;
  for (std::int32_t i = 0; i < a.count; ++i) {
    if (pairing.partner[i] != Pairing::kNoPartner || !ends_of_b.may_end(no[i].field(0))) continue;
    normalise_key(no[i].field(0), &key);
    if (key.length == 0 || find_entry(key.view(), entry_count) == 0) continue;
    if (near.count++ == 0) near.first = i + 1;
  }
  return near;
}

void write_near_keys(Sink& console, const NearKeys& near) {
  if (near.count == 0) return;
  Lines lines(console);
  lines.blanks(10).text(texts::kCountA).number(near.count, 5).text(texts::kNearKeysTail).end();
  lines.blanks(kNoteSecondLineIndent).text(texts::kNearKeysKinds).number(near.first, 5);
  lines.text(texts::kNearKeysFirstTail).end();
}

}  // namespace zarvek
