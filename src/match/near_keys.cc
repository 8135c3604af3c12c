#include "match/near_keys.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "match/key_hash.h"
#include "match/matching.h"
#include "match/normal_key.h"

namespace zarvek {
namespace {

// The normal forms of the keys of B's left-over records that normalising
// changes, listed in order so that a form is found by halving: whatever the
// keys hold, that takes a number of comparisons that only the number of
// forms bounds. The order is by each form's hash, then by its bytes, so
// that most comparisons are of two numbers. B's keys that normalising
// leaves are in the join's index. Static storage, as every table of the
// run; each search orders the forms that it has just written.
using FormNumber = std::int16_t;

struct Listed {
  std::uint64_t hash;
  FormNumber number;  // in forms
};

NormalKey forms[kTableRows];
Listed listed[kTableRows];

// Whether x comes before the form key, whose hash is hash.
bool before(const Listed& x, std::uint64_t hash, std::string_view key) {
  return x.hash != hash ? x.hash < hash : forms[x.number].view() < key;
}

class ChangedFormsOfB {
 public:
  explicit ChangedFormsOfB(std::int32_t count) : end_(listed + count) {
    for (FormNumber number = 0; number < count; ++number) {
      listed[number] = Listed{hash_key(forms[number].view()), number};
    }
    std::sort(listed, end_, [](const Listed& x, const Listed& y) {
      return before(x, y.hash, forms[y.number].view());
    });
  }

  bool has(std::string_view key) const {
    if (end_ == listed) return false;
    const std::uint64_t hash = hash_key(key);
    const Listed* const at = std::lower_bound(
        listed, end_, key,
        [hash](const Listed& x, std::string_view key) { return before(x, hash, key); });
    return at != end_ && at->hash == hash && forms[at->number].view() == key;
  }

 private:
  Listed* end_;
};

}  // namespace

NearKeys find_near_keys(const RecordTable& no, const LoadReport& a, const RecordTable& no2,
                        const LoadReport& b, const Pairing& pairing, const KeyIndex& index) {
  // A key of A without a partner never equals a key of B left over: the
  // join would have paired them. So a pair counts only when normalising
  // changes one of its keys at least.
  NearKeys near;
  std::int32_t left_over = 0;
  std::int32_t changed_b = 0;
  for (std::int32_t j = 0; j < b.count; ++j) {
    if (pairing.taken[j]) continue;
    ++left_over;
    const std::string_view key = no2[j].field(0);
    if (!normalising_changes(key)) continue;
    normalise_key(key, &forms[changed_b]);
    if (forms[changed_b].length != 0) ++changed_b;
  }
  if (left_over == 0) return near;
  const ChangedFormsOfB changed_forms(changed_b);

  // A's unchanged keys can meet only B's changed forms, A's changed forms
  // any left-over key of B.
  NormalKey form;
  for (std::int32_t i = 0; i < a.count; ++i) {
    if (pairing.partner[i] != Pairing::kNoPartner) continue;
    const std::string_view key = no[i].field(0);
    bool near_key = false;
    if (normalising_changes(key)) {
      normalise_key(key, &form);
      near_key = form.length != 0 &&
                 (changed_forms.has(form.view()) || is_left_over_key(index, no2, form.view()));
    } else {
      near_key = changed_forms.has(key);
    }
    if (near_key && near.count++ == 0) near.first = i + 1;
  }
  return near;
}

}  // namespace zarvek
