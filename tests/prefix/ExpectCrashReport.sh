#!/usr/bin/env bash
# Runs a program that crashes, through the given runner, and passes when the program ends at
# once, unsuccessfully, with Wine's report of the crash in its output: the faulting access and
# a backtrace. Usage: ExpectCrashReport.sh RUNNER PROGRAM
runner=$1 program=$2
start=$(date +%s%N)
output=$(bash "$runner" "$program" 2>&1)
rc=$?
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
printf '%s\n' "$output"
echo "exit code $rc after $elapsed_ms ms"
fail=0
[ $rc -ne 0 ] || { echo "FAIL: the program ended with exit code 0"; fail=1; }
grep -q 'write access to 0x0000dead' <<<"$output" || { echo "FAIL: no report of the write to 0x0000dead"; fail=1; }
grep -q '^Backtrace:' <<<"$output" || { echo "FAIL: no backtrace"; fail=1; }
grep -q 'still running' <<<"$output" && { echo "FAIL: the program ran on after the fault"; fail=1; }
exit $fail
