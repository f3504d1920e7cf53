#!/usr/bin/env bash
# Makes the reference picture of the skinned start window again, from the X screen of a fresh
# session, as the test app.ReferencePicture takes it: for a change that is meant to alter the
# window's look. Look at tests/app/reference/start-window.png before committing it.
# BUILD_DIR chooses the build folder (default: build).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

viewer_build app_ReferencePicture_tests
trap stop_session EXIT
trap 'exit 130' INT TERM
start_session "$(mktemp -d "${TMPDIR:-/tmp}/viewer-reference.XXXXXX")"
VIEWER_MAKE_REFERENCE=1 LC_ALL=$viewer_locale ctest --test-dir "$build" --output-on-failure -R '^app\.ReferencePicture$' -V |
  grep -E 'made |Failure|failed' || true
ls -l "$root/tests/app/reference/start-window.png"
