#!/usr/bin/env bash
# Runs one Windows program under Wine for CTest and passes its exit code through.
# The program's output goes through a file: Wine's helper processes (services, the desktop)
# inherit the standard handles and outlive the program, and would hold a pipe open.
# The locale is the caller's: the scripts give Wine the viewer's as LC_ALL (see common.sh).
out=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX")
wine "$@" </dev/null >"$out" 2>&1
rc=$?
cat "$out"
rm -f "$out"
exit $rc
