#!/usr/bin/env bash
# Sets up, builds and runs every test under Wine, on a display of its own.
#   scripts/test.sh [ctest arguments...]     e.g. scripts/test.sh -R drawing
# Each run makes a fresh Wine prefix and an Xvfb server, and stops both when it ends, also
# when a test fails. BUILD_DIR chooses the build folder (default: build).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build}

bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$build" -j"$(nproc)"

work=$(mktemp -d "${TMPDIR:-/tmp}/viewer-test.XXXXXX")
xvfb_pid=
cleanup() {
  if [ -d "$work/prefix" ]; then WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

echo "Making a Wine prefix for this run..."
bash "$root/scripts/wine-prefix.sh" "$work/prefix"

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }

export DISPLAY=:$(cat "$work/display")
export WINEPREFIX=$work/prefix WINEDEBUG=-all
unset WINEDLLOVERRIDES
wineserver -p
LC_ALL=zh_CN.UTF-8 ctest --test-dir "$build" --output-on-failure --timeout 300 -j"$(nproc)" "$@"
