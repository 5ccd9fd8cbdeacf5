#!/usr/bin/env bash
# Plays the shipped example in the simulator of the given build folder (make run builds it first):
# a simulated W5 gamepad, connected by the library over the simulated radio, on the tap layout.
set -euo pipefail
build=${1:-build/run}
sim="$build/tools/vmhelper-sim/vmhelper-sim"
if [ ! -x "$sim" ]; then
  echo "run-example: $sim is missing: build it first (make run does)" >&2
  exit 1
fi
exec "$sim" --controller W5 --layout examples/tap.layout.json --script examples/pad.session --orders
