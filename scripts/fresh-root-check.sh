#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs README's commands the way a new user would, on a freshly bootstrapped
# Debian 12: only what `debootstrap --variant=minbase bookworm` installs,
# plus git, sudo and ca-certificates, and a user `dev` with sudo rights.
# Needs root on a Debian-like host with debootstrap.
#
#   scripts/fresh-root-check.sh [<git repository or bundle> [<branch>]]
#
# The bootstrapped system is kept as a tarball (FRESH_DIR/base.tar, made on
# the first run), and every run starts from a new copy of it in
# FRESH_DIR/root. Inside, as `dev`, it clones the repository (default: this
# checkout, branch: its current one) and runs
#   0. with nothing but g++, make and CMake installed: a plain configure,
#      build and install of the library (the window and the tests must be
#      left out, one line each);
#   1. the test command, scripts/test.sh;
#   2. README's package recipe: builds the three Debian packages, installs
#      them with apt, builds examples/find_package against the installed
#      library and starts the installed window without a display; then
#      removes the packages again;
#   3. the run command, scripts/run.sh, without a display (expects one
#      line on stderr and exit status 1);
#   4. the run command under Xvfb, until the window "String Library Test"
#      shows, then closes it.
# Logs go to FRESH_DIR/*.log. Everything mounted is unmounted at the end.
# Environment: FRESH_DIR (default /var/tmp/stringlib-fresh), DEBIAN_MIRROR,
# STRINGLIB_JOBS (build jobs inside, default 6), FRESH_SKIP_TESTS=1 (only
# the run command).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
repo="${1:-$here}"
branch="${2:-$(git -C "$here" rev-parse --abbrev-ref HEAD)}"
dir="${FRESH_DIR:-/var/tmp/stringlib-fresh}"
mirror="${DEBIAN_MIRROR:-http://deb.debian.org/debian}"
jobs="${STRINGLIB_JOBS:-6}"
root="$dir/root"

[ "$(id -u)" -eq 0 ] || {
  echo "fresh-root-check: needs root (debootstrap, chroot, mount)" >&2
  exit 1
}
mkdir -p "$dir"

mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -R "${mounted[i]}" 2>/dev/null || umount -lR "${mounted[i]}" || true
  done
}
trap cleanup EXIT

mount_all() {
  mount -t proc proc "$root/proc" && mounted+=("$root/proc")
  mount --rbind /sys "$root/sys" && mount --make-rslave "$root/sys" &&
    mounted+=("$root/sys")
  mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev" &&
    mounted+=("$root/dev")
}

in_root() { chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin "$@"; }
as_dev() { # <shell command>
  chroot "$root" /usr/bin/env -i HOME=/home/dev USER=dev LANG=C.UTF-8 \
    PATH=/usr/local/bin:/usr/bin:/bin STRINGLIB_JOBS="$jobs" \
    /usr/bin/setpriv --reuid=dev --regid=dev --init-groups \
    /bin/bash -c "cd /home/dev && $1"
}

# --- The pristine system, made once -------------------------------------------
if [ ! -f "$dir/base.tar" ]; then
  echo "fresh-root-check: bootstrapping Debian 12 into $dir/base-root"
  rm -rf "$dir/base-root"
  debootstrap --variant=minbase bookworm "$dir/base-root" "$mirror" >"$dir/debootstrap.log"
  cp /etc/resolv.conf "$dir/base-root/etc/resolv.conf"
  chroot "$dir/base-root" /bin/sh -c 'export DEBIAN_FRONTEND=noninteractive;
    apt-get update -qq && apt-get install -y -qq --no-install-recommends \
      git sudo ca-certificates && apt-get clean' >>"$dir/debootstrap.log" 2>&1
  tar -C "$dir/base-root" -cf "$dir/base.tar" .
  rm -rf "$dir/base-root"
fi

# --- A new copy for this run --------------------------------------------------
rm -rf "$root"
mkdir -p "$root"
tar -C "$root" -xf "$dir/base.tar"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount_all
in_root useradd --create-home --shell /bin/bash dev
echo 'dev ALL=(ALL) NOPASSWD: ALL' >"$root/etc/sudoers.d/dev"
chmod 0440 "$root/etc/sudoers.d/dev"

# The clone comes from a bundle, so the new system needs no access to the
# host's files. The branch is named by its full ref: "main" alone is also
# a folder of the tree, which git would take for a path.
git -C "$repo" bundle create "$root/home/dev/stringlib.bundle" "refs/heads/$branch"
chmod 0644 "$root/home/dev/stringlib.bundle"
as_dev "git clone -q -b '$branch' stringlib.bundle stringlib && git -C stringlib log --oneline -1"

status=0

echo "fresh-root-check: the library alone, with g++, make and cmake only (log: $dir/alone.log)"
in_root /bin/sh -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
  --no-install-recommends g++ make cmake' >"$dir/alone.log" 2>&1
