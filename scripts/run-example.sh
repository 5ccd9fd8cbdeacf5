#!/usr/bin/env bash
set -euo pipefail
build=${1:-build/run}
if [ -x "$build/tools/vmhelper-sim/vmhelper-sim" ]; then
  exec "$build/tools/vmhelper-sim/vmhelper-sim" --layout examples/tap.layout.json --script examples/tap.session --orders
fi
echo "vmhelper-sim is not built yet: nothing runs so far."
