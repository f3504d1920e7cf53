#!/usr/bin/env bash
# Runs one Windows program under Wine for CTest and passes its exit code through.
# The program's output goes through a file: Wine's helper processes (services, the desktop)
# inherit the standard handles and outlive the program, and would hold a pipe open.
# WINE_LOCALE, when set, becomes the program's LC_ALL: zh_CN.UTF-8 gives code page 936. (It is
# not generated as a glibc locale, so it is set for Wine alone, not for the shells around it.)
out=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX")
if [ -n "${WINE_LOCALE:-}" ]; then
  env LC_ALL="$WINE_LOCALE" wine "$@" </dev/null >"$out" 2>&1
else
  wine "$@" </dev/null >"$out" 2>&1
fi
rc=$?
cat "$out"
rm -f "$out"
exit $rc
