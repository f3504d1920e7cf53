#!/usr/bin/env bash
# Runs one Windows program under Wine for CTest and passes its exit code through.
# The program's output goes through a file: Wine's helper processes (services, the desktop)
# inherit the standard handles and outlive the program, and would hold a pipe open.
# The locale is the caller's: the scripts give Wine the viewer's as LC_ALL (see common.sh).
out=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX")
run() {
  wine "$@" </dev/null >"$out" 2>&1
  rc=$?
}
run "$@"
# A fault in the program is a Windows exception, which the prefix's debugger reports (below).
# Wine's own process ending on a signal is Wine's failure, not the program's: on a loaded
# machine, about one start in a few hundred dies of SIGSEGV in Wine's thread start-up while the
# program exits, after every test has passed. Such a run is run once more, and that run counts.
if [ $rc -gt 128 ] && ! grep -q '^wine: Unhandled ' "$out"; then
  cat "$out"
  echo "wine-run.sh: Wine itself ended on signal $((rc - 128)); running the program once more"
  run "$@"
fi
cat "$out"
# A crash ends the program through the prefix's debugger, which prints its report and kills
# the program, at times with exit code 0: Wine's own first line of the report counts as failure.
if [ $rc -eq 0 ] && grep -q '^wine: Unhandled ' "$out"; then
  echo "wine-run.sh: the program crashed (Wine's report above); failing it"
  rc=1
fi
rm -f "$out"
exit $rc
