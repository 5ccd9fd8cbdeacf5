#!/usr/bin/env bash
# Fails when a C++ file of ours differs from what clang-format makes of it with the repository's
# .clang-format. Tracked files and new ones not yet added are checked; ignored ones are not.
# Rules change between clang-format releases, so the release CI installs is preferred.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
  echo "check-format: clang-format is not installed (scripts/setup.sh installs clang-format-14)" >&2
  exit 1
fi
files=()
while IFS= read -r -d '' f; do
  [ -f "$f" ] && files+=("$f")
done < <(git ls-files -z --cached --others --exclude-standard -- '*.h' '*.hpp' '*.cpp' '*.cc')
if [ ${#files[@]} -eq 0 ]; then exit 0; fi
if ! printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P 4 "$format" --style=file --dry-run --Werror; then
  echo "check-format: run '$format -i FILE' on the files above" >&2
  exit 1
fi
