#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# with_x.sh <command> [args...]
#
# Runs a command on the xcb platform under its own Xvfb with the openbox
# window manager, as the end-to-end test does, and ends both afterwards.
# Its status is the command's.
set -euo pipefail
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
require_tools Xvfb openbox xprop
tmp="$(mktemp -d)"
pids=()
cleanup() {
  end_pids
  rm -rf "$tmp"
}
trap cleanup EXIT
start_x_session || exit 1
export QT_QPA_PLATFORM=xcb
"$@"
