#!/usr/bin/env python3
"""Fails when a source file includes a header of a higher layer.

Layers, lowest first (ARCHITECTURE.md, "Layers"):
  platform/  <  SDK4iOS/, VMFakeTouch/  <  VMHelper/  <  sim/  <  tools/, bench/, fuzz/  <  tests/
Folders on one rank may include each other. The library (SDK4iOS/, VMFakeTouch/, VMHelper/) also
must not include the simulated backend's own headers: it reaches the platform only through the
facilities' headers, so that another backend can stand behind them.

Usage: check-layers.py [--root DIR] [--self-test]
  --self-test  run the check on a throw-away tree and fail unless it finds exactly what it should
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

# (folder, rank, what the layer is). A file belongs to the first folder its path starts with.
LAYERS = [
    ("platform/", 0, "platform"),
    ("SDK4iOS/", 1, "library, device SDK"),
    ("VMFakeTouch/", 1, "library, touch injection"),
    ("VMHelper/", 2, "library"),
    ("sim/", 3, "simulated world"),
    ("tools/", 4, "tools"),
    ("bench/", 4, "benchmarks"),
    ("fuzz/", 4, "fuzz targets"),
    ("tests/", 5, "tests"),
]
LIBRARY = ("SDK4iOS/", "VMFakeTouch/", "VMHelper/")

# Headers of the simulated backend that only the platform itself, the simulated world, the tools
# and the tests may include.
BACKEND_HEADERS = {
    "platform/foundation/World.h": "the simulated backend's world",
}

SOURCE_SUFFIXES = (".h", ".hpp", ".hh", ".cpp", ".cc", ".cxx", ".inc", ".ipp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    for folder, rank, what in LAYERS:
        if path.startswith(folder):
            return folder, rank, what
    return None


def source_files(root):
    """Tracked files and new ones not yet added (ignored files stay out)."""
    try:
        out = subprocess.run(
            ["git", "-C", root, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
            check=True,
            capture_output=True,
        ).stdout.decode()
    except (OSError, subprocess.CalledProcessError) as error:
        sys.exit(f"check-layers: cannot list the files of {root} with git: {error}")
    files = sorted({f for f in out.split("\0") if f.endswith(SOURCE_SUFFIXES)})
    return [f for f in files if os.path.isfile(os.path.join(root, f))]


def resolve(including, name, quoted, known):
    """The repository path an include names, as the compiler would find it, or None.

    Quoted names are looked up beside the including file first; then in the build's include
    folders, in the order the compiler gets them: tests/ (for tests only), then the root.
    """
    candidates = []
    if quoted:
        candidates.append(os.path.join(os.path.dirname(including), name))
    if including.startswith("tests/"):
        candidates.append(os.path.join("tests", name))
    candidates.append(name)
    for candidate in candidates:
        candidate = os.path.normpath(candidate)
        if candidate in known:
            return candidate
    # A header of ours that does not exist yet still names its layer by its first folder.
    if quoted and layer_of(os.path.normpath(name)) and not name.startswith("../"):
        return os.path.normpath(name)
    return None


def check(root, out):
    files = source_files(root)
    known = set(files)
    violations = 0
    for path in files:
        source = layer_of(path)
        if source is None:
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as handle:
            for number, line in enumerate(handle, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quoted, name = match.group(1) == '"', match.group(2)
                target = resolve(path, name, quoted, known)
                if target is None:
                    continue
                where = f'{path}:{number}: includes "{name}"'
                dest = layer_of(target)
                if dest and dest[1] > source[1]:
                    found_as = f" ({target})" if target != os.path.normpath(name) else ""
                    print(
                        f"{where}{found_as}: {source[0]} ({source[2]}) is below {dest[0]} ({dest[2]}); "
                        f"a layer includes only its own and lower layers",
                        file=out,
                    )
                    violations += 1
                if source[0] in LIBRARY and target in BACKEND_HEADERS:
                    print(
                        f"{where}: {source[0]} is library code and {target} is {BACKEND_HEADERS[target]}; "
                        f"the library reaches the platform only through the facilities' headers",
                        file=out,
                    )
                    violations += 1
    return violations


def self_test():
    """Runs the check on a small tree with one of each kind of include and compares the findings."""
    tree = {
        "platform/foundation/World.h": "#pragma once\n",
        "platform/foundation/Clock.h": '#pragma once\n#include "platform/foundation/World.h"\n',
        "platform/ui/View.cpp": '#include "sim/HostGame.h"\n#include <vector>\n',
        "SDK4iOS/Events/VMEvent.h": '#pragma once\n#include "platform/foundation/Clock.h"\n',
        "SDK4iOS/Events/VMEvent.cpp": '#include "VMEvent.h"\n#include "VMHelper/core/VMHelper.h"\n',
        "VMFakeTouch/VMTouchCenter.cpp": '#include "SDK4iOS/Events/VMEvent.h"\n',
        "VMHelper/core/VMHelper.h": '#pragma once\n#include "SDK4iOS/Events/VMEvent.h"\n',
        "VMHelper/core/VMHelper.cpp": (
            '#include "VMHelper/core/VMHelper.h"\n'
            "  #  include <platform/foundation/World.h>\n"
            '// #include "tools/sim/Main.h"\n'
            '#include "tools/sim/Main.h"\n'
        ),
        "VMFakeTouch/VMTouchHook.cpp": '#include "platform/foundation/World.h"\n',
        "sim/HostGame.h": '#pragma once\n#include "VMHelper/core/VMHelper.h"\n#include "platform/foundation/World.h"\n',
        "sim/HostGame.cpp": '#include "HostGame.h"\n#include "tests/support/WorldTest.h"\n',
        "tools/sim/Main.h": '#pragma once\n#include "sim/HostGame.h"\n',
        "bench/Bench.cpp": '#include "tools/sim/Main.h"\n#include "fuzz/Seeds.h"\n',
        "fuzz/Seeds.h": "#pragma once\n",
        "tests/support/WorldTest.h": '#pragma once\n#include "platform/foundation/World.h"\n',
        "tests/VMHelper/ActionTimeline.h": '#pragma once\n#include "support/WorldTest.h"\n',
        "tests/VMHelper/core/VMHelperTest.cpp": (
            '#include "VMHelper/ActionTimeline.h"\n#include "VMHelper/core/VMHelper.h"\n#include "bench/Bench.h"\n'
        ),
    }
    expected = [
        'platform/ui/View.cpp:1: includes "sim/HostGame.h": platform/',
        'SDK4iOS/Events/VMEvent.cpp:2: includes "VMHelper/core/VMHelper.h": SDK4iOS/',
        'VMHelper/core/VMHelper.cpp:2: includes "platform/foundation/World.h": VMHelper/ is library code',
        'VMHelper/core/VMHelper.cpp:4: includes "tools/sim/Main.h": VMHelper/',
        'sim/HostGame.cpp:2: includes "tests/support/WorldTest.h": sim/',
        'VMFakeTouch/VMTouchHook.cpp:1: includes "platform/foundation/World.h": VMFakeTouch/ is library code',
    ]

    class Lines(list):
        def write(self, text):
            self.extend(line for line in text.splitlines() if line)

        def flush(self):
            pass

    problems = []
    with tempfile.TemporaryDirectory(prefix="check-layers.") as root:
        for path, text in tree.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as handle:
                handle.write(text)
        subprocess.run(["git", "-C", root, "init", "-q"], check=True)
        subprocess.run(["git", "-C", root, "add", "."], check=True)
        found = Lines()
        count = check(root, found)
    if count != len(expected):
        problems.append(f"expected {len(expected)} violations, counted {count}")
    for want in expected:
        if not any(line.startswith(want) for line in found):
            problems.append(f"missed: {want}")
    for line in found:
        if not any(line.startswith(want) for want in expected):
            problems.append(f"unexpected: {line}")
    if problems:
        print("check-layers self-test failed:", *problems, sep="\n  ", file=sys.stderr)
        return 1
    print(f"check-layers self-test: the {len(expected)} planted violations found, nothing else")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    violations = check(os.path.abspath(args.root), sys.stderr)
    if violations:
        print(f"check-layers: {violations} include(s) cross the layers (see ARCHITECTURE.md, Layers)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
