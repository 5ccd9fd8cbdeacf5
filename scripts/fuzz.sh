#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each on its seed
# corpus. New inputs go to the build folder, so the kept corpus changes only
# by hand. A finding stops that target with libFuzzer's report and the
# crashing input in the current folder; the run then fails.
#   scripts/fuzz.sh [-j N] [SECONDS] [TARGET ...]   every target, 10 s each, by default
#   scripts/fuzz.sh 600 layout                      a long run of one target
#   scripts/fuzz.sh -j 3 600                        every target for 600 s, three at a time
#   scripts/fuzz.sh 0                               each kept input once, no search
#   scripts/fuzz.sh 0 layout                        the same for one target, built alone
# -j N runs N targets at once (-j 0: all at once); each target is one process.
# A finding becomes a seed in fuzz/corpus/TARGET/ with its fix, and from then
# on every test build replays it (make test). Searching is by hand, not in CI:
# a change that adds or changes a reader runs its target before it lands, and
# docs/fuzz-runs.md records each timed run.
set -euo pipefail
cd "$(dirname "$0")/.."
parallel=1
if [ "${1:-}" = "-j" ]; then
  parallel=${2:?"-j takes the number of targets to run at once"}
  shift 2
fi
seconds=${1:-10}
[ $# -gt 0 ] && shift
jobs=${JOBS:-$(nproc)}

# A search: -O1 with line tables, what libFuzzer asks for (speed and a file:line in every report),
# and a build about 8 % cheaper than -O2 with full debug information. A replay (0 s, as CI runs it:
# .ci/run) runs each kept input once, every target's in under 3 s at -O0 too, and its build costs
# two thirds of -O1's (docs/speed-and-build-time.md); it has a folder of its own, so that neither
# build recompiles the other's. The sanitizers and the coverage are the same in both.
# New inputs of a search stay in its folder, and a replay runs them too.
searched=${FUZZ_BUILD:-build/fuzz}
build=$searched
flags="-O1 -gline-tables-only -DNDEBUG"
if [ "$seconds" = 0 ]; then
  build=${FUZZ_BUILD:-build/fuzz-replay}
  flags="-O0 -gline-tables-only -DNDEBUG"
fi
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" \
  -DVM_FUZZ=ON -DVM_BUILD_TESTS=OFF >/dev/null

# The targets named, else every one; only those are built (each links the whole library).
targets=("$@")
builds=()
for target in "${targets[@]}"; do builds+=("fuzz-$target"); done
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
  builds=(fuzz-targets)
fi
cmake --build "$build" -j "$jobs" --target "${builds[@]}" > "$build/build.log" 2>&1 || {
  cat "$build/build.log"
  exit 1
}
[ "$parallel" -gt 0 ] || parallel=${#targets[@]}
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/lsan.supp

# Longest input of a target whose cases lie beyond libFuzzer's own guess (its
# largest seed, at least 4 KiB): a picture's chunks may inflate a thousandfold,
# so the pictures reader is given inputs up to its own limit (kMaxImageBytes).
max_len_of() {
  case $1 in
    images) echo $((8 << 20)) ;;
  esac
}

# One target: its log in the build folder, its figures (runs, seconds, peak
# memory, coverage) on one line when it ends.
fuzz_one() {
  local target=$1 work="$searched/corpus/$1" log="$build/$1.log" start=$SECONDS
  mkdir -p "$work" "fuzz/corpus/$target"
  local limit=(-max_total_time="$seconds")
  [ "$seconds" = 0 ] && limit=(-runs=0)
  local longest
  longest=$(max_len_of "$target")
  [ -n "$longest" ] && limit+=(-max_len="$longest")
  if ! "$build/fuzz/fuzz-$target" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "$work" "fuzz/corpus/$target" 2> "$log"; then
    echo "fuzz: $target FAILED after $((SECONDS - start)) s (log: $log)"
    tail -60 "$log"
    return 1
  fi
  local runs rss coverage
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log")
  # libFuzzer's last line: "#RUNS DONE cov: EDGES ft: FEATURES corp: INPUTS/SIZE ...".
  coverage=$(sed -n 's/^#[0-9]*[[:space:]]*DONE[[:space:]]*cov: \([0-9]*\) ft: \([0-9]*\) corp: \([0-9]*\).*/cov \1, ft \2, corpus \3/p' "$log")
  echo "fuzz: $target ${runs:-?} runs in $((SECONDS - start)) s, peak ${rss:-?} MB${coverage:+, $coverage}"
}

echo "fuzz: ${#targets[@]} targets, ${seconds} s each, $parallel at a time"
failed=0
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$parallel" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  fuzz_one "$target" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
