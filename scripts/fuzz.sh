#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each on its seed
# corpus. New inputs go to the build folder, so the kept corpus changes only
# by hand. A finding stops the run with libFuzzer's report and the crashing
# input in the current folder; it becomes a seed in fuzz/corpus/TARGET/ with
# its fix, and from then on every test build replays it (make test).
#   scripts/fuzz.sh [SECONDS] [TARGET ...]   every target, 10 s each, by default
#   scripts/fuzz.sh 600 layout               a long run of one target
#   scripts/fuzz.sh 0                        each kept input once, no search
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
[ $# -gt 0 ] && shift
build=${FUZZ_BUILD:-build/fuzz}
jobs=${JOBS:-$(nproc)}

CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVM_FUZZ=ON -DVM_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs" > "$build/build.log" 2>&1 || { cat "$build/build.log"; exit 1; }

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/lsan.supp
for target in "${targets[@]}"; do
  work="$build/corpus/$target"
  mkdir -p "$work" "fuzz/corpus/$target"
  if [ "$seconds" = 0 ]; then limit=(-runs=0); else limit=(-max_total_time="$seconds"); fi
  echo "fuzz: $target for ${seconds} s"
  "$build/fuzz/fuzz-$target" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "$work" "fuzz/corpus/$target" 2> "$build/$target.log" || { tail -60 "$build/$target.log"; exit 1; }
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/$target.log" | sed "s/^/  $target /"
done
