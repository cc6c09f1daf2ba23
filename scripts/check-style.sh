#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Style gate for the project's own C++ code. Fails when
#  - clang-format (.clang-format) would change any file, or
#  - clang-tidy (.clang-tidy) reports anything in the library or the window.
# Prints a per-folder summary either way. Changes no file.
#
#   scripts/check-style.sh               # everything
#   scripts/check-style.sh --format      # formatting only (no build needed)
#   scripts/check-style.sh --tidy        # clang-tidy only
#   scripts/check-style.sh [--format|--tidy] <folder>...
#
# clang-tidy needs a compilation database: the script configures and builds
# the style preset (build/style, clang 14, CMAKE_EXPORT_COMPILE_COMMANDS), so
# generated Qt files exist. Environment: STRINGLIB_JOBS (default 4), CLANG_FORMAT,
# CLANG_TIDY, RUN_CLANG_TIDY (tool names).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="${STRINGLIB_JOBS:-4}"
clang_format="${CLANG_FORMAT:-clang-format}"
clang_tidy="${CLANG_TIDY:-clang-tidy}"
run_clang_tidy="${RUN_CLANG_TIDY:-run-clang-tidy}"
build="$root/build/style"

do_format=1
do_tidy=1
case "${1:-}" in
  --format) do_tidy=0; shift ;;
  --tidy) do_format=0; shift ;;
  -h | --help) sed -n '2,15p' "$0"; exit 0 ;;
esac

format_folders=(stringlib main app tests bench fuzz examples)
tidy_folders=(stringlib main app)
if [ $# -gt 0 ]; then
  format_folders=("$@")
  tidy_folders=("$@")
fi

# Tracked files plus new ones not yet committed (ignored files excluded).
sources_in() { # <folder>
  git ls-files --cached --others --exclude-standard -- "$1" |
    grep -E '\.(h|hh|hpp|cc|cpp|cxx|inc)$' |
    while read -r f; do [ -f "$f" ] && echo "$f"; done || true
}

failed=0
summary=()

if [ "$do_format" -eq 1 ]; then
  echo "== clang-format ($("$clang_format" --version | sed 's/.*version //'))"
  for folder in "${format_folders[@]}"; do
    mapfile -t files < <(sources_in "$folder")
    if [ ${#files[@]} -eq 0 ]; then
      summary+=("format  $folder: no C++ files")
      continue
    fi
    bad=()
    for f in "${files[@]}"; do
      if ! "$clang_format" --dry-run --Werror "$f" >/dev/null 2>&1; then
        bad+=("$f")
      fi
    done
    if [ ${#bad[@]} -eq 0 ]; then
      summary+=("format  $folder: ${#files[@]} files, clean")
    else
      failed=1
      summary+=("format  $folder: ${#bad[@]} of ${#files[@]} files need formatting")
      for f in "${bad[@]}"; do
        echo "needs clang-format: $f ($("$clang_format" --dry-run "$f" 2>&1 |
          grep -c 'warning:') places)"
      done
    fi
  done
fi

if [ "$do_tidy" -eq 1 ]; then
  echo "== clang-tidy ($("$clang_tidy" --version | sed -n 's/.*LLVM version //p'))"
  cmake --preset style >/dev/null
  cmake --build --preset style -j "$jobs" >/dev/null
  log="$build/clang-tidy.log"
  for folder in "${tidy_folders[@]}"; do
    mapfile -t files < <(sources_in "$folder" | grep -E '\.(cc|cpp|cxx)$' || true)
    if [ ${#files[@]} -eq 0 ]; then
      summary+=("tidy    $folder: no C++ sources")
      continue
    fi
    # Every source must be in the build, or it would go unchecked.
    missing=()
    for f in "${files[@]}"; do
      grep -qF "\"file\": \"$root/$f\"" "$build/compile_commands.json" ||
        missing+=("$f")
    done
    if [ ${#missing[@]} -ne 0 ]; then
      failed=1
      summary+=("tidy    $folder: not in the build, so unchecked: ${missing[*]}")
      continue
    fi
    # run-clang-tidy always asks for colour; the log is kept plain.
    status=0
    "$run_clang_tidy" -clang-tidy-binary "$(command -v "$clang_tidy")" \
      -p "$build" -j "$jobs" -quiet \
      -header-filter "^$root/(stringlib|main|app)/" \
      "^$root/$folder/" 2>&1 | sed 's/\x1b\[[0-9;]*m//g' >"$log" ||
      status=$?
    # A header included by several sources is reported once per source.
    findings="$(grep -E '^/[^ ]+:[0-9]+:[0-9]+: (warning|error): ' "$log" |
      sort -u || true)"
    count=0
    [ -n "$findings" ] && count="$(wc -l <<<"$findings")"
    if [ "$status" -eq 0 ] && [ "$count" -eq 0 ]; then
      summary+=("tidy    $folder: ${#files[@]} sources, clean")
    else
      failed=1
      summary+=("tidy    $folder: $count findings in ${#files[@]} sources")
      if [ -n "$findings" ]; then
        sed "s|^$root/||" <<<"$findings"
      else
        cat "$log"
      fi
    fi
  done
fi

echo "== summary"
printf '%s\n' "${summary[@]}"
if [ "$failed" -ne 0 ]; then
  echo "check-style: FAILED"
  exit 1
fi
echo "check-style: clean"
