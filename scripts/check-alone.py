#!/usr/bin/env python3
"""Checks that source files compile on their own, outside their unity batch.

A unity batch compiles several files as one, so a file may use a name that only another file of
its batch includes or declares, and the build stays green until the batches shift. This compiles
each chosen file alone (syntax only) with its target's flags from the build's compile database.

  scripts/check-alone.py [--build build/test] [--jobs N]           files changed on this branch
  scripts/check-alone.py --all [FOLDER ...]                       every file (of the folders)

"Changed on this branch": since the branch left main, or, on main itself, in its last commit (a
merge's whole change), plus uncommitted work. A header that stops including what its users need
shows only with --all.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys


def git(*args):
    result = subprocess.run(["git", *args], capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 else None


def changed_files():
    head = git("rev-parse", "HEAD")
    base = None
    for main in ("main", "origin/main"):
        base = git("merge-base", "HEAD", main)
        if base:
            break
    if base is None or base == head:
        base = git("rev-parse", "HEAD^1")
    names = set()
    if base:
        names.update((git("diff", "--name-only", base) or "").splitlines())
    names.update((git("ls-files", "--others", "--exclude-standard") or "").splitlines())
    return {os.path.abspath(name) for name in names if name}


def commands(build):
    """Each source file of the compile database with its own compile command."""
    with open(os.path.join(build, "compile_commands.json")) as db:
        entries = json.load(db)
    found = {}
    for entry in entries:
        args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
        source = os.path.abspath(os.path.join(entry["directory"], entry["file"]))
        members = [source]
        if "/Unity/unity_" in source:
            with open(source) as unity:
                members = re.findall(r'^#include "([^"]+)"', unity.read(), re.M)
        for member in members:
            alone = []
            skip = False
            for arg in args:
                if skip:
                    skip = False
                elif arg == "-o":
                    skip = True
                elif arg == os.path.relpath(source, entry["directory"]) or arg == entry["file"] or arg == source:
                    alone.append(member)
                elif arg != "-c":
                    alone.append(arg)
            found[os.path.abspath(member)] = (entry["directory"], alone + ["-fsyntax-only"])
    return found


def check(item):
    source, (directory, args) = item
    result = subprocess.run(args, cwd=directory, capture_output=True, text=True)
    return source, result.returncode, result.stderr


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/test")
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("JOBS", os.cpu_count() or 1)))
    parser.add_argument("--all", action="store_true")
    parser.add_argument("folders", nargs="*", help="only files under these folders")
    options = parser.parse_args()
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    known = commands(options.build)
    chosen = sorted(known) if options.all else sorted(set(known) & changed_files())
    folders = [os.path.abspath(folder) + os.sep for folder in options.folders]
    chosen = [name for name in chosen if not folders or name.startswith(tuple(folders))]
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max(1, options.jobs)) as pool:
        for source, code, errors in pool.map(check, ((name, known[name]) for name in chosen)):
            if code != 0:
                failed.append(source)
                print(errors, file=sys.stderr)
    for source in failed:
        print(f"check-alone: {os.path.relpath(source)} does not compile on its own "
              "(it uses what another file of its unity batch includes or declares)", file=sys.stderr)
    print(f"check-alone: {len(chosen) - len(failed)} of {len(chosen)} files compile on their own")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
