#!/usr/bin/env bash
# scripts/fuzz.sh builds the targets it is asked to run and no others: one target's replay must not
# wait for the build of every target (each links the whole library). With no names it builds the
# one target that holds them all, as CI runs it.
set -uo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "fuzz-script-test: $*" >&2; exit 1; }

# A cmake that notes what it was asked, and fuzz targets that note their arguments and end as
# libFuzzer does, with their figures.
mkdir -p "$work/bin" "$work/build/fuzz"
cat > "$work/bin/cmake" <<'FAKE'
#!/usr/bin/env bash
echo "$*" >> "$FUZZ_TEST_CALLS"
FAKE
for source in "$repo"/fuzz/*.cpp; do
  name=$(basename "$source" .cpp)
  cat > "$work/build/fuzz/fuzz-$name" <<FAKE
#!/usr/bin/env bash
echo "ran $name \$*" >> "\$FUZZ_TEST_CALLS"
echo "stat::number_of_executed_units: 1" >&2
FAKE
done
chmod +x "$work"/bin/cmake "$work"/build/fuzz/*

run() {
  : > "$work/calls"
  PATH="$work/bin:$PATH" FUZZ_BUILD="$work/build" FUZZ_TEST_CALLS="$work/calls" JOBS=2 \
    bash "$repo/scripts/fuzz.sh" "$@" > "$work/out" 2>&1 || fail "fuzz.sh $* failed: $(cat "$work/out")"
}

run 0 layout images
builds=$(grep -- '--build' "$work/calls")
[ "$builds" = "--build $work/build -j 2 --target fuzz-layout fuzz-images" ] ||
  fail "fuzz.sh 0 layout images built: $builds"
ran=$(grep -c '^ran ' "$work/calls")
[ "$ran" = 2 ] || fail "fuzz.sh 0 layout images ran $ran targets: $(cat "$work/calls")"
grep -q '^ran layout -runs=0 ' "$work/calls" || fail "layout did not replay its inputs: $(cat "$work/calls")"

run 0
builds=$(grep -- '--build' "$work/calls")
[ "$builds" = "--build $work/build -j 2 --target fuzz-targets" ] || fail "fuzz.sh 0 built: $builds"
ran=$(grep -c '^ran ' "$work/calls")
count=$(find "$repo/fuzz" -maxdepth 1 -name '*.cpp' | wc -l)
[ "$ran" = "$count" ] || fail "fuzz.sh 0 ran $ran of the $count targets"
exit 0
