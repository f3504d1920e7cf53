#!/usr/bin/env bash
# The screen server as a session kept between runs meets it: many clients against one server
# and one display, a display that cannot be opened, a server that never answers.
#   ScreenServer.sh RUNNER CLIENTS XSCREEN_TESTS
# RUNNER runs a Windows program (scripts/wine-run.sh); CLIENTS is the program of
# ScreenServerClients.cpp; XSCREEN_TESTS is support.XScreen's, which opens a window on the
# display and reads it back through the server. Each case gets a server of its own (the run's
# own server is left alone); DISPLAY is the run's display.
set -uo pipefail
runner=$1 clients=$2 xscreen_tests=$3
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/common.sh"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/screen-server-test.XXXXXX")
stop_server() {
  if [ -n "$screen_server_pid" ]; then
    kill -CONT "$screen_server_pid" 2>/dev/null; kill "$screen_server_pid" 2>/dev/null
    wait "$screen_server_pid" 2>/dev/null
  fi
  screen_server_pid=
}
trap 'stop_server; rm -rf "$scratch"' EXIT
fail=0
check() { echo "--- $1"; shift; "$@" || fail=1; }

# The X connections a process holds: its sockets that are Unix-domain ones (the server's only
# others are its TCP listener and its clients' connections).
x_connections() {
  local unix_inodes count=0 fd target inode
  unix_inodes=$(awk 'NR > 1 { print $7 }' /proc/net/unix)
  for fd in /proc/"$1"/fd/*; do
    target=$(readlink "$fd") || continue
    case $target in socket:\[*\])
      inode=${target#socket:[}; inode=${inode%]}
      grep -qx "$inode" <<<"$unix_inodes" && count=$((count + 1)) ;;
    esac
  done
  echo "$count"
}

# Many clients: each answered, the server holding one X connection and no thread of theirs
# afterwards, and the display still taking a new program's window.
start_screen_server "$scratch" || exit 1
check "400 clients" bash "$runner" "$clients" --gtest_filter='ManyClients.*'
# The last client's thread may still be on its way out: a moment is given.
for _ in $(seq 20); do
  held=$(x_connections "$screen_server_pid") threads=$(ls /proc/"$screen_server_pid"/task | wc -l)
  [ "$held" -le 1 ] && [ "$threads" -le 1 ] && break
  sleep 0.1
done
echo "the server holds $held X connection(s) and runs $threads thread(s) after its clients"
[ "$held" -le 1 ] || { echo "FAIL: the server kept $held X connections"; fail=1; }
# Only its listening thread: a client's thread, and its recording's, end with the client.
[ "$threads" -le 1 ] || { echo "FAIL: the server still runs $threads threads"; fail=1; }
check "a window on the display after them" bash "$runner" "$xscreen_tests"
stop_server

# A display that cannot be opened: a number no X server has here.
for n in $(seq 150 250); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
done
DISPLAY=:$n start_screen_server "$scratch" || exit 1
check "no display" bash "$runner" "$clients" --gtest_filter='NoDisplay.*'
stop_server

# A server that takes connections (the kernel does, for a stopped process) and never answers.
start_screen_server "$scratch" || exit 1
kill -STOP "$screen_server_pid"
check "a silent server" bash "$runner" "$clients" --gtest_filter='SilentServer.*'
stop_server

exit $fail