if as_dev 'cmake -S stringlib -B alone -DCMAKE_BUILD_TYPE=Release &&
    cmake --build alone -j "$STRINGLIB_JOBS" &&
    cmake --install alone --prefix "$HOME/alone-prefix"' >>"$dir/alone.log" 2>&1 &&
  grep -q '^-- stringlib: tests left out: GoogleTest not found' "$dir/alone.log" &&
  grep -q '^-- stringlib: test window (string-library-test) left out: Qt 6 Widgets not found' "$dir/alone.log" &&
  [ -f "$root/home/dev/alone-prefix/include/stringlib/stringlib.h" ]; then
  grep '^-- stringlib:' "$dir/alone.log" | sed 's/^/  /'
  echo "  installed: $(cd "$root/home/dev/alone-prefix" && find . -type f | sort | tr '\n' ' ')"
else
  status=1
  echo "fresh-root-check: the library alone: FAILED"
  tail -n 20 "$dir/alone.log"
fi

if [ "${FRESH_SKIP_TESTS:-0}" != 1 ]; then
  echo "fresh-root-check: scripts/test.sh (log: $dir/test.log)"
  if as_dev 'cd stringlib && scripts/test.sh' >"$dir/test.log" 2>&1; then
    echo "fresh-root-check: test command passed"
  else
    status=1
    echo "fresh-root-check: test command FAILED"
  fi
  tail -n 15 "$dir/test.log"
fi

echo "fresh-root-check: README's package recipe (log: $dir/package.log)"
if as_dev 'cd stringlib && scripts/install-deps.sh &&
    cmake --workflow --preset package &&
    sudo DEBIAN_FRONTEND=noninteractive apt-get install -y ./build/package/*.deb' \
  >"$dir/package.log" 2>&1 &&
  as_dev 'dpkg-query -W libstringlib1 libstringlib-dev string-library-test &&
    mkdir -p consumer && cp stringlib/examples/find_package/CMakeLists.txt \
      stringlib/examples/main.cpp consumer/ &&
    cmake -S consumer -B consumer/build -DCMAKE_BUILD_TYPE=Release >/dev/null &&
    cmake --build consumer/build >/dev/null && consumer/build/app &&
    { rc=0; env -u DISPLAY string-library-test || rc=$?; echo "installed window without a display: status $rc"; [ "$rc" -eq 1 ]; }' \
    >>"$dir/package.log" 2>&1; then
  grep -E '^(libstringlib|string-library-test)|^stringlib |all results|status' "$dir/package.log" | sed 's/^/  /'
else
  status=1
  echo "fresh-root-check: package recipe: FAILED"
  tail -n 20 "$dir/package.log"
fi
as_dev 'sudo apt-get remove -y -qq libstringlib1 libstringlib-dev string-library-test' \
  >>"$dir/package.log" 2>&1 || true

echo "fresh-root-check: scripts/run.sh without a display (log: $dir/run-nodisplay.log)"
rc=0
as_dev 'cd stringlib && unset DISPLAY; scripts/run.sh' >"$dir/run-nodisplay.log" 2>&1 || rc=$?
last="$(tail -n 1 "$dir/run-nodisplay.log")"
echo "  status $rc, last line: $last"
if [ "$rc" -ne 1 ] || ! grep -q '^string-library-test: ' <<<"$last"; then
  status=1
  echo "fresh-root-check: run command without a display: FAILED"
fi

echo "fresh-root-check: scripts/run.sh under Xvfb (log: $dir/run-xvfb.log)"
# Xvfb comes with the test command's packages; when the tests were
# skipped, the run command has just installed them.
if as_dev 'cd stringlib && {
    Xvfb :57 -screen 0 1024x768x24 -nolisten tcp & xvfb=$!
    sleep 2
    DISPLAY=:57 scripts/run.sh & app=$!
    found=
    for _ in $(seq 1 900); do
      if DISPLAY=:57 xdotool search --name "^String Library Test$" >/dev/null 2>&1; then
        found=1; break
      fi
      kill -0 "$app" 2>/dev/null || break
      sleep 1
    done
    if [ -n "$found" ]; then
      echo "window \"String Library Test\" is shown"
      kill "$app"
    fi
    wait "$app"; app_rc=$?
    kill "$xvfb"; wait "$xvfb" 2>/dev/null
    echo "program ended with status $app_rc"
    [ -n "$found" ]
  }' >"$dir/run-xvfb.log" 2>&1; then
  echo "  $(grep -m1 'window' "$dir/run-xvfb.log"); $(tail -n 1 "$dir/run-xvfb.log")"
else
  status=1
  echo "fresh-root-check: run command under Xvfb: FAILED"
  tail -n 20 "$dir/run-xvfb.log"
fi

[ "$status" -eq 0 ] && echo "fresh-root-check: all passed" || echo "fresh-root-check: FAILED"
exit "$status"
