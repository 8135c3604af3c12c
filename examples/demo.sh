#!/bin/sh
# Runs zarvek on the sample data sets in a scratch directory, answering its
# prompts from answers.txt, and shows the console output and the result file
# converted from Shift_JIS to UTF-8.
# Usage: sh examples/demo.sh path/to/zarvek
set -eu
if [ $# -ne 1 ]; then
  echo "usage: sh examples/demo.sh path/to/zarvek" >&2
  exit 2
fi
# A wrong path says so in one line, before anything runs.
if [ ! -f "$1" ] || [ ! -x "$1" ]; then
  echo "demo.sh: no program at $1 (build it first, see README.md)" >&2
  exit 1
fi
zarvek=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$here/dataA.csv" "$here/dataB.csv" "$scratch/"
cd "$scratch"
status=0
"$zarvek" < "$here/answers.txt" > console.out || status=$?
echo "== console (exit status $status) =="
iconv -f CP932 -t UTF-8 console.out | tr -d '\r'
echo
echo "== dataB.ZARVEK.csv =="
iconv -f CP932 -t UTF-8 dataB.ZARVEK.csv | tr -d '\r'
