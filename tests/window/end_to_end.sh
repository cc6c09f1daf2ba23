#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# end_to_end.sh <string-library-test> <window_strip_probe>
#
# Runs the real program under Xvfb with the openbox window manager: finds
# the window by its title, checks where its frame stands and how large it
# is, presses "MidStr(A, 7, 6)" with the mouse at its place, takes a
# screenshot and checks the result strip in it, copies the result through
# the strip's context menu and reads it back from the X clipboard, closes
# the window through the window manager and checks that the program ends
# with status 0.
# Every wait is bounded (waitfor, x_session.sh), so a fault fails the test
# instead of hanging it.
set -euo pipefail
program="$1"
probe="$2"

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
require_tools Xvfb openbox xdotool xprop xwininfo import xclip

tmp="$(mktemp -d)"
pids=()
cleanup() {
  end_pids
  if [ "${keep:-0}" = 1 ]; then
    echo "screenshots kept in $tmp"
  else
    rm -rf "$tmp"
  fi
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  keep=1
  exit 1
}

start_x_session || fail "no X session"
# The program picks its window-system plugin itself: xcb, on this display.
unset QT_QPA_PLATFORM
echo "display $DISPLAY"

# Bounded too: a program that does not end when its window closes is killed.
timeout 90 "$program" >"$tmp/program.out" 2>"$tmp/program.err" &
app=$!
pids+=("$app")

wid="$(timeout 15 xdotool search --sync --onlyvisible --name '^String Library Test$' |
  head -n1)" || true
[ -n "$wid" ] || fail "no window titled \"String Library Test\" appeared"
echo "window $wid"

# client_geometry: prints x y width height of the client area on the root.
client_geometry() {
  xwininfo -id "$wid" | awk '
    /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}
# frame_extents: prints left right top bottom of the frame around it.
frame_extents() {
  xprop -id "$wid" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ','
}
outer_is_right() {
  local e c
  e="$(frame_extents)"
  [ -n "$e" ] || return 1
  read -r l r t b <<<"$e"
  read -r x y w h <<<"$(client_geometry)"
  [ "$((x - l)),$((y - t)) $((w + l + r))x$((h + t + b))" = "123,103 615x403" ]
}
if ! waitfor 10 outer_is_right; then
  echo "frame extents: $(frame_extents); client: $(client_geometry)"
  fail "the frame is not at 123,103 with outer size 615x403"
fi
read -r l r t b <<<"$(frame_extents)"
read -r x y w h <<<"$(client_geometry)"
echo "frame: left $l, right $r, top $t, bottom $b; client area ${w}x${h} at $x,$y"
echo "outer: $((w + l + r))x$((h + t + b)) at $((x - l)),$((y - t))"

import -window root "$tmp/before.png"
"$probe" "$tmp/before.png" "$x" "$y" - || fail "the strip is not black at start"

# The middle of the button "MidStr(A, 7, 6)": 56, 312, 161 x 25.
xdotool mousemove --sync "$((x + 56 + 80))" "$((y + 312 + 12))" click 1
strip_shows_result() {
  import -window root "$tmp/after.png" && "$probe" "$tmp/after.png" "$x" "$y" btnMidStr
}
waitfor 10 strip_shows_result || {
  "$probe" "$tmp/after.png" "$x" "$y" btnMidStr || true
  fail "the strip does not show the result of MidStr(A, 7, 6)"
}
"$probe" "$tmp/after.png" "$x" "$y" btnMidStr

# Copy the result as a user does: right-click the strip, click "Copy" in
# the menu that opens under the pointer, read the X clipboard.
clipboard() { xclip -selection clipboard -o 2>/dev/null; }
menu_count() {
  { xdotool search --onlyvisible --class string-library-test 2>/dev/null || true; } | wc -l
}
windows_before="$(menu_count)"
menu_open() { [ "$(menu_count)" -gt "$windows_before" ]; }
# The strip: 8, 224, 169 x 17.
xdotool mousemove --sync "$((x + 8 + 40))" "$((y + 224 + 8))" click 3
waitfor 10 menu_open || fail "no context menu opened on the strip"
# The menu's one item, "Copy", lies just below and right of the pointer.
xdotool mousemove_relative --sync 24 10 click 1
copied_is_result() { [ "$(clipboard)" = "Yuppie" ]; }
waitfor 10 copied_is_result || fail "the clipboard holds \"$(clipboard)\", not \"Yuppie\""
echo "context menu Copy: the X clipboard holds \"$(clipboard)\""

# Close the window as a user does: Alt+F4, openbox's close key.
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
xdotool key --clearmodifiers alt+F4
status=0
wait "$app" || status=$?
[ "$status" -ne 124 ] || fail "the program did not end when its window closed"
if [ -s "$tmp/program.err" ]; then
  echo "program stderr:"
  sed 's/^/  | /' "$tmp/program.err"
fi
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "closed, status 0"
