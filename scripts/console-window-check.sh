#!/bin/bash
# Runs the release package's zarvek.exe as a double-click starts it, in a
# console window of its own (wine start), on a virtual X display, in the
# Japanese locale, so that the console's code page is 932. Names are typed
# into the window with xdotool; the window is found with xdotool and
# photographed with ImageMagick. Checks that:
#   - a normal run writes the result file, waits at the closing message and
#     closes on Enter, with exit status 0;
#   - after a mistyped name the window is still open two seconds later (the
#     window's own screenshot shows the diagnostic and the Japanese line
#     that explains it), and closes on Enter, with exit status 2, also when
#     the next name was typed ahead of the hold (while zarvek.exe was
#     paused by its process id, so that both lines wait to be read); so is it
#     after the stop at more than 3000 records, with exit status 0 (the
#     screenshot shows the line that names the data set), after the stop on
#     a name without a dot, with exit status 0, and after Ctrl+Z at a
#     prompt, with exit status 2: the console is read again for the hold;
#   - the lines for a person stand in the window by themselves (a record
#     cut at 80 bytes: the screenshot shows its line);
#   - a quoted name with a blank in a folder name works.
# Needs the package that scripts/windows-check.sh builds (in out/mingw, or
# ZARVEK_WIN_BUILD) and the packages of scripts/install-deps. Screenshots go
# to out/console-window (or ZARVEK_SCREENSHOTS) and stay there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
win_build=${ZARVEK_WIN_BUILD:-$root/out/mingw}
shots=${ZARVEK_SCREENSHOTS:-$root/out/console-window}

# The package of the build tree's version, not one that an older one left.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$win_build/CMakeCache.txt" 2>/dev/null || true)
package=$win_build/zarvek-$version-win64.zip
if [ -z "$version" ] || [ ! -f "$package" ]; then
  echo "console-window check: no zarvek-${version:-<version>}-win64.zip in $win_build" \
    "(scripts/windows-check.sh builds it)" >&2
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/zarvek-console.XXXXXX")
chmod 755 "$work"
rm -rf "$shots"
mkdir -p "$shots"
xvfb_pid=
wine_started=
last_shot=

