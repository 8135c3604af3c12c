// Microbenchmarks of the steps that a run repeats for every record: the
// field splitter, the record assembler, the loader and the matcher, each at
// the full 3000 records a side, on the two shapes of data that
// make_data_sets.py writes for whole runs (built here in memory).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "codec/kumitate.h"
#include "codec/toriwake.h"
#include "match/loader.h"
#include "match/matching.h"
#include "match/near_keys.h"
#include "match/result_file.h"
#include "nested_loop_match.h"
#include "support/memory_io.h"

namespace zarvek {
namespace {

constexpr std::int32_t kRows = kTableRows;

enum Shape : int { kTypical = 0, kWorst = 1 };

struct DataSets {
  std::string a;
  std::string b;
};

// School names as Shift_JIS bytes: 北野, 茨木, 京都成章, 京都共栄学園,
// 高槻原高校, 天王寺, 大手前中学, 住吉.
const char* const kNames[] = {
    "\x96\x6b\x96\xec",
    "\x88\xef\x96\xd8",
    "\x8b\x9e\x93\x73\x90\xac\x8f\xcd",
    "\x8b\x9e\x93\x73\x8b\xa4\x89\x68\x8a\x77\x89\x80",
    "\x8d\x82\x92\xce\x8c\xb4\x8d\x82\x8d\x5a",
    "\x93\x56\x89\xa4\x8e\x9b",
    "\x91\xe5\x8e\xe8\x91\x4f\x92\x86\x8a\x77",
    "\x8f\x5a\x8b\x67",
};

std::string school_code(std::uint32_t number) {
  std::string code = std::to_string(10000 + number % 90000);
  return code + static_cast<char>('A' + number % 8);
}

std::string typical_record(const std::string& key, std::mt19937& random) {
  std::string record = key + "," + kNames[random() % 8];
  for (int f = 0; f < 4; ++f) record += ", " + std::to_string(random() % 100);
  return record + "\r\n";
}

// Six fields a record; about 90% of A's keys are in B, a few twice.
DataSets typical(std::mt19937& random) {
  std::vector<std::string> b_keys;
  for (std::int32_t j = 0; j < kRows; ++j) {
    b_keys.push_back(random() % 100 < 3 && j > 0 ? b_keys[random() % j] : school_code(3 * j));
  }
  DataSets sets;
  for (std::int32_t i = 0; i < kRows; ++i) {
    std::string key = random() % 100 < 90 ? b_keys[random() % kRows] : school_code(3 * i + 1);
    sets.a += typical_record(key, random);
  }
  for (const std::string& key : b_keys) sets.b += typical_record(key, random);
  return sets;
}

std::string worst_record(char last, std::mt19937& random) {
  std::string record = std::string(39, 'K') + last;
  for (int f = 0; f < 5; ++f) record += "," + std::to_string(100000 + random() % 900000);
  return record + "\r\n";
}

// 40-byte keys that share their first 39 bytes; about 99% of A's records
// find no partner.
DataSets worst(std::mt19937& random) {
  const std::string b_last = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const std::string a_last = "0123456789!#$%&'()*+-./:;<=>?@[]^_{|}~";
  DataSets sets;
  for (std::int32_t i = 0; i < kRows; ++i) {
    const std::string& pool = random() % 100 < 1 ? b_last : a_last;
    sets.a += worst_record(pool[random() % pool.size()], random);
    sets.b += worst_record(b_last[random() % b_last.size()], random);
  }
  return sets;
}

const DataSets& data_sets(Shape shape) {
  static const DataSets sets[] = {
      [] {
        std::mt19937 random(1);
        return typical(random);
      }(),
      [] {
        std::mt19937 random(1);
        return worst(random);
      }(),
  };
  return sets[shape];
}

class NullSink final : public Sink {
 public:
  void put(const char*, std::size_t count) override { bytes += count; }
  std::size_t bytes = 0;
};

RecordTable no;
RecordTable no2;
Pairing pairing;
KeyIndex index;

struct Loaded {
  LoadReport a;
  LoadReport b;
};

Loaded load_both(Shape shape) {
  tests::MemoryRecords a_source(data_sets(shape).a);
  tests::MemoryRecords b_source(data_sets(shape).b);
  NullSink console;
  FailureText cause;
  Loaded loaded;
  load(a_source, no, DataSetLetter::kA, console, Look::kTaken, &loaded.a, &cause);
  load(b_source, no2, DataSetLetter::kB, console, Look::kTaken, &loaded.b, &cause);
  return loaded;
}

std::vector<Record> records_of(const std::string& bytes) {
  tests::MemoryBytes source(bytes);
  RecordReader reader(source);
  std::vector<Record> records;
  Record record;
  bool cut = false;
  while (reader.next(record, &cut) == RecordRead::kRecord) records.push_back(record);
  return records;
}

void BM_Splitter(benchmark::State& state, Shape shape) {
  std::vector<Record> records = records_of(data_sets(shape).a);
  std::vector<Record> more = records_of(data_sets(shape).b);
  records.insert(records.end(), more.begin(), more.end());
  RecordFields fields;
  for (auto _ : state) {
    for (const Record& record : records) {
      std::int32_t m = 0;
      bool cut = false;
      toriwake(m, record, fields, &cut);
      benchmark::DoNotOptimize(m);
      benchmark::DoNotOptimize(fields);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records.size()));
}

void BM_Loader(benchmark::State& state, Shape shape) {
  for (auto _ : state) {
    Loaded loaded = load_both(shape);
    benchmark::DoNotOptimize(loaded);
  }
  state.SetItemsProcessed(state.iterations() * 2 * kRows);
}

// The lines of a whole result file: every joined row of A, then every row
// of B as an unmatched line, each from the fields of its rows.
void BM_Assembler(benchmark::State& state, Shape shape) {
  Loaded loaded = load_both(shape);
  match(no, loaded.a, no2, loaded.b, pairing, index);
  const std::int32_t ka = loaded.a.fields();
  const std::int32_t kb = loaded.b.fields();
  LineBuffer line;
  LineFields fields;
  for (auto _ : state) {
    for (std::int32_t i = 0; i < loaded.a.count; ++i) {
      for (std::int32_t f = 0; f < ka; ++f) fields[f] = no[i].field(f);
      const std::int32_t partner = pairing.partner[i];
      for (std::int32_t f = 1; f < kb; ++f) {
        fields[ka + f - 1] =
            partner != Pairing::kNoPartner ? no2[partner].field(f) : std::string_view();
      }
      std::int32_t len = 0;
      kumitate(ka + kb - 1, len, 0, fields, line);
      benchmark::DoNotOptimize(line);
    }
    for (std::int32_t j = 0; j < loaded.b.count; ++j) {
      for (std::int32_t f = 0; f < kb; ++f) fields[f] = no2[j].field(f);
      std::int32_t len = 0;
      kumitate(kb, len, loaded.a.boundary_count, fields, line);
      benchmark::DoNotOptimize(line);
    }
  }
  state.SetItemsProcessed(state.iterations() * (loaded.a.count + loaded.b.count));
}

template <void (*Join)(const RecordTable&, const LoadReport&, const RecordTable&, const LoadReport&,
                       Pairing&, KeyIndex&)>
void time_join(benchmark::State& state, Shape shape) {
  Loaded loaded = load_both(shape);
  for (auto _ : state) {
    Join(no, loaded.a, no2, loaded.b, pairing, index);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * loaded.a.count);
}

void BM_Matcher(benchmark::State& state, Shape shape) { time_join<match>(state, shape); }

// The nested loop that the index replaced, to show what the index saves.
void BM_NestedLoopMatcher(benchmark::State& state, Shape shape) {
  time_join<bench::nested_loop_match>(state, shape);
}

// Matching, the whole result file, written to a sink that only counts, and
// the near-key search of the notes.
void BM_ResultFile(benchmark::State& state, Shape shape) {
  Loaded loaded = load_both(shape);
  NameField name_a;
  NameField name_b;
  set_text(&name_a, "a.csv");
  set_text(&name_b, "b.csv");
  for (auto _ : state) {
    NullSink file;
    NullSink console;
    match(no, loaded.a, no2, loaded.b, pairing, index);
    const ResultWritten written = write_result(ResultNames{name_a, name_b, "b.ZARVEK.csv"}, no,
                                               loaded.a, no2, loaded.b, pairing, file, console);
    // The notes' search follows a count of left-over records, as in a run.
    if (written.unmatched_told > 0) {
      benchmark::DoNotOptimize(find_near_keys(no, loaded.a, no2, loaded.b, pairing, index));
    }
    benchmark::DoNotOptimize(file.bytes);
  }
  state.SetItemsProcessed(state.iterations() * loaded.a.count);
}

#define ZARVEK_BENCH_SHAPES(function)                                            \
  BENCHMARK_CAPTURE(function, typical, kTypical)->Unit(benchmark::kMicrosecond); \
  BENCHMARK_CAPTURE(function, worst, kWorst)->Unit(benchmark::kMicrosecond)

ZARVEK_BENCH_SHAPES(BM_Splitter);
ZARVEK_BENCH_SHAPES(BM_Assembler);
ZARVEK_BENCH_SHAPES(BM_Loader);
ZARVEK_BENCH_SHAPES(BM_Matcher);
ZARVEK_BENCH_SHAPES(BM_NestedLoopMatcher);
ZARVEK_BENCH_SHAPES(BM_ResultFile);

}  // namespace
}  // namespace zarvek

BENCHMARK_MAIN();
