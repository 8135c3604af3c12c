#!/bin/sh
# examples/demo.sh as a newcomer runs it: with the built program it shows the
# console and the result file and succeeds; with a wrong program path it
# fails at once with one plain line on standard error and nothing else.
# Usage: demo_test.sh path/to/demo.sh path/to/zarvek
set -u
demo=$1
zarvek=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() {
  echo "demo_test: $*" >&2
  failed=1
}

if ! sh "$demo" "$zarvek" >"$scratch/out" 2>"$scratch/err"; then
  fail "the demo fails with the built program: $(cat "$scratch/err")"
fi
grep -q '^== console (exit status 0) ==$' "$scratch/out" || fail "no console section with exit status 0"
grep -q '^== dataB.ZARVEK.csv ==$' "$scratch/out" || fail "no result file section"

for wrong in "$scratch/missing/zarvek" "$scratch/zarvek" "$scratch" "$scratch/out"; do
  if sh "$demo" "$wrong" >"$scratch/out" 2>"$scratch/err"; then
    fail "exit status 0 for the program path $wrong"
  fi
  [ ! -s "$scratch/out" ] || fail "output for the program path $wrong: $(cat "$scratch/out")"
  lines=$(wc -l <"$scratch/err")
  [ "$lines" -eq 1 ] || fail "$lines lines on standard error for the program path $wrong"
done
exit $failed
