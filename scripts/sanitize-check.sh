#!/bin/sh
# Builds zarvek and every test with AddressSanitizer and
# UndefinedBehaviorSanitizer into out/asan and runs the whole test suite
# there, end-to-end tests included. The first sanitizer report stops the
# program that made it, which fails its test.
#
#   ZARVEK_SANITIZE_CXX  compiler (default clang++, else g++)
#   ZARVEK_SANITIZE_DIR  build tree (default out/asan)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${ZARVEK_SANITIZE_DIR:-"$root/out/asan"}
jobs=$(nproc 2>/dev/null || echo 2)
if [ -n "${ZARVEK_SANITIZE_CXX:-}" ]; then
  cxx=$ZARVEK_SANITIZE_CXX
elif command -v clang++ >/dev/null 2>&1; then
  cxx=clang++
else
  cxx=g++
fi

cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DZARVEK_WERROR=ON -DZARVEK_TESTS=ON -DZARVEK_REQUIRE_PYTHON=ON -DZARVEK_SANITIZE=address,undefined
cmake --build "$dir" -j "$jobs"

# Every program started by the tests, the tool included, inherits these.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
ctest --test-dir "$dir" --output-on-failure --no-tests=error --timeout "${ZARVEK_TEST_TIMEOUT:-300}" \
  -j "$jobs" --output-junit "$dir/ctest-junit.xml"
python3 "$root/scripts/skip-reasons" "$dir/ctest-junit.xml"
