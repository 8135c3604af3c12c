#!/bin/bash
# Builds the Windows program zarvek.exe with the MinGW-w64 cross compiler and
# runs the end-to-end suite against it under Wine (ctest e2e_extra of a Linux
# test build) and, from a console of its own, with console output into a file
# (scripts/redirected-output-check.py), then builds the release package
# zarvek-<version>-win64.zip and checks the SHA-256 sum file beside it.
# Needs the packages of scripts/install-deps. Build trees go to out/mingw and
# out/wine-host unless ZARVEK_WIN_BUILD and ZARVEK_WINE_HOST_BUILD say where.
set -euo pipefail
# Wine stores non-ASCII file names in the locale's character set, and the
# suite expects them as UTF-8 on disk: the same locale whatever the caller
# has, none included.
export LC_ALL=C.UTF-8
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
win_build=${ZARVEK_WIN_BUILD:-$root/out/mingw}
host_build=${ZARVEK_WINE_HOST_BUILD:-$root/out/wine-host}

echo "== zarvek.exe (MinGW-w64) =="
cmake -S "$root" -B "$win_build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DZARVEK_TESTS=OFF -DZARVEK_WERROR=ON
cmake --build "$win_build" -j "$jobs" --target zarvek

# A static build imports nothing but the system's own DLLs.
imports=$(x86_64-w64-mingw32-objdump -p "$win_build/zarvek.exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
for dll in $imports; do
  case "${dll,,}" in
    kernel32.dll | msvcrt.dll | user32.dll | advapi32.dll | ntdll.dll) ;;
    *)
      echo "zarvek.exe needs $dll, which Windows does not have" >&2
      exit 1
      ;;
  esac
done
echo "zarvek.exe imports: $(echo $imports)"

echo "== Wine =="
# A prefix of its own, quiet, and nothing written to $HOME: no menu entries,
# and a crash reports on standard error instead of starting the debugger.
wine_dir=$(mktemp -d "${TMPDIR:-/tmp}/zarvek-wine.XXXXXX")
chmod 755 "$wine_dir"
export WINEPREFIX=$wine_dir/prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;winedbg.exe=d"

