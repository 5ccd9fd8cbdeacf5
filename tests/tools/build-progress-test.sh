#!/usr/bin/env bash
# make run's build shows its progress instead of minutes of silence, and keeps the compiler's
# messages in its log unless the build fails.
set -uo pipefail
script="$(dirname "$0")/../../scripts/build-progress.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "build-progress-test: $*" >&2; exit 1; }

build='echo "[1/2] Building CXX object a.cpp.o"; echo "a.cpp:3: warning: may be used uninitialized"; echo "[2/2] Linking CXX executable tools/sim"'
bash "$script" "$work/ok.log" bash -c "$build" 2>"$work/ok.err" </dev/null || fail "a good build failed"
grep -qx 'build: \[1/2\] a.cpp.o' "$work/ok.err" || fail "no line for the first step: $(cat "$work/ok.err")"
grep -qx 'build: \[2/2\] sim' "$work/ok.err" || fail "no line for the second step: $(cat "$work/ok.err")"
grep -q 'warning' "$work/ok.err" && fail "the warning was shown: $(cat "$work/ok.err")"
grep -q 'warning: may be used uninitialized' "$work/ok.log" || fail "the warning is not in the log"

bash "$script" "$work/bad.log" bash -c 'echo "[1/1] Building b.o"; echo "b.cpp:1: error: oops"; exit 7' \
  2>"$work/bad.err" </dev/null
status=$?
[ "$status" = 7 ] || fail "a failed build answered $status, not its own status 7"
grep -q 'b.cpp:1: error: oops' "$work/bad.err" || fail "a failed build's messages were not shown"

bash "$script" "$work/none.log" bash -c 'echo "ninja: no work to do."' 2>"$work/none.err" </dev/null ||
  fail "an up-to-date build failed"
[ -s "$work/none.err" ] && fail "an up-to-date build printed: $(cat "$work/none.err")"
exit 0
