#!/usr/bin/env bash
# Sets up, builds and runs every test under Wine, on a display of its own.
#   scripts/test.sh [ctest arguments...]     e.g. scripts/test.sh -R drawing
# Each run makes a fresh Wine prefix and an Xvfb server, and stops both when it ends, also
# when a test fails. BUILD_DIR chooses the build folder (default: build).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

viewer_build
trap stop_session EXIT
trap 'exit 130' INT TERM
start_session "$(mktemp -d "${TMPDIR:-/tmp}/viewer-test.XXXXXX")"
LC_ALL=$viewer_locale ctest --test-dir "$build" --output-on-failure --timeout 300 -j"$(nproc)" "$@"
