#include "data_set_gen.h"

#include "codec/limits.h"
#include "support/sjis.h"

namespace zarvek_property {
namespace {

using zarvek::tests::sjis;

constexpr std::size_t kFields = zarvek::kFieldsPerRecord;

const std::string kForty = "0123456789abcdefghijABCDEFGHIJ0123456789";

const std::vector<std::string>& value_pool() {
  static const std::vector<std::string> kValues = {
      "",
      "x",
      "1",
      "a b",
      " lead",
      "trail ",
      sjis("茨木"),
      sjis("京都成章"),
      sjis("１２３"),
      sjis("全角，読点"),  // a full-width comma is text
      std::string("nul\0byte", 8),
      "tab\there",
      "\x1a",
      kForty,
      sjis("二十文字ちょうどの全角文字列です。はい"),  // 40 bytes
  };
  return kValues;
}

// Values longer than a field: the tool keeps their first 40 bytes, 39 when
// the 40th is the lead byte of a double-byte character.
const std::vector<std::string>& long_pool() {
  static const std::vector<std::string> kLong = {
      kForty + "X",
      kForty + "tail beyond forty bytes",
      sjis("二十文字を超える全角文字列なので切られます"),
      "x" + sjis("二十文字を超える全角文字列なので切られます"),
  };
  return kLong;
}

std::string value(Rng& rng) {
  return rng.percent(4) ? rng.pick(long_pool()) : rng.pick(value_pool());
}

}  // namespace

std::uint32_t Rng::next() {
  // xorshift64*
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return static_cast<std::uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
}

std::size_t record_count(Rng& rng) {
  std::uint32_t size_class = rng.below(100);
  if (size_class < 60) return rng.below(9);
  if (size_class < 90) return 9 + rng.below(52);
  if (size_class < 98) return 61 + rng.below(340);
  return 2998 + rng.below(4);
}

std::vector<std::string> key_pool(Rng& rng, std::size_t records) {
  static const std::vector<std::string> kKeys = {
      "K1",   "K2",         "K3",   "",
      " K1",  "k1",         "K1 ",                   // the same key as K1 once blank-padded
      "    ", sjis("北野"), kForty, kForty + "-41",  // the same key as kForty once cut
      "\t",   "\x1a",
  };
  std::vector<std::string> keys;
  std::size_t count = 1 + rng.below(6);
  for (std::size_t i = 0; i < count; ++i) keys.push_back(rng.pick(kKeys));
  // Large data sets get many keys too, most of them in both data sets.
  std::size_t extra = records > 60 ? records / 2 : 0;
  for (std::size_t i = 0; i < extra; ++i) keys.push_back("R" + std::to_string(i));
  return keys;
}

DataSet generate(Rng& rng, std::size_t lines, const std::vector<std::string>& keys) {
  static const std::vector<std::string> kEnds = {"\n", "\r\n", "\r"};
  static const std::vector<std::string> kEndNames = {"LF", "CRLF", "CR"};
  std::uint32_t end_kind = rng.below(3);
  const std::string& end = kEnds[end_kind];
  const bool end_after_last = rng.percent(80);
  const std::size_t fields = 1 + rng.below(kFields);

  DataSet set;
  set.line_end = kEndNames[end_kind];
  std::vector<std::string> raw;
  for (std::size_t r = 0; r < lines; ++r) {
    std::size_t count = fields;
    if (rng.percent(20)) count = 1 + rng.below(kFields);
    if (rng.percent(3)) count = kFields + 1 + rng.below(3);  // beyond the six a record holds
    std::string line = rng.pick(keys);
    for (std::size_t f = 1; f < count; ++f) line += "," + value(rng);
    raw.push_back(std::move(line));
  }
  // Now and then the file ends in an empty line or an EOF byte.
  if (lines > 0 && rng.percent(5)) raw.back() = rng.percent(50) ? "" : "\x1a";

  for (std::size_t r = 0; r < raw.size(); ++r) {
    set.bytes += raw[r];
    // A last line that is empty exists only through its line end.
    if (r + 1 < raw.size() || end_after_last || raw[r].empty()) set.bytes += end;
  }
  set.expected = zarvek::reference::read_data_set(set.bytes);
  return set;
}

}  // namespace zarvek_property
