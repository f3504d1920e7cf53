#!/usr/bin/env bash
# Sets up, builds and runs the benchmarks under Wine; each prints its timings and ratios.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

viewer_build drawing_bench skin_bench window_skin_bench message_box_bench
trap stop_session EXIT
trap 'exit 130' INT TERM
start_session "$(mktemp -d "${TMPDIR:-/tmp}/viewer-bench.XXXXXX")"
LC_ALL=$viewer_locale "$root/scripts/wine-run.sh" "$build/bin/drawing_bench.exe"
LC_ALL=$viewer_locale "$root/scripts/wine-run.sh" "$build/bin/skin_bench.exe"
LC_ALL=$viewer_locale "$root/scripts/wine-run.sh" "$build/bin/window_skin_bench.exe"
LC_ALL=$viewer_locale "$root/scripts/wine-run.sh" "$build/bin/message_box_bench.exe"
