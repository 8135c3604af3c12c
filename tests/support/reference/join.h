// The key join, read from the rules: every record of A, in file order,
// takes the first record of B with the same key that no record before it
// took, and the data lines of the result file follow from that pairing.
#pragma once

#include <string>
#include <vector>

#include "support/reference/data_sets.h"

namespace zarvek::reference {

// For each key of A, the index of the key of B that it takes, or -1: the
// first record of B with the same key that no earlier key of A took.
std::vector<long> partners(const std::vector<std::string>& a_keys,
                           const std::vector<std::string>& b_keys);

struct RefResult {
  std::vector<std::string> joined;     // one data line per record of A
  std::vector<std::string> unmatched;  // one per record of B that joined nothing
};

// The data lines, each without its line end: a joined line holds A's
// fields 1 to kA and B's fields 2 to kB of its partner (empty ones without
// a partner), an unmatched line B's key, kA - 1 empty columns and B's
// fields 2 to kB; every field ends with its comma. Both data sets must be
// within the table's rows.
RefResult join(const RefDataSet& a, const RefDataSet& b);

// A key as the check of keys typed differently compares it: blanks and
// full-width blanks dropped at both ends, full-width digits and letters
// made ASCII, ASCII letters made capitals, and leading zeros dropped from a
// key of digits alone (zeros alone give "0"). Characters are walked as
// pairs from the key's start.
std::string normalised_key(const std::string& key);

struct RefNearKeys {
  long count = 0;  // records of A without a partner
  long first = 0;  // 1-based, 0 when none
};

// The records of A without a partner whose normalised key, when not empty,
// is that of a record of B that no record of A took.
RefNearKeys near_keys(const RefDataSet& a, const RefDataSet& b);

}  // namespace zarvek::reference
