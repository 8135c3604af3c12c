#include "support/result_layouts.h"

#include <cstdio>

namespace zarvek::tests {
namespace {

// 1000 records of B that join nothing: a count wider than its 3 columns
// shows as asterisks.
LayoutCase thousand_unmatched() {
  LayoutCase c{.name = "ThousandUnmatchedShowAsAsterisks",
               .a = "K,a\n",
               .b = "",
               .labels = "A1,A2,B2, ",
               .joined = {"K,a,,"},
               .unmatched_labels = "B1,,B2, "};
  for (int i = 1; i <= 1000; ++i) {
    char key[8];
    std::snprintf(key, sizeof key, "U%04d", i);
    c.b += std::string(key) + ",x\n";
    c.unmatched.push_back(std::string(key) + ",,x,");
  }
  return c;
}

}  // namespace

const std::vector<LayoutCase>& layout_cases() {
  static const std::vector<LayoutCase> cases = {
      // Duplicate keys pair off in file order.
      {.name = "DuplicateKeysPairOffInOrder",
       .a = "K1,a1\nK2,a2\nK1,a3\nK9,a4\n",
       .b = "K1,b1,c1\nK3,b3,c3\nK1,b2,c2\n",
       .labels = "A1,A2,B2,B3, ",
       .joined = {"K1,a1,b1,c1,", "K2,a2,,,", "K1,a3,b2,c2,", "K9,a4,,,"},
       .unmatched_labels = "B1,,B2,B3, ",
       .unmatched = {"K3,,b3,c3,"}},
      // With B's records keys alone, the joined lines carry A's fields only.
      {.name = "KeysAloneInB",
       .a = "K1,a1\nK2,a2\n",
       .b = "K2\nK3\n",
       .labels = "A1,A2, ",
       .joined = {"K1,a1,", "K2,a2,"},
       .unmatched_labels = "B1,, ",
       .unmatched = {"K3,,"}},
      {.name = "SixFieldsOnBothSides",
       .a = "K1,a2,a3,a4,a5,a6\nK2,c2,c3,c4,c5,c6\n",
       .b = "K2,b2,b3,b4,b5,b6\nK7,d2,d3,d4,d5,d6\n",
       .labels = "A1,A2,A3,A4,A5,A6,B2,B3,B4,B5,B6, ",
       .joined = {"K1,a2,a3,a4,a5,a6,,,,,,", "K2,c2,c3,c4,c5,c6,b2,b3,b4,b5,b6,"},
       .unmatched_labels = "B1,,,,,,B2,B3,B4,B5,B6, ",
       .unmatched = {"K7,,,,,,d2,d3,d4,d5,d6,"}},
      {.name = "JoinedLineLongerThan80BytesIsWrittenWhole",
       .a = "K1," + std::string(40, 'a') + "," + std::string(36, 'b') + "\n",
       .b = "K1," + std::string(40, 'c') + "," + std::string(36, 'd') + "\n",
       .labels = "A1,A2,A3,B2,B3, ",
       .joined = {"K1," + std::string(40, 'a') + "," + std::string(36, 'b') + "," +
                  std::string(40, 'c') + "," + std::string(36, 'd') + ","}},
      // An empty key joins the first unused empty key of B, once.
      {.name = "EmptyKeysInA",
       .a = ",a1\nK,a2\n,a3\n",
       .b = ",b1\nK,bk\n",
       .labels = "A1,A2,B2, ",
       .joined = {",a1,b1,", "K,a2,bk,", ",a3,,"}},
      {.name = "EmptyKeyInBUnmatched",
       .a = "K,a\n",
       .b = ",b1\nK,bk\n",
       .labels = "A1,A2,B2, ",
       .joined = {"K,a,bk,"},
       .unmatched_labels = "B1,,B2, ",
       .unmatched = {",,b1,"}},
      {.name = "EmptyKeysJoinInOrder",
       .a = ",a\nx,b\n",
       .b = ",1\n,2\n",
       .labels = "A1,A2,B2, ",
       .joined = {",a,1,", "x,b,,"},
       .unmatched_labels = "B1,,B2, ",
       .unmatched = {",,2,"}},
      // Keys are compared whole: a leading blank and letter case count; a
      // trailing blank is padding like the rest of the field.
      {.name = "KeysDifferingByLeadingBlankOrCase",
       .a = "k1,a1\n K1,a2\nK1 ,a3\n",
       .b = "K1,b1\n",
       .labels = "A1,A2,B2, ",
       .joined = {"k1,a1,,", " K1,a2,,", "K1,a3,b1,"}},
      {.name = "KeysOfBDifferingByLeadingBlankOrCase",
       .a = "k,a\n",
       .b = " k,1\nK,2\n",
       .labels = "A1,A2,B2, ",
       .joined = {"k,a,,"},
       .unmatched_labels = "B1,,B2, ",
       .unmatched = {" k,,1,", "K,,2,"},
       .near_keys = 1,
       .first_near_key = 1},
      // Fields beyond a record's own are empty columns, on either side.
      {.name = "ShortRecordsReadAsEmptyFields",
       .a = "k,1,2\nj\nm\n",
       .b = "j,x\nk,y,z\nn\n",
       .labels = "A1,A2,A3,B2,B3, ",
       .joined = {"k,1,2,y,z,", "j,,,x,,", "m,,,,,"},
       .unmatched_labels = "B1,,,B2,B3, ",
       .unmatched = {"n,,,,,"}},
      {.name = "EveryRecordOfBJoined",
       .a = "K1,a1\nK2,a2\n",
       .b = "K2,b2\nK1,b1\n",
       .labels = "A1,A2,B2, ",
       .joined = {"K1,a1,b1,", "K2,a2,b2,"}},
      {.name = "EmptyDataSetA",
       .a = "",
       .b = "k,1\n",
       .labels = "A1,B2, ",
       .joined = {},
       .unmatched_labels = "B1,B2, ",
       .unmatched = {"k,1,"}},
      {.name = "EmptyDataSetB", .a = "k,1\n", .b = "", .labels = "A1,A2, ", .joined = {"k,1,"}},
      thousand_unmatched(),
  };
  return cases;
}

}  // namespace zarvek::tests