unprivileged=()
stop_wine() {
  # -w: the server writes the prefix's registry out as it ends.
  wineserver -k >/dev/null 2>&1 && wineserver -w >/dev/null 2>&1 || true
  if [ ${#unprivileged[@]} -gt 0 ]; then
    "${unprivileged[@]}" wineserver -k >/dev/null 2>&1 &&
      "${unprivileged[@]}" wineserver -w >/dev/null 2>&1 || true
  fi
  rm -rf "$wine_dir"
}
trap stop_wine EXIT

# Tests that need permission bits run the tool as an unprivileged user when
# this runs as root; Wine refuses a prefix that user does not own, so that
# user gets one of its own (and its own server).
if [ "$(id -u)" = 0 ]; then
  unprivileged=(setpriv --reuid=65534 --regid=65534 --clear-groups
    env WINEPREFIX="$wine_dir/unprivileged/prefix" HOME="$wine_dir/unprivileged")
  mkdir "$wine_dir/unprivileged"
  chown 65534:65534 "$wine_dir/unprivileged"
  export ZARVEK_E2E_UNPRIVILEGED_WINEPREFIX=$wine_dir/unprivileged/prefix
fi
# That user may be unable to enter the build tree: the prefixes are tried
# with a copy of the program that everyone can read (the suite makes its own).
mkdir "$wine_dir/program"
cp "$win_build/zarvek.exe" "$wine_dir/program/zarvek.exe"
chmod 755 "$wine_dir/program" "$wine_dir/program/zarvek.exe"

# Starts a persistent server for a prefix, then sets the prefix up. The
# server comes first: the services wineboot starts live as long as it does,
# so each run finds them ready (about 0.1 s a run instead of a second or
# more). None of them may hold the caller's standard streams, or a reader
# of those pipes waits for them to end.
start_wine() {
  local prefix=$1
  shift
  "$@" mkdir -p "$prefix"
  "$@" wineserver -p </dev/null >/dev/null 2>&1
  # A fresh prefix's wineboot has been seen to end with status 53 once in
  # many runs, and to set the prefix up when run again.
  "$@" wineboot -i </dev/null >/dev/null 2>&1 || {
    echo "wineboot ended with status $? for prefix $prefix; once more" >&2
    sleep 1
    "$@" wineboot -i </dev/null >/dev/null 2>&1
  }
  # wineboot may return before the prefix takes programs; a run of zarvek.exe
  # with no console input ends with status 2 ("End of file") once it does.
  local tries=0
  until (cd "$wine_dir" && "$@" wine "$wine_dir/program/zarvek.exe" </dev/null >/dev/null 2>&1) ||
    [ $? -eq 2 ]; do
    tries=$((tries + 1))
    if [ $tries -ge 20 ]; then
      echo "Wine does not start zarvek.exe for prefix $prefix" >&2
      exit 1
    fi
    sleep 0.5
  done
}
start=$(date +%s)
start_wine "$WINEPREFIX" env
if [ ${#unprivileged[@]} -gt 0 ]; then
  start_wine "$ZARVEK_E2E_UNPRIVILEGED_WINEPREFIX" "${unprivileged[@]}"
fi
echo "Wine prefixes ready in $(($(date +%s) - start)) s"

echo "== end-to-end suite against zarvek.exe =="
cmake -S "$root" -B "$host_build" -DZARVEK_TESTS=ON \
  -DZARVEK_E2E_EXTRA_COMMAND="wine;$win_build/zarvek.exe" -DZARVEK_E2E_EXTRA_SYSTEM=windows
cmake --build "$host_build" -j "$jobs" --target zarvek_e2e_test
ctest --test-dir "$host_build" -R '^e2e_extra[.]' --output-on-failure --no-tests=error \
  --timeout "${ZARVEK_TEST_TIMEOUT:-300}" --output-junit "$host_build/ctest-junit.xml"
# Each case that does not apply to the Windows program says why.
python3 "$root/scripts/skip-reasons" "$host_build/ctest-junit.xml"

echo "== console output into a file from a console of its own =="
# Console input on a terminal, which Wine makes the program's console: the
# notes and the held window follow console output, not input.
python3 "$root/scripts/redirected-output-check.py" "$wine_dir/program/zarvek.exe" "$wine_dir/redirected"

echo "== release package =="
cmake --build "$win_build" --target package

# The package of this build's version, not one that an older one left.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$win_build/CMakeCache.txt")
package=$win_build/zarvek-$version-win64.zip
echo "== the package's SHA-256 sum =="
# Beside the zip, in the form sha256sum -c reads, naming the zip alone.
(cd "$(dirname "$package")" && sha256sum --strict -c "$(basename "$package").sha256")

echo "== operator documents in the package =="
# Notepad opens them as they are, with CR LF line ends: the guide as strict
# Shift_JIS on a Japanese Windows, the notes on installing as UTF-8 behind
# its byte-order mark on a Windows of any language, Japanese lines included.
# The developers' README stays out of the package.
unpacked=$wine_dir/package
mkdir "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$package")
folder=$unpacked/zarvek-$version-win64
contents=$(cd "$folder" && LC_ALL=C ls | tr '\n' ' ')
if [ "$contents" != "README-en.txt README-ja.txt dataA.csv dataB.csv zarvek.exe " ]; then
  echo "the package holds: $contents" >&2
  exit 1
fi
mark=$'\xef\xbb\xbf'
for document in README-ja.txt README-en.txt; do
  text=$folder/$document
  case $document in
    README-ja.txt)
      form="Shift_JIS"
      iconv -f CP932 -t UTF-8 "$text" >/dev/null || {
        echo "$document is not Shift_JIS (code page 932) text" >&2
        exit 1
      }
      ;;
    README-en.txt)
      form="UTF-8 with its mark"
      if [ "$(head -c 3 "$text")" != "$mark" ] || [ "$(LC_ALL=C grep -c "$mark" "$text")" -ne 1 ] ||
        ! iconv -f UTF-8 -t UTF-8 "$text" >/dev/null ||
        ! LC_ALL=C grep -q 'リターンするとウィンドウを閉じます' "$text"; then
        echo "$document is not UTF-8 text behind one byte-order mark" >&2
        exit 1
      fi
      ;;
  esac
  line_feeds=$(tr -cd '\n' <"$text" | wc -c)
  returns=$(tr -cd '\r' <"$text" | wc -c)
  line_ends=$(LC_ALL=C grep -c $'\r$' "$text" || true)
  if [ "$line_feeds" -eq 0 ] || [ "$returns" -ne "$line_feeds" ] || [ "$line_ends" -ne "$line_feeds" ] ||
    [ "$(tail -c 2 "$text" | od -An -c | tr -d ' ')" != '\r\n' ]; then
    echo "$document does not end every line with CR LF" >&2
    exit 1
  fi
  echo "$document: $line_feeds lines, $form, CR LF"
done
