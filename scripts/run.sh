#!/usr/bin/env bash
# Sets up, builds and runs the viewer under Wine, against the demo content site served on
# loopback (when the build's ContentSiteHost is a loopback address, as by default).
# With a usable X display the viewer opens there and runs until you close it; without one it
# runs on an Xvfb of its own and a screenshot is written to <build>/viewer-screenshot.png.
# BUILD_DIR chooses the build folder (default: build).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

viewer_build viewer

host=$(sed -n 's/^ContentSiteHost:[A-Z]*=//p' "$build/CMakeCache.txt")
prefix=$build/wineprefix
# The prefix is kept between runs, and made again when the script that makes it has changed
# (its fonts, for one), so that a run never shows what an older prefix left behind.
stamp=$(sha256sum "$root/scripts/wine-prefix.sh" | cut -c1-16)
if [ ! -d "$prefix/drive_c" ] || [ "$(cat "$prefix/.made-by" 2>/dev/null)" != "$stamp" ]; then
  echo "Making a Wine prefix in $prefix..."
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
  bash "$root/scripts/wine-prefix.sh" "$prefix"
  echo "$stamp" >"$prefix/.made-by"
fi

server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

case "$host" in
  127.*|localhost|localhost:*)
    port=80
    case "$host" in *:*) port=${host##*:} ;; esac
    python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/scripts/demo-site" \
      >"$build/demo-site.log" 2>&1 &
    server_pid=$!
    echo "Serving the demo content site on http://$host/ (log: $build/demo-site.log)" ;;
esac

export WINEPREFIX=$prefix WINEDEBUG=-all
viewer=$build/bin/viewer.exe
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  LC_ALL=$viewer_locale wine "$viewer"
else
  start_xvfb "$build"
  # The viewer's output goes to a file: Wine's helper processes would hold a pipe open.
  LC_ALL=$viewer_locale wine "$viewer" >"$build/viewer.log" 2>&1 &
  sleep 10
  import -window root "$build/viewer-screenshot.png"
  echo "No display: the viewer ran on Xvfb; screenshot in $build/viewer-screenshot.png"
fi
