# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# x_session.sh: sourced (not run) by the window tests that need a real X
# server: end_to_end.sh and with_x.sh.
#
# The sourcing script sets `tmp` to a directory of its own and `pids` to
# an array, and ends the processes with end_pids in its EXIT trap.
#
#   require_tools <tool...>   fails, naming the first tool not on PATH
#   waitfor <seconds> <cmd>   retries cmd until it succeeds, or fails then
#   start_x_session           Xvfb and openbox, see below
#   end_pids                  ends every process in pids and waits for it

require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || {
      echo "missing tool: $tool" >&2
      return 1
    }
  done
}

# waitfor <seconds> <command...>: retries the command until it succeeds.
# Every wait is bounded, so a fault fails the test instead of hanging it.
waitfor() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

end_pids() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}

# start_x_session: starts Xvfb on a display it picks itself and the openbox
# window manager on it, both added to pids, their logs in $tmp. Exports
# DISPLAY and XDG_RUNTIME_DIR, unsets WAYLAND_DISPLAY, and under
# AddressSanitizer adds the options the X11 libraries need. Returns 1,
# saying which did not start, when either does not.
start_x_session() {
  local here display
  here="$(dirname "${BASH_SOURCE[0]}")"
  : "${tmp:?the sourcing script sets tmp}"
  # Xvfb picks a free display number itself and writes it to fd 3.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" \
    2>"$tmp/xvfb.log" &
  pids+=($!)
  waitfor 15 test -s "$tmp/display" || {
    echo "Xvfb did not start" >&2
    return 1
  }
  display="$(head -n1 "$tmp/display")"
  export DISPLAY=":$display"
  unset WAYLAND_DISPLAY
  # Under AddressSanitizer: libxkbcommon-x11, which Qt's X11 plugin calls
  # at start, passes strndup a buffer without a terminator, which strict
  # string checks report although strndup stops at the length given.
  # Leaks inside libdbus are suppressed (lsan.supp); any other leak fails.
  if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
    export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan.supp:print_suppressions=0"
  fi
  export XDG_RUNTIME_DIR="$tmp/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR" || return 1
  openbox --sm-disable --config-file "$here/openbox-rc.xml" \
    >"$tmp/openbox.log" 2>&1 &
  pids+=($!)
  waitfor 15 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || {
    echo "openbox did not start" >&2
    return 1
  }
}
