// The indexed join against the pairing of the shared reference, on many
// generated tables: every row of A must hold the fields of the row of B
// that the reference pairs it with (blanks without one), and exactly the
// paired rows of B must be marked consumed.
#include "match/matching.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/reference/join.h"

namespace zarvek {
namespace {

TableA no;
TableB no2;
TableA expected_no;
TableB expected_no2;

Field field_of(const std::string& bytes) {
  Field field;
  set_text(field, bytes);
  return field;
}

// Keys that the tables draw from. Loaded keys never begin with a comma.
struct KeyPools {
  std::vector<Field> a;
  std::vector<Field> b;
};

std::vector<Field> plain_keys(int count, const std::string& prefix) {
  std::vector<Field> keys;
  for (int i = 0; i < count; ++i) keys.push_back(field_of(prefix + std::to_string(i)));
  return keys;
}

// 40-byte keys that share their first 39 bytes.
std::vector<Field> last_byte_keys(const std::string& last_bytes) {
  std::vector<Field> keys;
  for (char last : last_bytes) keys.push_back(field_of(std::string(39, 'K') + last));
  return keys;
}

struct Shape {
  const char* name;
  KeyPools pools;
};

std::vector<Shape> shapes() {
  std::vector<Field> few = plain_keys(4, "K");
  std::vector<Field> with_empty = plain_keys(3, "k");
  with_empty.push_back(field_of(""));     // the empty key: 40 blanks
  with_empty.push_back(field_of(" k0"));  // a leading blank makes another key
  std::vector<Field> last_bytes = last_byte_keys("ABCDEFGHabcdefgh\x81\xfe");
  std::vector<Field> many = plain_keys(5000, "27101C-");
  return {
      {/*name=*/"duplicates_on_both_sides", /*pools=*/{few, few}},
      {/*name=*/"empty_and_blank_led_keys", /*pools=*/{with_empty, with_empty}},
      {/*name=*/"keys_differing_in_the_last_byte", /*pools=*/{last_bytes, last_bytes}},
      {/*name=*/"all_unmatched",
       /*pools=*/{last_byte_keys("0123456789"), last_byte_keys("ABCDEFGHIJ")}},
      {/*name=*/"mostly_distinct", /*pools=*/{many, many}},
  };
}

struct Generated {
  DataSetShape a;
  DataSetShape b;
};

// Fills both tables with rows of random keys from the pools and numbered
// fields; A's columns beyond its own fields hold bytes that the join must
// overwrite.
Generated generate(const KeyPools& pools, std::int32_t rows_a, std::int32_t rows_b,
                   std::mt19937& random) {
  Generated g;
  g.a.count = rows_a;
  g.b.count = rows_b;
  g.a.boundary_count = 2 + static_cast<std::int32_t>(random() % 6);
  g.b.boundary_count = 2 + static_cast<std::int32_t>(random() % 6);
  for (std::int32_t i = 0; i < rows_a; ++i) {
    for (Field& cell : no[i]) cell.fill('#');
    no[i][0] = pools.a[random() % pools.a.size()];
    for (std::int32_t c = 1; c < g.a.fields(); ++c) no[i][c] = field_of("a" + std::to_string(i));
  }
  for (std::int32_t j = 0; j < rows_b; ++j) {
    no2[j][0] = pools.b[random() % pools.b.size()];
    for (std::int32_t c = 1; c < kFieldsPerRecord; ++c) {
      no2[j][c] = field_of("b" + std::to_string(j) + "." + std::to_string(c));
    }
  }
  return g;
}

// The tables as the reference's pairing leaves them: B's fields 2 onward
// in each row of A behind A's own, blanks without a partner, and the
// consumed mark on the key of every row of B that was taken.
void expect_reference_join(const Generated& g) {
  expected_no = no;
  expected_no2 = no2;
  std::vector<std::string> a_keys;
  std::vector<std::string> b_keys;
  for (std::int32_t i = 0; i < g.a.count; ++i)
    a_keys.emplace_back(no[i][0].begin(), no[i][0].end());
  for (std::int32_t j = 0; j < g.b.count; ++j)
    b_keys.emplace_back(no2[j][0].begin(), no2[j][0].end());
  const std::vector<long> partner = reference::partners(a_keys, b_keys);
  const std::int32_t ka = g.a.fields();
  for (std::int32_t i = 0; i < g.a.count; ++i) {
    for (std::int32_t c = 1; c < g.b.fields(); ++c) {
      Field& cell = expected_no[i][ka + c - 1];
      if (partner[i] >= 0) {
        cell = no2[partner[i]][c];
      } else {
        fill_blanks(cell);
      }
    }
    if (partner[i] >= 0) expected_no2[partner[i]][0][0] = kConsumedMark;
  }
}

// Runs the join and compares everything it leaves with the reference: A's
// joined rows and B's keys with their marks.
void expect_same_join(const Generated& g, const std::string& label) {
  expect_reference_join(g);
  match(no, g.a, no2, g.b);

  const std::int32_t joined_columns = g.a.fields() + g.b.fields() - 1;
  for (std::int32_t i = 0; i < g.a.count; ++i) {
    for (std::int32_t c = 0; c < joined_columns; ++c) {
      ASSERT_EQ(no[i][c], expected_no[i][c])
          << label << ": row " << i + 1 << " of A, column " << c + 1;
    }
  }
  for (std::int32_t j = 0; j < g.b.count; ++j) {
    ASSERT_EQ(no2[j][0], expected_no2[j][0]) << label << ": key of row " << j + 1 << " of B";
  }
  EXPECT_EQ(count_unmatched(no2, g.b), count_unmatched(expected_no2, g.b)) << label;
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
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

TEST(MatchingTest, EveryRecordMatchedWhenAIsBInAnotherOrder) {
  std::mt19937 random(7);
  for (std::int32_t rows : {1, 2, 300, kTableRows}) {
    std::vector<Field> keys = plain_keys(rows, "K");
    KeyPools pools{keys, keys};
    Generated g = generate(pools, rows, rows, random);
    // B holds every key of A once, in reverse order, duplicates included.
    for (std::int32_t j = 0; j < rows; ++j) no2[j][0] = no[rows - 1 - j][0];
    expect_same_join(g, "rows " + std::to_string(rows));
    EXPECT_EQ(count_unmatched(no2, g.b), 0) << rows;
  }
}

}  // namespace
}  // namespace zarvek
