#!/bin/sh
# Builds the libFuzzer targets of fuzz/ with clang++ and AddressSanitizer and
# UndefinedBehaviorSanitizer into out/fuzz, and runs each of them for a
# bounded time from the committed seeds. Fails on any crash, sanitizer
# report, broken invariant, hang or run out of memory; the input that
# caused it is kept in <build tree>/artifacts/.
#
#   ZARVEK_FUZZ_SECONDS  time per target (default 60)
#   ZARVEK_FUZZ_TARGETS  targets to run (default "load join")
#   ZARVEK_FUZZ_CXX      compiler (default clang++)
#   ZARVEK_FUZZ_DIR      build tree (default out/fuzz)
#
# New inputs found along the way go to <build tree>/corpus/<target>/, which
# later runs start from too; fuzz/corpus/ is not written to.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${ZARVEK_FUZZ_DIR:-"$root/out/fuzz"}
seconds=${ZARVEK_FUZZ_SECONDS:-60}
targets=${ZARVEK_FUZZ_TARGETS:-"load join"}
cxx=${ZARVEK_FUZZ_CXX:-clang++}
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DZARVEK_FUZZ=ON -DZARVEK_TESTS=OFF -DZARVEK_WERROR=ON -DZARVEK_SANITIZE=address,undefined
cmake --build "$dir" -j "$jobs"

export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
mkdir -p "$dir/artifacts"
status=0
for target in $targets; do
  corpus="$dir/corpus/$target"
  log="$dir/$target.log"
  mkdir -p "$corpus"
  echo "== fuzzing $target for ${seconds}s =="
  # -timeout: one input running longer than 10 s counts as a hang.
  if "$dir/fuzz/zarvek_fuzz_$target" "$corpus" "$root/fuzz/corpus/$target" \
      -dict="$root/fuzz/data_set.dict" -max_total_time="$seconds" -max_len=8192 \
      -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$dir/artifacts/$target-" >"$log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
  else
    status=1
    echo "fuzz target $target failed; its log is $log:"
    tail -n 60 "$log"
  fi
done
exit $status
