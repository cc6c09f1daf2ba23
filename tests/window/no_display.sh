#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# no_display.sh <string-library-test>
#
# Starts the program where no window can be opened: no display named at
# all, a display that does not exist, a window-system plugin that does not
# exist. Each time it must print exactly one line to stderr and end with
# status 1, not by a signal and without a crash report.
set -uo pipefail
program="$1"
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

[ "$failures" -eq 0 ]
