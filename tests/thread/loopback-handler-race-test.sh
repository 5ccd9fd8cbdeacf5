#!/usr/bin/env bash
# The thread build's suppressions (tsan.supp) report a race in a loopback server's route handler,
# and stay quiet where the request and its answer order the handler with the main thread and where
# requests come at once (LoopbackHandlerRace.cpp). A suppression widened to the server library
# drops the first; one that hides the library's own synchronisation reports the second.
# Usage: loopback-handler-race-test.sh PROGRAM SUPPRESSIONS
set -uo pipefail
program=$1
suppressions=$2
fail() { echo "loopback-handler-race-test: $*" >&2; exit 1; }
[ -f "$suppressions" ] || fail "no suppressions file $suppressions"
# Every report is counted (no halt at the first), and a run that reports exits with 66.
run() { TSAN_OPTIONS="suppressions=$suppressions halt_on_error=0 exitcode=66" "$program" "$1" 2>&1; }

out=$(run race)
status=$?
[ "$status" = 66 ] ||
  fail "the handler's race with the main thread was not reported under $suppressions (status $status): $out"
grep -q 'WARNING: ThreadSanitizer: data race' <<<"$out" || fail "the report is no data race: $out"
grep -q ' countRequest ' <<<"$out" || fail "the report does not name the handler's side: $out"
grep -q ' countOnMain ' <<<"$out" || fail "the report does not name the main thread's side: $out"

out=$(run ordered)
status=$?
[ "$status" = 0 ] || fail "a counter the request and its answer hand over was reported (status $status): $out"

out=$(run together)
status=$?
[ "$status" = 0 ] || fail "requests at once were reported (status $status): $out"
exit 0
