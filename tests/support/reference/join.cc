/*
 * Computes the expected result of the key join and the near-key finding. partners pairs each key
 * of A with the first untaken equal key of B. join turns that pairing into joined and unmatched
 * data lines padded to the widest field counts of A and B. near_keys reruns partners, then
 * compares the normalised keys of A's unpaired records with those of B's left-over records.
 */
#include "support/reference/join.h"

#include <set>

#include "support/lead_byte.h"

namespace zarvek::reference {
namespace {

const std::string& field_or_empty(const RefRecord& record, std::size_t f) {
  // A function-local static returned by reference, so a missing field yields an empty column.
  static const std::string kEmpty;
  return f < record.fields.size() ? record.fields[f] : kEmpty;
}

std::vector<std::string> keys_of(const RefDataSet& set) {
  std::vector<std::string> keys;
  // fields[0] always exists, because split_line gives every record at least one field.
  for (const RefRecord& record : set.records) keys.push_back(record.fields[0]);
  return keys;
}

}  // namespace

// Trace: two blanks, "00", then the full-width seven (82 56). The blanks are dropped, trail 0x56
// maps to '0' + 7, giving "007", and the digits-only rule makes it "7".
std::string normalised_key(const std::string& key) {
  // The characters, each one byte or a lead byte and the byte after it.
  std::vector<std::string> characters;
  for (std::size_t at = 0; at < key.size();) {
    const std::size_t width =
        tests::is_lead_byte(static_cast<unsigned char>(key[at])) && at + 1 < key.size() ? 2 : 1;
    characters.push_back(key.substr(at, width));
    at += width;
  }
  auto blank = [](const std::string& c) { return c == " " || c == "\x81\x40"; };
  while (!characters.empty() && blank(characters.front())) characters.erase(characters.begin());
  while (!characters.empty() && blank(characters.back())) characters.pop_back();

  std::string out;
  for (const std::string& c : characters) {
    const auto lead = static_cast<unsigned char>(c[0]);
    // Only pairs led by 0x82 with a trail in one of the three ranges are mapped: 0x4F to 0x58 give
    // '0' to '9', 0x60 to 0x79 give 'A' to 'Z', and 0x81 to 0x9A give 'a' to 'z'.
    if (c.size() == 2 && lead == 0x82) {
      const auto trail = static_cast<unsigned char>(c[1]);
      if (trail >= 0x4F && trail <= 0x58) {
        out += static_cast<char>('0' + trail - 0x4F);
        continue;
      }
      if (trail >= 0x60 && trail <= 0x79) {
        out += static_cast<char>('A' + trail - 0x60);
        continue;
      }
      if (trail >= 0x81 && trail <= 0x9A) {
        out += static_cast<char>('a' + trail - 0x81);
        continue;
      }
    }
    out += c;
  }
  // Letters fold in ASCII characters only, never in a byte of a pair.
  std::string folded;
  // A separate walk is needed so that a trail byte in the a to z range, inside a pair, is not
  // folded.
  for (std::size_t at = 0; at < out.size();) {
    const auto byte = static_cast<unsigned char>(out[at]);
    if (tests::is_lead_byte(byte) && at + 1 < out.size()) {
      folded += out.substr(at, 2);
      at += 2;
    } else {
      folded += static_cast<char>(byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte);
      ++at;
    }
  }
  // "000" becomes "0", "0120" becomes "120", and "A01" is left unchanged.
  if (!folded.empty() && folded.find_first_not_of("0123456789") == std::string::npos) {
    const std::size_t nonzero = folded.find_first_not_of('0');
    folded = nonzero == std::string::npos ? "0" : folded.substr(nonzero);
  }
  return folded;
}

RefNearKeys near_keys(const RefDataSet& a, const RefDataSet& b) {
  // The pairing is recomputed here, so near_keys does not depend on join.
  const std::vector<long> partner = partners(keys_of(a), keys_of(b));
  std::vector<bool> taken(b.records.size(), false);
  for (long j : partner) {
    if (j >= 0) taken[static_cast<std::size_t>(j)] = true;
  }
  std::set<std::string> left_over;
  for (std::size_t j = 0; j < b.records.size(); ++j) {
    // Keys are stored normalised, and the set counts each left-over key once.
    if (!taken[j]) left_over.insert(normalised_key(b.records[j].fields[0]));
  }
  RefNearKeys near;
  for (std::size_t i = 0; i < a.records.size(); ++i) {
    if (partner[i] >= 0) continue;
    const std::string key = normalised_key(a.records[i].fields[0]);
    // An empty normalised key, for example all blanks, never counts.
    if (key.empty() || left_over.count(key) == 0) continue;
    // count tallies every matching record of A; first keeps the 1-based line of the first one.
    if (near.count++ == 0) near.first = static_cast<long>(i) + 1;
  }
  return near;
}

std::vector<long> partners(const std::vector<std::string>& a_keys,
                           const std::vector<std::string>& b_keys) {
  // The nested loop, as the rule reads: each record of A in turn takes the
  // first record of B with its key that no earlier record of A took.
  std::vector<bool> taken(b_keys.size(), false);
  std::vector<long> partner;
  for (const std::string& key : a_keys) {
    long found = -1;
    // Example: A keys x, x, x and B keys x, y, x give partners 0, 2, then -1 for the third x.
    for (std::size_t j = 0; j < b_keys.size(); ++j) {
      if (!taken[j] && b_keys[j] == key) {
        taken[j] = true;
        found = static_cast<long>(j);
        break;
      }
    }
    partner.push_back(found);
  }
  return partner;
}

RefResult join(const RefDataSet& a, const RefDataSet& b) {
  const std::size_t ka = static_cast<std::size_t>(a.field_count());
  const std::size_t kb = static_cast<std::size_t>(b.field_count());
  const std::vector<long> partner = partners(keys_of(a), keys_of(b));
  std::vector<bool> joined_b(b.records.size(), false);

  RefResult result;
  for (std::size_t i = 0; i < a.records.size(); ++i) {
    std::string line;
    // Every A column up to ka ends with a comma, and missing fields give empty columns.
    for (std::size_t f = 0; f < ka; ++f) line += field_or_empty(a.records[i], f) + ",";
    if (partner[i] >= 0) {
      const RefRecord& taken = b.records[static_cast<std::size_t>(partner[i])];
      joined_b[static_cast<std::size_t>(partner[i])] = true;
      // B's field 1 is skipped, since it equals A's key.
      for (std::size_t f = 1; f < kb; ++f) line += field_or_empty(taken, f) + ",";
    } else {
      // Example with ka = 3, kb = 2 and an unpaired A record "k,x": "k,x,," then one comma, giving
      // "k,x,,,".
      line += std::string(kb - 1, ',');
    }
    result.joined.push_back(std::move(line));
  }
  for (std::size_t j = 0; j < b.records.size(); ++j) {
    if (joined_b[j]) continue;
    // Example with ka = 3, kb = 2 and B record "m,5": "m," plus ",," plus "5,", giving "m,,,5,".
    std::string line = b.records[j].fields[0] + "," + std::string(ka - 1, ',');
    for (std::size_t f = 1; f < kb; ++f) line += field_or_empty(b.records[j], f) + ",";
    result.unmatched.push_back(std::move(line));
  }
  return result;
}

}  // namespace zarvek::reference
