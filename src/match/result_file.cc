#include "match/result_file.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "codec/kumitate.h"
#include "codec/limits.h"
#include "match/matching.h"
#include "match/near_keys.h"
#include "match/texts.h"

namespace zarvek {
namespace {

constexpr std::string_view kRule = "-----------------------------------------------";

void write_header(const ResultNames& names, const LoadReport& a, const LoadReport& b, Lines& out) {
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

// Builds a data line of n fields in line and puts it, with its line end, on
// the sink.
void write_line(std::int32_t n, std::int32_t k, const LineFields& fields, LineBuffer& line,
                Sink& out) {
  static_assert(kLineEnd.size() == kLineEndBytes, "the limits count CR LF line ends");
  static_assert(kJoinedLineBytes + kLineEnd.size() <= kLineBytes, "room for the line end");
  std::int32_t len = 0;
  kumitate(n, len, k, fields, line);
  std::memcpy(line.data() + len, kLineEnd.data(), kLineEnd.size());
  out.put(line.data(), static_cast<std::size_t>(len) + kLineEnd.size());
}

// Puts fields from to to - 1 (0-based) of row into fields from at on.
void view_fields(const Row& row, int from, int to, LineFields* fields, int at) {
  for (int f = from; f < to; ++f) (*fields)[at++] = row.field(f);
}

}  // namespace

bool write_result(const ResultNames& names, const RecordTable& no, const LoadReport& a,
                  const RecordTable& no2, const LoadReport& b, const Pairing& pairing,
                  const KeyIndex& index, Sink& result, Sink& console, Notes notes) {
  Lines out(result);
  LineBuffer line;
  write_header(names, a, b, out);
  if (result.failed()) return false;

  const std::int32_t ka = a.fields();
  const std::int32_t kb = b.fields();

  out.end().text("A1,");
  write_labels('A', 2, ka, out);
  write_labels('B', 2, kb, out);
  out.text(" ").end();

  // A joined line: A's fields, then its partner's fields 2 to kB, or empty
  // ones without a partner.
  LineFields fields;
  for (std::int32_t i = 0; i < a.count; ++i) {
    view_fields(no[i], 0, ka, &fields, 0);
    if (pairing.partner[i] != Pairing::kNoPartner) {
      view_fields(no2[pairing.partner[i]], 1, kb, &fields, ka);
    } else {
      std::fill_n(fields.begin() + ka, kb - 1, std::string_view());
    }
    write_line(ka + kb - 1, 0, fields, line, result);
  }

  std::int32_t unmatched = count_unmatched(pairing, b);
  if (unmatched == 0) return !result.failed();

  // A console that fails here costs no result: the run reports it once the
  // result file is whole.
  constexpr int kUnmatchedColumns = 3;
  Lines say(console);
  say.end().blanks(10).text(texts::kUnmatchedConsole).number(unmatched, kUnmatchedColumns).end();
  if (notes == Notes::kWritten) {
    if (unmatched > 999) {  // shown as *** in three columns
      say.blanks(10).text(texts::kUnmatchedInFull).number(unmatched, 5);
      say.text(texts::kUnmatchedInFullTail).end();
    }
    write_near_keys(console, find_near_keys(no, a, no2, b, pairing, index));
  }
  out.end().end().text(texts::kUnmatchedInFile).number(unmatched, 3).end();
  out.end().text("B1,");
  for (std::int32_t c = 1; c < ka; ++c) out.text(",");
  write_labels('B', 2, kb, out);
  out.text(" ").end();
  for (std::int32_t j = 0; j < b.count; ++j) {
    if (pairing.taken[j]) continue;
    view_fields(no2[j], 0, kb, &fields, 0);
    write_line(kb, a.boundary_count, fields, line, result);
  }
  return !result.failed();
}

}  // namespace zarvek