stop_all() {
  if [ -n "$wine_started" ]; then
    wineserver -k >/dev/null 2>&1 && wineserver -w >/dev/null 2>&1 || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap stop_all EXIT

fail() {
  echo "console-window check: $*" >&2
  if [ -n "$last_shot" ]; then echo "  screenshot: $last_shot" >&2; fi
  exit 1
}

# Photographs the whole screen, so that a window that is gone shows as gone.
shot() {
  last_shot=$shots/$1.png
  timeout 20 import -window root "$last_shot" 2>/dev/null || last_shot="(none: import failed)"
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# wait_until SECONDS COMMAND...: true once COMMAND succeeds, false when it
# has not within SECONDS.
wait_until() {
  local end=$(($(now_ms) + $1 * 1000))
  shift
  until "$@"; do
    [ "$(now_ms)" -lt "$end" ] || return 1
    sleep 0.2
  done
}

echo "== Japanese locale and virtual display =="
# A locale of its own, so that nothing is installed on the machine.
mkdir "$work/locale"
localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" >/dev/null 2>&1 || true
[ -d "$work/locale/ja_JP.UTF-8" ] || fail "localedef cannot build ja_JP.UTF-8 (package locales)"
export LOCPATH=$work/locale
unset LANGUAGE
# Wine takes its code pages from the locale. The shell keeps its own, as it
# cannot load one from LOCPATH.
ja=(env LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8)

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
display_ready() { [ -s "$work/display" ]; }
wait_until 20 display_ready || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(head -n 1 "$work/display")
echo "display $DISPLAY"

echo "== Wine =="
export WINEPREFIX=$work/prefix
export WINEDEBUG=-all
# No menu entries, no debugger, and no offer to install .NET or a browser
# engine, whose dialog would stand in front of the console window.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;winedbg.exe=d;mscoree=d;mshtml=d"
mkdir -p "$WINEPREFIX"
wine_started=yes
"${ja[@]}" wineserver -p </dev/null >/dev/null 2>&1
timeout 300 "${ja[@]}" wineboot -i </dev/null >/dev/null 2>&1 || fail "wineboot did not set up the prefix"
# A console window tall enough for a whole run (44 lines of 80 columns).
"${ja[@]}" wine reg add 'HKCU\Console' /v WindowSize /t REG_DWORD /d 0x002c0050 /f </dev/null >/dev/null 2>&1 ||
  fail "cannot set the console window size"

# The console's code page, as a window of its own has it.
(cd "$work" && timeout 60 "${ja[@]}" wine start /wait cmd /c "chcp > codepage.txt" </dev/null >/dev/null 2>&1) ||
  fail "cmd does not start in a console window"
grep -q '932' "$work/codepage.txt" ||
  fail "the console's code page is not 932: $(iconv -f CP932 -t UTF-8 "$work/codepage.txt")"
echo "console code page 932"

echo "== runs in a console window =="
mkdir "$work/package"
(cd "$work/package" && cmake -E tar xf "$package")
app=$work/package/zarvek-$version-win64

# The data sets of the join example in the description of the result file.
# Names are typed in small letters: xdotool may type capitals as small ones
# under Wine, where names are case-blind anyway.
printf 'K1,a1\r\nK2,a2\r\nK1,a3\r\nK9,a4\r\n' >"$app/a.csv"
printf 'K1,b1,c1\r\nK3,b3,c3\r\nK1,b2,c2\r\n' >"$app/b.csv"
mkdir "$app/in dir"
cp "$app/b.csv" "$app/in dir/b.csv"
# A line over 80 bytes, which is cut; and B's name without a dot.
printf 'K1,%s\r\nK2,a2\r\n' "$(printf 'x%.0s' $(seq 1 90))" >"$app/long.csv"
cp "$app/b.csv" "$app/nodot"
# One record more than a data set may hold.
for i in $(seq 1 3001); do printf 'K%d,x\r\n' "$i"; done >"$app/big.csv"

# expected_result NAME_A NAME_B RESULT_NAME: the result file of that join.
expected_result() {
  {
    printf ' [ZARVEK DATA FILE @ 200615]\n'
    printf ' -----------------------------------------------\n'
    printf ' データＡ： %-80s\n' "$1"
    printf ' NREAD of A  >            4\n'
    printf ' データＢ： %-80s\n' "$2"
    printf ' NREAD of B  >            3\n'
    printf ' OUTPUT      > %s\n' "$3"
    printf ' -----------------------------------------------\n'
    printf '\nA1,A2,B2,B3, \n'
    printf 'K1,a1,b1,c1,\nK2,a2,,,\nK1,a3,b2,c2,\nK9,a4,,,\n'
    printf '\n\nデータＢで、Ａにマッチしなかったデータ数：  1\n'
    printf '\nB1,,B2,B3, \n'
    printf 'K3,,b3,c3,\n'
  } | iconv -f UTF-8 -t CP932 | sed 's/$/\r/'
}

window=
console_window() {
  timeout 10 xdotool search --onlyvisible --name 'zarvek\.exe$' 2>/dev/null | head -n 1 || true
}
window_open() { [ -n "$(console_window)" ]; }
window_gone() { ! window_open; }

# start_run NAME: starts zarvek.exe in the package folder as a double-click
# does, in a console window of its own, and waits for the window.
start_run() {
  run=$1
  status_file=$work/$run.status
  window_gone || fail "$run: a console window of an earlier run is still open"
  (
    cd "$app"
    status=0
    "${ja[@]}" wine start /wait zarvek.exe </dev/null >"$work/$run.log" 2>&1 || status=$?
    echo "$status" >"$status_file"
  ) &
  if ! wait_until 60 window_open; then
    shot "$run-no-window"
    fail "$run: no console window within 60 s"
  fi
  window=$(console_window)
}

# type_line TEXT: types TEXT into the console window, then Enter.
type_line() {
  timeout 10 xdotool windowfocus --sync "$window" || fail "$run: cannot focus the console window"
  if [ -n "$1" ]; then timeout 30 xdotool type --delay 40 -- "$1"; fi
  timeout 10 xdotool key Return
}

# The process id of the zarvek.exe that runs in this script's prefix (other
# prefixes on the machine may run one too), empty when there is none.
zarvek_pid() {
  local dir args
  for dir in /proc/[0-9]*; do
    # A process may end while it is looked at.
    args=$({ tr '\0' '\n' <"$dir/cmdline"; } 2>/dev/null | head -n 1) || continue
    [[ "${args,,}" == *zarvek.exe ]] || continue
    { tr '\0' '\n' <"$dir/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    echo "${dir#/proc/}"
    return
  done
}

still_running() { [ ! -e "$status_file" ]; }
has_ended() { [ -e "$status_file" ]; }

# closes_on_enter STATUS: Enter closes the window, and the run ends with
# exit status STATUS.
closes_on_enter() {
  type_line ""
  if ! wait_until 15 window_gone; then
    shot "$run-after-enter"
    fail "$run: the window is still open after Enter"
  fi
  wait_until 30 has_ended || fail "$run: zarvek.exe has not ended after its window closed"
  local status
  status=$(cat "$status_file")
  [ "$status" = "$1" ] || fail "$run: exit status $status, expected $1"
}

# result_is FILE NAME_A NAME_B RESULT_NAME
result_is() { cmp -s "$1" <(expected_result "$2" "$3" "$4"); }

# waits_with_result FILE NAME_A NAME_B RESULT_NAME: the result file is
# written, and the window waits at the closing message.
waits_with_result() {
  if ! wait_until 30 result_is "$@"; then
    shot "$run-result"
    if [ -e "$1" ]; then
      echo "written:" >&2
      iconv -f CP932 -t UTF-8 "$1" | od -c | head -n 40 >&2 || true
    fi
    fail "$run: $1 does not hold the expected result"
  fi
  sleep 1
  if ! window_open || ! still_running; then
    shot "$run-closing"
    fail "$run: the window did not wait at the closing message"
  fi
}

# stays_open_then_closes NAME STATUS: the window is still open two seconds
# after the last answer, and closes on Enter with exit status STATUS.
stays_open_then_closes() {
  sleep 2
  shot "$1"
  timeout 20 import -window "$window" "$shots/$1-window.png" 2>/dev/null || true
  if ! window_open || ! still_running; then
    fail "$run: the window is gone within two seconds of the answer"
  fi
  closes_on_enter "$2"
}

# A normal run.
start_run normal
type_line "a.csv"
type_line "b.csv"
waits_with_result "$app/b.ZARVEK.csv" a.csv b.csv b.ZARVEK.csv
timeout 20 import -window "$window" "$shots/normal-run.png" 2>/dev/null || true
closes_on_enter 0
echo "normal run: result written, waited at the closing message, closed on Enter"

# A mistyped name: the diagnostic stays readable until Enter.
start_run mistyped
type_line "a.cvs"
sleep 2
shot mistyped-name
# The window alone, for the diagnostic and the line that explains it.
timeout 20 import -window "$window" "$shots/mistyped-name-window.png" 2>/dev/null || true
if ! window_open || ! still_running; then
  fail "mistyped: the window is gone within two seconds of the name"
fi
closes_on_enter 2
echo "mistyped name: window open two seconds later, closed on Enter"

# Typed ahead of a failure's hold: two names typed while zarvek.exe is
# paused reach the console as pasted ones do, before the first is read. The
# first is mistyped, and the second must not close the window that holds
# its failure: the hold drops what was typed before it.
start_run typed-ahead
pid=$(zarvek_pid)
[ -n "$pid" ] || fail "$run: no zarvek.exe process of this prefix"
kill -STOP "$pid"
type_line "a.cvs"
type_line "b.csv"
kill -CONT "$pid"
stays_open_then_closes typed-ahead-hold 2
echo "typed ahead of a failure's hold: window open two seconds later, closed on Enter"

# The stop at more than 3000 records: its message stays readable too.
start_run overflow
type_line "big.csv"
stays_open_then_closes overflow-stop 0
echo "overflow stop: window open two seconds later, closed on Enter"

# The stop on a name without a dot holds the window with its own line.
start_run nodot
type_line "a.csv"
type_line "nodot"
stays_open_then_closes no-dot-stop 0
echo "no dot in B's name: window open two seconds later, closed on Enter"

# Ctrl+Z at a prompt ends console input; the window still waits for Enter.
start_run ctrl-z
timeout 10 xdotool windowfocus --sync "$window" || fail "$run: cannot focus the console window"
timeout 10 xdotool key ctrl+z Return
stays_open_then_closes ctrl-z-at-prompt 2
echo "Ctrl+Z at a prompt: window open two seconds later, closed on Enter"

# The cut record's line stands in the window, whose output is the console.
rm -f "$app/b.ZARVEK.csv"
start_run notes
type_line "long.csv"
type_line "b.csv"
result_written() { [ -s "$app/b.ZARVEK.csv" ]; }
wait_until 30 result_written || fail "$run: no result file"
sleep 1
timeout 20 import -window "$window" "$shots/notes-window.png" 2>/dev/null || true
closes_on_enter 0
echo "lines for a person: the run with a cut record ended normally (see notes-window.png)"

# A name in double quotes, as Explorer gives a path with a blank.
start_run quoted
type_line "a.csv"
type_line '"in dir\b.csv"'
waits_with_result "$app/in dir/b.ZARVEK.csv" a.csv 'in dir\b.csv' 'in dir\b.ZARVEK.csv'
shot quoted-name
closes_on_enter 0
echo "quoted name with a blank in its folder: result written, closed on Enter"

echo "console-window check passed; screenshots in $shots"
