#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the test window, as it looks at start, to docs/window.png (or to
# the file given as the first argument): builds the small tool window-grab
# in the release preset (build/release) and runs it on Qt's offscreen
# platform, so no display is needed. The picture is the client area, without a window frame.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
out="${1:-docs/window.png}"

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target window-grab -j "$(nproc 2>/dev/null || echo 2)"
QT_QPA_PLATFORM=offscreen build/release/app/window-grab "$out"
echo "wrote $out"
