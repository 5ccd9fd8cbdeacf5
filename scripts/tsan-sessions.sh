#!/usr/bin/env bash
# Plays whole vmhelper-sim sessions of the thread build (make build-thread) under ThreadSanitizer
# with the repository's suppressions, and counts what it reports: every shipped example as
# docs/examples.md plays it (runs over one sandbox or --servers-state folder in their order), then
# sessions drawn from the seed: the servers' sessions with --server-fault faults (every route with
# every fault, in turn, before any comes again), with and without a --servers-state folder, runs
# over one sandbox, each controller model pressing keys of its own on the shipped layouts, the
# layouts' own sessions in each game type and output mode, editor sessions with pictures, other
# screens. A report is ours when one of its accesses is made by code of the build
# (a program or library of it, or an interceptor such as memcpy that it calls); the others are made
# inside other libraries alone, ours perhaps further down their stacks (Pango drawing our text).
#
# Usage: scripts/tsan-sessions.sh [-j JOBS] [-s SEED] [-b BUILD] [-S SUPPRESSIONS] [-o DIR] N
#   N      sessions to play, at least the shipped examples, which come first
#   -j     sessions at a time (default 3; share the machine: taskset -c 2-7 ... -j 3)
#   -s     seed of the drawn sessions (default 1): the same seed plays the same sessions
#   -b     the thread build (default build/thread of the repository)
#   -S     the suppressions (default the repository's tsan.supp), to compare another file on the
#          same sessions
#   -o     a new or empty folder for the sessions' commands, traces, logs and reports (default a
#          new folder in /tmp)
# Exits 1 when anything was reported, 2 on wrong usage.
set -uo pipefail
here=$PWD
cd "$(dirname "$0")/.." || exit 2
root=$PWD
# A path given on the command line, as the caller meant it.
given() { (cd "$here" && realpath -m -- "$1"); }

usage() {
  sed -n 's/^# \{0,1\}//; /^Usage:/,/^Exits/p' "$0" >&2
  exit 2
}
jobs=3
seed=1
build=build/thread
suppressions=$root/tsan.supp
out=
while getopts "j:s:b:S:o:h" flag; do
  case $flag in
    j) jobs=$OPTARG ;;
    s) seed=$OPTARG ;;
    b) build=$(given "$OPTARG") ;;
    S) suppressions=$(given "$OPTARG") ;;
    o) out=$(given "$OPTARG") ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 1 ] || usage
count=$1
[[ $count =~ ^[0-9]+$ && $jobs =~ ^[1-9][0-9]*$ && $seed =~ ^[0-9]+$ ]] || usage
sim=$build/tools/vmhelper-sim/vmhelper-sim
if [ ! -x "$sim" ]; then
  echo "tsan-sessions: $sim is missing: make build-thread JOBS=3 builds it" >&2
  exit 2
fi
if ! grep -q __tsan_init "$sim" 2>/dev/null; then
  echo "tsan-sessions: $sim is not built with ThreadSanitizer (-DVM_SANITIZE=thread)" >&2
  exit 2
fi
[ -f "$suppressions" ] || { echo "tsan-sessions: no suppressions file $suppressions" >&2; exit 2; }
if [ -z "$out" ]; then
  out=$(mktemp -d /tmp/tsan-sessions.XXXXXX)
elif [ -n "$(ls -A "$out" 2>/dev/null)" ]; then
  echo "tsan-sessions: $out is not empty: its sessions would be counted with these" >&2
  exit 2
fi
mkdir -p "$out/chains" "$out/runs" "$out/scripts"

