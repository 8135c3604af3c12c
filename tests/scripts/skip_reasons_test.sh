#!/bin/sh
# scripts/skip-reasons on a JUnit file as ctest writes it: a skipped
# GoogleTest case gives the lines between its "Skipped" line and its
# "[  SKIPPED ]" line as one reason; a passed case, a failed one whose output
# holds Shift_JIS bytes, and a skipped case elsewhere in the file are read
# past; a skipped case without a reason fails the run.
# Usage: skip_reasons_test.sh path/to/skip-reasons
set -u
script=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() {
  echo "skip_reasons_test: $*" >&2
  failed=1
}

# testcase NAME STATUS BODY: one <testcase> element.
testcase() {
  printf '\t<testcase name="%s" classname="%s" time="0.01" status="%s">\n%s\n\t</testcase>\n' \
    "$1" "$1" "$2" "$3"
}
skipped_with() {
  printf '\t\t<skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/>\n\t\t<system-out>%s</system-out>' "$1"
}
run_header='[==========] Running 1 test from 1 test suite.
[ RUN      ] Suite.Case'
{
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<testsuite name="(empty)" tests="4">\n'
  testcase "e2e.Passed" run "		<system-out>$run_header
[       OK ] Suite.Case (1 ms)</system-out>"
  testcase "e2e.Failed" fail "		<failure message=\"Failed\"/>
		<system-out>$run_header
console output: $(printf '\203f\201[\203^')
[  FAILED  ] Suite.Case (1 ms)</system-out>"
  testcase "e2e.Socket/Case" notrun "$(skipped_with "$run_header
not_files_test.cc:88: Skipped
no Windows file system holds a &lt;socket&gt;,
  said over two lines

[  SKIPPED ] Suite.Case (0 ms)")"
  printf '</testsuite>\n'
} >"$scratch/reasons.xml"

if ! python3 "$script" "$scratch/reasons.xml" >"$scratch/out" 2>"$scratch/err"; then
  fail "exit status $? for skipped tests that give their reasons: $(cat "$scratch/err")"
fi
expected='
1 skipped, with the reason each gives:
  e2e.Socket/Case: no Windows file system holds a <socket>, said over two lines'
[ "$(cat "$scratch/out")" = "$expected" ] || fail "printed: $(cat "$scratch/out")"

# The same file with a skipped case that says nothing.
sed 's|</testsuite>||' "$scratch/reasons.xml" >"$scratch/silent.xml"
{
  testcase "e2e.Silent" notrun "$(skipped_with "$run_header
[  SKIPPED ] Suite.Case (0 ms)")"
  printf '</testsuite>\n'
} >>"$scratch/silent.xml"
if python3 "$script" "$scratch/silent.xml" >"$scratch/out" 2>"$scratch/err"; then
  fail "exit status 0 with a skipped test that gives no reason"
fi
grep -q '^  e2e.Silent: NO REASON GIVEN$' "$scratch/out" || fail "printed: $(cat "$scratch/out")"

# No file: exit status 2.
python3 "$script" "$scratch/missing.xml" >/dev/null 2>&1
[ $? -eq 2 ] || fail "not exit status 2 for a missing file"
exit $failed
