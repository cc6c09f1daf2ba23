#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# no_display.sh <string-library-test> <version>
#
# Starts the program where no window can be opened: no display named at
# all, a display that does not exist, a window-system plugin that does not
# exist. Each time it must print exactly one line to stderr and end with
# status 1, not by a signal and without a crash report. --help and
# --version need no display: there they print their text to stdout, nothing
# to stderr, and end with status 0.
set -uo pipefail
program="$1"
version="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0

# A display number nothing listens on.
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done

check() {
  local what="$1"
  shift
  local rc=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" \
    timeout 30 "$program" >"$tmp/out" 2>"$tmp/err" || rc=$?
  local lines
  lines="$(wc -l <"$tmp/err")"
  if [ "$rc" -ne 1 ] || [ "$lines" -ne 1 ] || [ -s "$tmp/out" ] ||
    ! grep -q '^string-library-test: ' "$tmp/err"; then
    echo "FAIL $what: status $rc, $lines line(s) on stderr:"
    sed 's/^/  | /' "$tmp/err"
    failures=$((failures + 1))
  else
    echo "ok   $what: status $rc: $(cat "$tmp/err")"
  fi
}

check "no display named"
check "display :$n does not exist" DISPLAY=":$n"
check "no such window-system plugin" QT_QPA_PLATFORM=no-such-platform

# info <what> <expected stdout file> <argument>...
info() {
  local what="$1" expected="$2"
  shift 2
  local rc=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    timeout 30 "$program" "$@" >"$tmp/out" 2>"$tmp/err" || rc=$?
  if [ "$rc" -ne 0 ] || [ -s "$tmp/err" ] || ! cmp -s "$tmp/out" "$expected"; then
    echo "FAIL $what: status $rc; stdout, then stderr:"
    sed 's/^/  > /' "$tmp/out"
    sed 's/^/  | /' "$tmp/err"
    failures=$((failures + 1))
  else
    echo "ok   $what: status 0: $(head -n 1 "$tmp/out")"
  fi
}

printf 'string-library-test %s\n' "$version" >"$tmp/version"
info "--version" "$tmp/version" --version
info "-v" "$tmp/version" -v
info "--version after a Qt option" "$tmp/version" -style fusion --version
# The help: the usage line, the two options, nothing else needed.
env -u DISPLAY timeout 30 "$program" --help >"$tmp/help" 2>/dev/null
if ! head -n 1 "$tmp/help" | grep -qx 'Usage: string-library-test \[options\]' ||
  ! grep -q -- '-h, --help' "$tmp/help" || ! grep -q -- '-v, --version' "$tmp/help"; then
  echo "FAIL --help: no usage line or options:"
  sed 's/^/  > /' "$tmp/help"
  failures=$((failures + 1))
fi
info "--help" "$tmp/help" --help
info "-h" "$tmp/help" -h
# A text that cannot be written is an error, said in one line.
rc=0
env -u DISPLAY timeout 30 "$program" --help >/dev/full 2>"$tmp/err" || rc=$?
if [ "$rc" -ne 1 ] || [ "$(wc -l <"$tmp/err")" -ne 1 ]; then
  echo "FAIL --help to a full device: status $rc:"
  sed 's/^/  | /' "$tmp/err"
  failures=$((failures + 1))
else
  echo "ok   --help to a full device: status 1: $(cat "$tmp/err")"
fi
# After "--" the options are no longer read: the window would open, and
# there is no display for it.
rc=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  timeout 30 "$program" -- --version >"$tmp/out" 2>"$tmp/err" || rc=$?
if [ "$rc" -ne 1 ] || [ -s "$tmp/out" ] || [ "$(wc -l <"$tmp/err")" -ne 1 ]; then
  echo "FAIL -- --version: status $rc"
  failures=$((failures + 1))
else
  echo "ok   -- --version: status 1: $(cat "$tmp/err")"
fi

[ "$failures" -eq 0 ]
