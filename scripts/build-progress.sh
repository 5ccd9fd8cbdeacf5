#!/usr/bin/env bash
# build-progress.sh LOG COMMAND...: runs a build command, keeps its whole output in LOG and shows its
# progress on standard error: one line rewritten in place on a terminal, a short line per step
# elsewhere (a CI log). The compiler's own messages (warnings only the optimiser gives) stay in the
# log, where they do not bury what follows, unless the build fails: then the whole log is shown.
set -uo pipefail
log=$1
shift
: >"$log"
tty=0
[ -t 2 ] && tty=1
steps=0
while IFS= read -r line; do
  printf '%s\n' "$line" >>"$log"
  if [[ $line =~ ^\[([0-9]+)/([0-9]+)\]\ (.*)$ ]]; then
    steps=$((steps + 1))
    step="${BASH_REMATCH[1]}/${BASH_REMATCH[2]}"
    # "Building CXX object DIR/FILE.o": the file alone.
    what="${BASH_REMATCH[3]##* }"
    what="${what##*/}"
    if [ "$tty" = 1 ]; then
      printf '\r\033[Kbuild: [%s] %.60s' "$step" "$what" >&2
    else
      printf 'build: [%s] %s\n' "$step" "$what" >&2
    fi
  fi
done < <("$@" 2>&1; echo "build-progress-status $?")
[ "$tty" = 1 ] && [ "$steps" -gt 0 ] && printf '\r\033[K' >&2
status=$(tail -n 1 "$log" | sed -n 's/^build-progress-status //p')
sed -i '$d' "$log"
if [ "${status:-1}" -ne 0 ]; then
  cat "$log" >&2
  echo "build: failed (the log is $log)" >&2
  exit "${status:-1}"
fi
if [ "$steps" -gt 0 ]; then echo "build: done (the log is $log)" >&2; fi
