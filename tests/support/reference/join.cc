#include "support/reference/join.h"

namespace zarvek::reference {
namespace {

const std::string& field_or_empty(const RefRecord& record, std::size_t f) {
  static const std::string kEmpty;
  return f < record.fields.size() ? record.fields[f] : kEmpty;
}

std::vector<std::string> keys_of(const RefDataSet& set) {
  std::vector<std::string> keys;
  for (const RefRecord& record : set.records) keys.push_back(record.fields[0]);
  return keys;
}

}  // namespace

std::vector<long> partners(const std::vector<std::string>& a_keys,
                           const std::vector<std::string>& b_keys) {
  // The nested loop, as the rule reads: each record of A in turn takes the
  // first record of B with its key that no earlier record of A took.
  std::vector<bool> taken(b_keys.size(), false);
  std::vector<long> partner;
  for (const std::string& key : a_keys) {
    long found = -1;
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
    for (std::size_t f = 0; f < ka; ++f) line += field_or_empty(a.records[i], f) + ",";
    if (partner[i] >= 0) {
      const RefRecord& taken = b.records[static_cast<std::size_t>(partner[i])];
      joined_b[static_cast<std::size_t>(partner[i])] = true;
      for (std::size_t f = 1; f < kb; ++f) line += field_or_empty(taken, f) + ",";
    } else {
      line += std::string(kb - 1, ',');
    }
    result.joined.push_back(std::move(line));
  }
  for (std::size_t j = 0; j < b.records.size(); ++j) {
    if (joined_b[j]) continue;
    std::string line = b.records[j].fields[0] + "," + std::string(ka - 1, ',');
    for (std::size_t f = 1; f < kb; ++f) line += field_or_empty(b.records[j], f) + ",";
    result.unmatched.push_back(std::move(line));
  }
  return result;
}

}  // namespace zarvek::reference
