// The indexed join against the pairing of the shared reference, on many
// generated tables: every row of A must name the row of B that the
// reference pairs it with (none without one), and exactly the paired rows
// of B must be marked taken.
#include "match/matching.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/reference/join.h"

namespace zarvek {
namespace {

RecordTable no;
RecordTable no2;
Pairing pairing;
KeyIndex index;

// A row whose record is key alone, as loading leaves it: keys hold no
// comma and no trailing blank.
Row row_of(const std::string& key) {
  Row row;
  set_text(&row.record, key);
  row.boundary_count = 2;
  row.fields.fill(FieldBounds{});
  row.fields[0].length = static_cast<std::uint8_t>(key.size());
  return row;
}

// Keys that the tables draw from.
struct KeyPools {
  std::vector<std::string> a;
  std::vector<std::string> b;
};

std::vector<std::string> plain_keys(int count, const std::string& prefix) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back(prefix + std::to_string(i));
  return keys;
}

// 40-byte keys that share their first 39 bytes.
std::vector<std::string> last_byte_keys(const std::string& last_bytes) {
  std::vector<std::string> keys;
  for (char last : last_bytes) keys.push_back(std::string(39, 'K') + last);
  return keys;
}

struct Shape {
  const char* name;
  KeyPools pools;
};

std::vector<Shape> shapes() {
  std::vector<std::string> few = plain_keys(4, "K");
  std::vector<std::string> with_empty = plain_keys(3, "k");
  with_empty.push_back("");     // the empty key: its record begins with a comma
  with_empty.push_back(" k0");  // a leading blank makes another key
  with_empty.push_back("k0 x");
  std::vector<std::string> last_bytes = last_byte_keys("ABCDEFGHabcdefgh\x81\xfe");
  // Keys of every length from 1 to 40 that differ only in length.
  std::vector<std::string> lengths;
  for (int length = 1; length <= 40; ++length) lengths.push_back(std::string(length, 'L'));
  std::vector<std::string> many = plain_keys(5000, "27101C-");
  return {
      {.name = "duplicates_on_both_sides", .pools = {.a = few, .b = few}},
      {.name = "empty_and_blank_led_keys", .pools = {.a = with_empty, .b = with_empty}},
      {.name = "keys_differing_in_the_last_byte", .pools = {.a = last_bytes, .b = last_bytes}},
      {.name = "keys_differing_in_length", .pools = {.a = lengths, .b = lengths}},
      {.name = "all_unmatched",
       .pools = {.a = last_byte_keys("0123456789"), .b = last_byte_keys("ABCDEFGHIJ")}},
      {.name = "mostly_distinct", .pools = {.a = many, .b = many}},
  };
}

struct Generated {
  LoadReport a;
  LoadReport b;
  std::vector<std::string> a_keys;
  std::vector<std::string> b_keys;
};

// Fills both tables with rows of random keys from the pools; the pairing
// holds values that the join must overwrite.
Generated generate(const KeyPools& pools, std::int32_t rows_a, std::int32_t rows_b,
                   std::mt19937& random) {
  Generated g;
  g.a.count = rows_a;
  g.b.count = rows_b;
  for (std::int32_t i = 0; i < rows_a; ++i) {
    g.a_keys.push_back(pools.a[random() % pools.a.size()]);
    no[i] = row_of(g.a_keys.back());
  }
  for (std::int32_t j = 0; j < rows_b; ++j) {
    g.b_keys.push_back(pools.b[random() % pools.b.size()]);
    no2[j] = row_of(g.b_keys.back());
  }
  pairing.partner.fill(static_cast<Pairing::RowIndex>(kTableRows));  // no row, and not kNoPartner
  pairing.taken.fill(true);
  return g;
}

// Runs the join and compares the pairing with the reference's: A's
// partners and B's taken marks.
void expect_same_join(const Generated& g, const std::string& label) {
  const std::vector<long> partner = reference::partners(g.a_keys, g.b_keys);
  std::vector<bool> taken(g.b_keys.size(), false);
  for (long j : partner) {
    if (j >= 0) taken[j] = true;
  }
  match(no, g.a, no2, g.b, pairing, index);

  for (std::int32_t i = 0; i < g.a.count; ++i) {
    ASSERT_EQ(pairing.partner[i], partner[i]) << label << ": row " << i + 1 << " of A";
  }
  std::int32_t unmatched = 0;
  for (std::int32_t j = 0; j < g.b.count; ++j) {
    ASSERT_EQ(pairing.taken[j], taken[j]) << label << ": row " << j + 1 << " of B";
    unmatched += taken[j] ? 0 : 1;
  }
  EXPECT_EQ(count_unmatched(pairing, g.b), unmatched) << label;
}

TEST(MatchingTest, PairsLikeTheNestedLoopOnGeneratedTables) {
  std::mt19937 random(20240611);
  for (const Shape& shape : shapes()) {
    for (int round = 0; round < 150; ++round) {
      // Mostly small tables, some empty on either side, some at full size.
      std::int32_t rows_a = static_cast<std::int32_t>(random() % 120);
      std::int32_t rows_b = static_cast<std::int32_t>(random() % 120);
      if (round % 50 == 7) rows_a = kTableRows;
      if (round % 50 == 9) rows_b = kTableRows;
      Generated g = generate(shape.pools, rows_a, rows_b, random);
      expect_same_join(g, std::string(shape.name) + " round " + std::to_string(round));
      if (testing::Test::HasFatalFailure()) return;
    }
  }
}

TEST(MatchingTest, EveryRecordMatchedWhenAIsBInAnotherOrder) {
  std::mt19937 random(7);
  for (std::int32_t rows : {1, 2, 300, kTableRows}) {
    std::vector<std::string> keys = plain_keys(rows, "K");
    KeyPools pools{keys, keys};
    Generated g = generate(pools, rows, rows, random);
    // B holds every key of A once, in reverse order, duplicates included.
    for (std::int32_t j = 0; j < rows; ++j) {
      g.b_keys[j] = g.a_keys[rows - 1 - j];
      no2[j] = row_of(g.b_keys[j]);
    }
    expect_same_join(g, "rows " + std::to_string(rows));
    EXPECT_EQ(count_unmatched(pairing, g.b), 0) << rows;
  }
}

// A key is its record's first field: the bytes behind it, up to the end of
// the record, take no part in the comparison.
TEST(MatchingTest, ComparesTheKeyAloneNotTheRestOfItsRecord) {
  LoadReport a;
  LoadReport b;
  a.count = 1;
  b.count = 2;
  no[0] = row_of("K1");
  no[0].record[2] = ',';
  no[0].record[3] = 'x';
  no2[0] = row_of("K1x");
  no2[1] = row_of("K1");
  no2[1].record[2] = ',';
  no2[1].record[3] = 'y';
  match(no, a, no2, b, pairing, index);
  EXPECT_EQ(pairing.partner[0], 1);
  EXPECT_FALSE(pairing.taken[0]);
  EXPECT_TRUE(pairing.taken[1]);
}

}  // namespace
}  // namespace zarvek
