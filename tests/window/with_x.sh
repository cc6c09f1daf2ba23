#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# with_x.sh <command> [args...]
#
# Runs a command on the xcb platform under its own Xvfb with the openbox
# window manager, as the end-to-end test does, and ends both afterwards.
# Its status is the command's.
set -euo pipefail
for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done
tmp="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
waitfor() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" \
  2>"$tmp/xvfb.log" &
pids+=($!)
waitfor 15 test -s "$tmp/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
# As in end_to_end.sh: libxkbcommon-x11 trips strict string checks, and
# leaks inside libdbus are suppressed.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
  export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/lsan.supp:print_suppressions=0"
fi
export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
openbox --sm-disable --config-file "$(dirname "$0")/openbox-rc.xml" \
  >"$tmp/openbox.log" 2>&1 &
pids+=($!)
waitfor 15 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
  { echo "openbox did not start" >&2; exit 1; }
"$@"
