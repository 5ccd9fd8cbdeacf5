#!/usr/bin/env bash
# Plays the shipped example in the simulator of the given build folder (make run builds it first).
set -euo pipefail
build=${1:-build/run}
sim="$build/tools/vmhelper-sim/vmhelper-sim"
if [ ! -x "$sim" ]; then
  echo "run-example: $sim is missing: build it first (make run does)" >&2
  exit 1
fi
exec "$sim" --layout examples/tap.layout.json --script examples/tap.session --orders