# A chain is a file of sessions, one line of options each, played in order over one sandbox
# (@SANDBOX@), one --servers-state folder (@STATE@) and one folder for pictures (@RUN@).
chain=0
sessions=0
add_chain() {
  local file
  file=$(printf '%s/chains/%04d' "$out" "$chain")
  printf '%s\n' "$@" >"$file"
  chain=$((chain + 1))
  sessions=$((sessions + $#))
}
full() { [ "$sessions" -ge "$count" ]; }

e=examples
sausage="--game com.xd.Sausage --controller Vex --servers $e/servers --sandbox @SANDBOX@"
held="$sausage --servers-state @STATE@"
shipped() {
  add_chain "--controller W5 --layout $e/tap.layout.json --script $e/pad.session --orders"
  add_chain "--servers $e/servers --game com.xd.Sausage --script $e/servers.session --sandbox @SANDBOX@" \
    "--servers $e/servers --game com.xd.Sausage --script $e/servers.session --sandbox @SANDBOX@" \
    "--servers $e/servers --game com.xd.Sausage --script $e/servers.session --sandbox @SANDBOX@ --server-fault layout-version=500"
  add_chain "--game-type 3 --mode 1 --layout $e/mfi.layout.json --script $e/mfi.session"
  add_chain "--layout $e/all-kinds.layout.json --script $e/all-kinds.session"
  add_chain "--game-type 3 --sandbox @SANDBOX@ --script $e/native-assign.session" \
    "--game-type 3 --sandbox @SANDBOX@ --script $e/native-play.session"
  add_chain "--game-type 3 --mode 1 --controller NVex2 --sandbox @SANDBOX@ --script $e/native-screen.session" \
    "--game-type 3 --mode 1 --controller NVex2 --sandbox @SANDBOX@ --script $e/native-screen-play.session"
  add_chain "--layout $e/tap.layout.json --script $e/tap.session --png @RUN@/tap.png"
  add_chain "--script $e/editor-open.session --png @RUN@/shot.png --png-at 6500 --png-at 7500 --png-at 9000"
  add_chain "--controller Vex --sandbox @SANDBOX@ --script $e/editor.session --png @RUN@/editor.png --png-at 8500 --png-at 9300"
  add_chain "--game com.xd.Sausage --controller Vex --sandbox @SANDBOX@ --script $e/layouts.session" \
    "--game com.xd.Sausage --controller Vex --sandbox @SANDBOX@ --script $e/layouts-again.session --png @RUN@/list.png --png-at 8000"
  add_chain "$held --script $e/backup-save-cloud.session" \
    "$held --server-fault object-store=500 --script $e/backup-save-first.session" \
    "$held --script $e/backup-list.session" \
    "$held --server-fault object-store=500 --script $e/backup-save-third.session" \
    "$held --script $e/backup-load.session --png @RUN@/held.png --png-at 8500"
  add_chain "$held --script $e/backup-save-cloud.session" \
    "$sausage --script $e/backup-move-first.session" \
    "$held --script $e/backup-list.session" \
    "$sausage --script $e/backup-move-third.session" \
    "$held --script $e/backup-load.session --png @RUN@/forgot.png --png-at 8500"
  add_chain "--controller Vex --script $e/item-detail.session --png @RUN@/detail.png --png-at 9800 --png-at 10300"
  add_chain "--controller Vex --script $e/swipe-panel.session --png @RUN@/swipe.png --png-at 10800 --png-at 14000"
  add_chain "--controller Vex --script $e/stick-panel.session --png @RUN@/stick.png --png-at 12500 --png-at 16500"
  add_chain "--controller Vex --strict --script $e/gesture-record.session --png @RUN@/gesture.png --png-at 13750 --png-at 19500"
  add_chain "--servers $e/servers-announcement-1 --sandbox @SANDBOX@ --script $e/announcement.session" \
    "--servers $e/servers --sandbox @SANDBOX@ --script $e/announcement.session --png @RUN@/announcement.png --png-at 7500"
  add_chain "--game-type 4 --mode 2 --layout $e/gs.layout.json --script $e/gs.session"
  add_chain "--game com.tencent.smoba --layout $e/moba.layout.json --script $e/moba.session"
  add_chain "--layout $e/mouse.layout.json --script $e/mouse.session"
  add_chain "--layout $e/sticks.layout.json --script $e/sticks.session"
}
shipped

# The drawn sessions. Each choice sets `chosen`, and no $RANDOM is read inside a command
# substitution: a subshell reseeds it, and would not carry the next fault on either.
RANDOM=$seed
pick() {
  local items=("$@")
  chosen=${items[RANDOM % $#]}
}
routes=(game-check layout-version layout-data device-list credentials object-store patch-number
  firmware-version patch-package announcement-version announcement-text)
faults=(delay 500 html close garbage empty)
models=(W5 Vex NVex Opal NVex2 Dusk Fern Wisp Brio Lark1 Q1 GW8 GK MOCUTE GV156)
screens=(812x375 667x375 896x414 1024x768 2048x1536)
server_scripts=(servers announcement backup-save-cloud backup-save-first backup-list backup-load
  backup-move-first layouts editor item-detail)
editor_scripts=(editor-open editor item-detail swipe-panel stick-panel gesture-record layouts)
layouts=(tap all-kinds mouse sticks moba)
# A session of model $1's own keys, sticks and mouse (as --layout-reference lists them), pressed
# from after its ready time on, now and then switched off and on again.
reference=$("$sim" --layout-reference 2>/dev/null)
model_sessions=0
model_session() {
  local model=$1 file block line keys=() key t=3500
  file=$(printf '%s/scripts/%04d.session' "$out" "$model_sessions")
  model_sessions=$((model_sessions + 1))
  block=$(awk -v model="### $model" '$0 == model { on = 1; next } on && /^### / { exit } on' <<<"$reference")
  line=$(sed -n 's/^- keys: //p' <<<"$block")
  line=${line%%; by its sticks*}
  # "4 A, 5 B, 79 1": the id is the first word of each.
  local item items
  IFS=, read -ra items <<<"$line"
  for item in "${items[@]}"; do
    read -r key _ <<<"$item"
    [[ $key =~ ^[0-9]+$ ]] && keys+=("$key")
  done
  {
    local presses=$((RANDOM % 12 + 4)) i
    for ((i = 0; i < presses; i++)); do
      key=${keys[RANDOM % ${#keys[@]}]}
      echo "$t key $key down"
      t=$((t + RANDOM % 400 + 30))
      echo "$t key $key up"
      t=$((t + RANDOM % 300 + 30))
      if ((RANDOM % 5 == 0)); then
        echo "$t disconnect $model off"
        echo "$((t + 400)) connect $model"
        t=$((t + 9000))
      fi
    done
    if grep -q '^- sticks: 0' <<<"$block"; then
      echo "$t stick 0 0.6 -0.5"
      echo "$((t + 250)) stick 0 -0.3 0.7"
      echo "$((t + 500)) stick 0 0 0"
      t=$((t + 600))
    fi
    if grep -q '^- a mouse' <<<"$block"; then
      echo "$t mouse 14 -9"
      echo "$((t + 100)) wheel down"
    fi
  } >"$file"
  chosen=$file
}
next_fault=0
fault() {
  local route=${routes[next_fault / ${#faults[@]} % ${#routes[@]}]}
  chosen="--server-fault $route=${faults[next_fault % ${#faults[@]}]}"
  next_fault=$((next_fault + 1))
}
servers_session() {
  local options
  pick "${server_scripts[@]}"
  options="--game com.xd.Sausage --servers $e/servers --sandbox @SANDBOX@ --script $e/$chosen.session"
  # These two tell the library of a controller without a radio; the others press a Vex's keys.
  [[ $chosen == servers || $chosen == announcement ]] || options+=" --controller Vex"
  fault
  options+=" $chosen"
  # Now and then a second fault, drawn, on another route (a route given twice is refused).
  if ((RANDOM % 3 == 0)); then
    local first=$(((next_fault - 1) / ${#faults[@]} % ${#routes[@]}))
    local other=$(((first + 1 + RANDOM % (${#routes[@]} - 1)) % ${#routes[@]}))
    options+=" --server-fault ${routes[other]}=${faults[RANDOM % ${#faults[@]}]}"
  fi
  ((RANDOM % 2 == 0)) && options+=" --servers-state @STATE@"
  chosen=$options
}
while ! full; do
  case $((RANDOM % 5)) in
    0 | 1)
      # One to three runs over one sandbox and state folder, each with its faults.
      runs=()
      count_runs=$((RANDOM % 3 + 1))
      for ((run = 0; run < count_runs; run++)); do
        servers_session
        runs+=("$chosen")
      done
      add_chain "${runs[@]}"
      ;;
    2)
      pick "${models[@]}"
      model=$chosen
      model_session "$model"
      script=$chosen
      pick "${screens[@]}"
      screen=$chosen
      pick "${layouts[@]}"
      # A game that links the game-controller framework, where the system's own controller lives.
      game=
      [ "$model" = GV156 ] && game="--game-type 3 "
      add_chain "$game--controller $model --screen $screen --layout $e/$chosen.layout.json --script $script --orders"
      ;;
    3)
      # The editor's sessions put fingers on the default screen's points: screens as wide or wider.
      pick 812x375 896x414 1024x768 2048x1536
      screen=$chosen
      pick "${editor_scripts[@]}"
      add_chain "--controller Vex --screen $screen --sandbox @SANDBOX@ --script $e/$chosen.session --png @RUN@/shot.png --png-at $((RANDOM % 7000 + 3000))"
      ;;
    4)
      # The layouts' own sessions, whose steps enter where the device SDK delivers them, in each
      # way the game reads controllers and each output mode.
      pick "" "--game-type 1 " "--game-type 2 " "--game-type 3 " "--game-type 4 "
      game=$chosen
      pick "${layouts[@]}"
      add_chain "$game--mode $((RANDOM % 3)) --layout $e/$chosen.layout.json --script $e/$chosen.session"
      ;;
  esac
done

# Plays one chain; each session leaves its options, exit status, trace, standard error and
# ThreadSanitizer's reports (a file per process) in a folder of its own.
play_chain() {
  local file=$1 name n=0 dir options
  name=$(basename "$file")
  local sandbox=$out/runs/$name-sandbox state=$out/runs/$name-state
  while IFS= read -r options; do
    dir=$out/runs/$name-$n
    mkdir -p "$dir"
    options=${options//@SANDBOX@/$sandbox}
    options=${options//@STATE@/$state}
    options=${options//@RUN@/$dir}
    echo "$options" >"$dir/options"
    # shellcheck disable=SC2086 # the options are words
    TSAN_OPTIONS="halt_on_error=0 second_deadlock_stack=1 suppressions=$suppressions log_path=$dir/tsan" \
      timeout 900 "$sim" --quiet $options >"$dir/trace" 2>"$dir/stderr" </dev/null
    echo $? >"$dir/status"
    n=$((n + 1))
  done <"$file"
  rm -rf "$sandbox" "$state"
}

start=$SECONDS
running=0
for file in "$out"/chains/*; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  play_chain "$file" &
  running=$((running + 1))
done
wait
elapsed=$((SECONDS - start))

# The build's own programs and libraries, by the names reports give their frames.
ours=$(find "$build" -type f \( -name '*.so' -o -perm -u+x \) ! -path '*/CMakeFiles/*' -printf '%f\n' | sort -u)
"${PYTHON:-python3}" - "$out" "$elapsed" "$jobs" "$seed" "$suppressions" "$ours" <<'EOF'
import collections, glob, os, re, sys

out, elapsed, jobs, seed, suppressions, ours = sys.argv[1:7]
ours = set(ours.split())
frame = re.compile(r"^\s+#\d+ .* \(([^()+]+)\+0x[0-9a-f]+\)$")

def accessors(report):
    """Where each access of the report was made: the library of its first frame that is not the
    sanitizer's own (an interceptor such as memcpy is charged to its caller)."""
    stacks, stack = [], None
    for line in report.splitlines():
        if line.startswith("WARNING:") or re.match(r"^  (Read|Write|Atomic|Previous|Mutex \S+ acquired)", line):
            stack = []
            stacks.append(stack)
        elif not line.startswith("    "):
            if line.strip():
                stack = None  # the stacks that made the threads, the location
        elif stack is not None:
            m = frame.match(line)
            if m:
                stack.append(m.group(1))
    return [next((module for module in s if not module.startswith("libtsan")), "?") for s in stacks if s]

statuses = collections.Counter()
sessions = reported_sessions = events = 0
kinds = collections.Counter()
first = {}
errors = []
for status_file in sorted(glob.glob(os.path.join(out, "runs", "*", "status"))):
    run = os.path.dirname(status_file)
    sessions += 1
    statuses[open(status_file).read().strip()] += 1
    with open(os.path.join(run, "trace"), errors="replace") as trace:
        events += sum(1 for _ in trace)
    reports = []
    for log in sorted(glob.glob(os.path.join(run, "tsan.*"))):
        text = open(log, errors="replace").read()
        reports += [r for r in text.split("==================") if "WARNING: ThreadSanitizer:" in r]
        if "ERROR: ThreadSanitizer" in text:
            errors.append(log)
    if reports:
        reported_sessions += 1
    for report in reports:
        whose = "ours" if any(module in ours for module in accessors(report)) else "libraries"
        summary = re.search(r"SUMMARY: ThreadSanitizer: (.*)", report)
        key = (whose, summary.group(1).strip() if summary else "?")
        kinds[key] += 1
        first.setdefault(key, run)

total = sum(kinds.values())
of_ours = sum(n for (whose, _), n in kinds.items() if whose == "ours")
print(f"tsan-sessions: {sessions} sessions, {jobs} at a time, seed {seed}, in {elapsed} s, "
      f"under {suppressions}")
print("tsan-sessions: exit statuses: " + ", ".join(f"{s} x{n}" for s, n in sorted(statuses.items())) +
      f"; {events} lines of trace (events the game received) in all")
print(f"tsan-sessions: {total} reports in {reported_sessions} sessions; {of_ours} with an access made by "
      f"our code, {total - of_ours} with both made inside other libraries")
for (whose, summary), n in sorted(kinds.items(), key=lambda item: -item[1]):
    print(f"  {n:5d} {whose:9s} {summary}  (first in {first[(whose, summary)]})")
for log in errors:
    print(f"tsan-sessions: ThreadSanitizer failed in {log}")
print(f"tsan-sessions: commands, logs and reports in {out}")
sys.exit(1 if total or errors else 0)
EOF
