# Shared by the run, test and benchmark scripts; sourced, not run.
# Sets root and build (BUILD_DIR, default <root>/build).

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build}
# The locale the viewer runs under, given to Wine as LC_ALL: it makes Wine's ANSI code page
# 936 (GBK), as on the machines the viewer is for. setup.sh generates it. (It is set for the
# Wine commands, not for the scripts' own shell, which may not take up a locale generated
# after it started.)
viewer_locale=zh_CN.UTF-8

# Installs what is missing, configures and builds the given targets (all when none).
viewer_build() {
  bash "$root/scripts/setup.sh"
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
  local targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$build" -j"$(nproc)" "${targets[@]}"
}

# Starts an Xvfb on a free display, exports DISPLAY, and sets xvfb_pid. $1: a scratch folder.
xvfb_pid=
start_xvfb() {
  local display_file=$1/.display
  rm -f "$display_file"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
  [ -s "$display_file" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=:$(cat "$display_file")
}

# Starts the server through which tests read the X display from outside the program and move
# the real pointer (scripts/screen-server.py), and exports its port as VIEWER_SCREEN_PORT, which
# Wine hands on to the programs. $1: a scratch folder.
screen_server_pid=
start_screen_server() {
  local port_file=$1/.screen-port
  rm -f "$port_file"
  python3 "$root/scripts/screen-server.py" "$port_file" </dev/null >"$1/screen-server.log" 2>&1 &
  screen_server_pid=$!
  for _ in $(seq 100); do [ -s "$port_file" ] && break; sleep 0.1; done
  [ -s "$port_file" ] || { echo "the screen server did not start" >&2; cat "$1/screen-server.log" >&2; return 1; }
  export VIEWER_SCREEN_PORT=$(cat "$port_file")
}

# Makes a fresh Wine prefix in $1/prefix and an Xvfb for it, exports what Wine needs, and
# starts a persistent wineserver. stop_session ends both.
start_session() {
  session_dir=$1
  echo "Making a Wine prefix for this run..."
  bash "$root/scripts/wine-prefix.sh" "$session_dir/prefix"
  start_xvfb "$session_dir"
  start_screen_server "$session_dir"
  export WINEPREFIX=$session_dir/prefix WINEDEBUG=-all
  unset WINEDLLOVERRIDES
  wineserver -p
}

stop_session() {
  if [ -n "${session_dir:-}" ] && [ -d "$session_dir/prefix" ]; then
    WINEPREFIX=$session_dir/prefix wineserver -k 2>/dev/null || true
  fi
  if [ -n "$screen_server_pid" ]; then kill "$screen_server_pid" 2>/dev/null || true; wait "$screen_server_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  if [ -n "${session_dir:-}" ]; then rm -rf "$session_dir"; fi
}
