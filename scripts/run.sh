#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up a fresh Debian 12 machine (installs the missing packages of
# scripts/packages.txt), builds the release preset and starts the test
# window. Needs a graphical session (DISPLAY set).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target string-library-test -j "$(nproc 2>/dev/null || echo 2)"
exec build/release/app/string-library-test
