#include "match/result_file.h"

#include <cstddef>
#include <cstring>

#include "codec/kumitate.h"
#include "codec/limits.h"
#include "match/matching.h"
#include "run/io/result_channel.h"
#include "run/io/texts.h"

namespace zarvek {
namespace {

// The result channel holds the longest result file that the limits allow,
// so that a whole run goes to the file in one write: the data lines, and
// fifteen more lines (the header block, the two label lines, the count
// line and the empty lines), none longer than the line buffer.
static_assert(kLineEnd.size() == kLineEndBytes, "the limits count CR LF line ends");
constexpr std::size_t kLongestResultFile = kTableRows * (kJoinedLineBytes + kLineEnd.size()) +
                                           kTableRows * (kUnmatchedLineBytes + kLineEnd.size()) +
                                           15 * (kLineBytes + kLineEnd.size());
static_assert(kLongestResultFile <= kResultCapacity, "a whole result file fits the channel");

constexpr std::string_view kRule = "-----------------------------------------------";

void write_header(const ResultNames& names, const DataSetShape& a, const DataSetShape& b,
                  Lines& out) {
  out.text(" ").text("[ZARVEK DATA FILE @ 200615]").end();
  out.text(" ").text(kRule).end();
  out.text(" ").text(texts::kHeaderNameA).text(names.a.data(), names.a.size()).end();
  out.text(" ").text("NREAD of A  > ").list_number(a.count).end();
  out.text(" ").text(texts::kHeaderNameB).text(names.b.data(), names.b.size()).end();
  out.text(" ").text("NREAD of B  > ").list_number(b.count).end();
  out.text(" ").text("OUTPUT      > ").text(names.result).end();
  out.text(" ").text(kRule).end();
}

// Labels such as B2, one letter and one digit, each with its comma.
void write_labels(char letter, std::int32_t from, std::int32_t to, Lines& out) {
  for (std::int32_t x = from; x <= to; ++x) out.text(&letter, 1).number(x, 1).text(",");
}

// Builds a data line in line and puts it, with its line end, on the sink.
template <std::size_t N>
void write_line(std::int32_t n, std::int32_t k, const std::array<Field, N>& slots, LineBuffer& line,
                Sink& out) {
  static_assert(kJoinedLineBytes + kLineEnd.size() <= kLineBytes, "room for the line end");
  std::int32_t len = 0;
  kumitate(n, len, k, slots, line);
  std::memcpy(line.data() + len, kLineEnd.data(), kLineEnd.size());
  out.put(line.data(), static_cast<std::size_t>(len) + kLineEnd.size());
}

}  // namespace

bool write_result(const ResultNames& names, TableA& no, const DataSetShape& a, TableB& no2,
                  const DataSetShape& b, Sink& result, Sink& console) {
  Lines out(result);
  LineBuffer line;
  write_header(names, a, b, out);
  if (result.failed()) return false;

  match(no, a, no2, b);
  const std::int32_t ka = a.fields();
  const std::int32_t kb = b.fields();

  out.end().text("A1,");
  write_labels('A', 2, ka, out);
  write_labels('B', 2, kb, out);
  out.text(" ").end();

  // A row of A serves as the slots unchanged: the assembler reads only its
  // first kA + kB - 1 columns.
  for (std::int32_t i = 0; i < a.count; ++i) write_line(ka + kb - 1, 0, no[i], line, result);

  std::int32_t unmatched = count_unmatched(no2, b);
  if (unmatched == 0) return !result.failed();

  out.end().end().text(texts::kUnmatchedInFile).number(unmatched, 3).end();
  Lines(console).end().blanks(10).text(texts::kUnmatchedConsole).number(unmatched, 3).end();
  out.end().text("B1,");
  for (std::int32_t c = 1; c < ka; ++c) out.text(",");
  write_labels('B', 2, kb, out);
  out.text(" ").end();
  // So does a row of B, for its own kB columns.
  for (std::int32_t j = 0; j < b.count; ++j) {
    if (!is_consumed(no2[j][0])) write_line(kb, a.boundary_count, no2[j], line, result);
  }
  return !result.failed();
}

}  // namespace zarvek
