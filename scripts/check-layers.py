#!/usr/bin/env python3
"""Fails when a source file includes a header of a higher layer.

Layers, lowest first (ARCHITECTURE.md, "Layers"):
  platform/  <  SDK4iOS/, VMFakeTouch/  <  VMHelper/  <  sim/  <  tools/, bench/, fuzz/  <  tests/
Folders on one rank may include each other. The library (SDK4iOS/, VMFakeTouch/, VMHelper/) also
must not include the simulated backend's own headers: it reaches the platform only through the
facilities' headers, so that another backend can stand behind them.

Inside VMHelper/ the folders are ranked too (VMHELPER_FOLDERS): the order in which the code uses
them, so that the layout format lies below the item model, the item model below the layout managers,
and those below the panels and the screens. An include from a folder to a higher one runs back up;
the ones there are today are listed, each with its reason, in ARCHITECTURE.md ("Includes that run
back up"), and any other fails. The two top rooms are stricter still: the panels
(VMHelper/panels/) are included only by the panels and the screens, and the editor's screens
(VMHelper/editor/screens/) only by the screens and the editor shell that shows them, with no
exception to list; so are the rooms they build on (STRICT_ROOMS), which include only lower ones.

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

# VMHelper's folders, lowest first; a file belongs to the first prefix its path starts with.
VMHELPER_FOLDERS = [
    ("VMHelper/editor/screens/", 13),
    ("VMHelper/panels/", 12),
    ("VMHelper/core/", 0),
    ("VMHelper/views/", 1),
    ("VMHelper/format/", 2),
    ("VMHelper/online/", 3),
    ("VMHelper/items/", 4),
    ("VMHelper/layouts/", 5),
    ("VMHelper/editor/", 6),
    ("VMHelper/actions/", 7),
    ("VMHelper/rozazu/", 8),
    ("VMHelper/emulation/", 9),
    ("VMHelper/device/", 10),
]
# Who, below them, may include the top rooms: the panels nobody, the screens the shell.
TOP_FOLDER_USERS = {
    "VMHelper/editor/screens/": ("VMHelper/editor/VMTouchViewManager.",),
    "VMHelper/panels/": (),
}
# Rooms that the editor's panels and screens build on and that include only lower ones, with no
# exception a list could grant: the views they share, the layout format and the item model.
STRICT_ROOMS = ("VMHelper/views/", "VMHelper/format/", "VMHelper/items/")
# The list of back-up includes: lines "- `FILE` -> `HEADER`: reason" (a HEADER ending in "/" stands
# for every header of that folder) under this heading.
BACKUP_HEADING = "## Includes that run back up"
BACKUP_LINE = re.compile(r"^- `(VMHelper/[^`]+)` -> `(VMHelper/[^`]+)`: \S")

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


def vmhelper_folder(path):
    for folder, rank in VMHELPER_FOLDERS:
        if path.startswith(folder):
            return folder, rank
    return None


def listed_backups(root, out):
    """The back-up includes ARCHITECTURE.md lists, as (file, header or folder/) pairs."""
    listed = set()
    try:
        with open(os.path.join(root, "ARCHITECTURE.md"), encoding="utf-8") as handle:
            inside = False
            for line in handle:
                if line.startswith("## "):
                    inside = line.strip() == BACKUP_HEADING
                    continue
                match = BACKUP_LINE.match(line) if inside else None
                if match:
                    listed.add((match.group(1), match.group(2)))
    except OSError:
        pass
    return listed


def allowed_backup(listed, path, target):
    return (path, target) in listed or any(
        f == path and h.endswith("/") and target.startswith(h) for f, h in listed
    )


def check_inside_library(path, number, name, target, listed, out):
    """The VMHelper/ folder rules for one include; the number of violations."""
    source, dest = vmhelper_folder(path), vmhelper_folder(target)
    if not source or not dest or source[0] == dest[0]:
        return 0
    where = f'{path}:{number}: includes "{name}"'
    users = TOP_FOLDER_USERS.get(dest[0])
    if users is not None:
        if source[1] >= dest[1] or path.startswith(users):
            return 0
        by = "".join(f" and by {u}*" for u in users)
        print(f"{where}: {dest[0]} is included only by its own rank and above{by}; {source[0]} is below it", file=out)
        return 1
    if dest[1] <= source[1]:
        return 0
    if source[0] in STRICT_ROOMS:
        print(f"{where}: {source[0]} is below {dest[0]} and includes only lower rooms, listed or not", file=out)
        return 1
    if allowed_backup(listed, path, target):
        return 0
    print(
        f"{where}: {source[0]} is below {dest[0]} inside VMHelper/, and this include is not one of those "
        f'ARCHITECTURE.md lists under "{BACKUP_HEADING[3:]}" (add it there with its reason, or turn it round)',
        file=out,
    )
    return 1


def check(root, out):
    files = source_files(root)
    known = set(files)
    listed = listed_backups(root, out)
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
                violations += check_inside_library(path, number, name, target, listed, out)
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
        "VMHelper/layouts/VMStore.cpp": (
            '#include "VMHelper/core/VMHelper.h"\n#include "VMHelper/items/VMItem.h"\n'
            '#include "VMHelper/device/VMDevice.h"\n#include "VMHelper/editor/VMAlert.h"\n'
        ),
        "VMHelper/layouts/VMCreator.cpp": '#include "VMHelper/items/VMItem.h"\n',
        "VMHelper/items/VMItem.h": "#pragma once\n",
        "VMHelper/items/VMItem.cpp": '#include "VMHelper/items/VMItem.h"\n#include "VMHelper/layouts/VMStore.h"\n',
        "VMHelper/editor/VMAlert.h": "#pragma once\n",
        "VMHelper/device/VMDevice.h": '#pragma once\n#include "VMHelper/editor/screens/VMScreen.h"\n',
        "VMHelper/editor/VMTouchViewManager.cpp": '#include "VMHelper/editor/screens/VMScreen.h"\n',
        "VMHelper/editor/VMOther.cpp": '#include "VMHelper/editor/screens/VMScreen.h"\n',
        "VMHelper/editor/screens/VMScreen.h": '#pragma once\n#include "VMHelper/panels/VMPanel.h"\n',
        "VMHelper/editor/screens/VMTouchItemDetailSettingViewController.cpp": '#include "VMHelper/panels/VMPanel.h"\n',
        "VMHelper/panels/VMPanel.h": '#pragma once\n#include "VMHelper/editor/screens/VMScreen.h"\n',
        "VMHelper/panels/VMPanel.cpp": '#include "VMHelper/panels/VMPanel.h"\n#include "VMHelper/core/VMHelper.h"\n',
        "VMHelper/actions/VMAction.cpp": '#include "VMHelper/panels/VMPanel.h"\n',
        "tests/VMHelper/panels/VMPanelTest.cpp": '#include "VMHelper/panels/VMPanel.h"\n',
        "ARCHITECTURE.md": (
            "# Architecture\n\n## Includes that run back up\n\n"
            "- `VMHelper/core/VMHelper.cpp` -> `VMHelper/layouts/`: the start-up installs the hand-over.\n"
            "- `VMHelper/items/VMItem.cpp` -> `VMHelper/layouts/VMStore.h`: a listed back-up still fails here.\n"
            "- `VMHelper/core/VMHelper.cpp` -> `VMHelper/device/VMDevice.h` without a reason\n\n"
            "## Elsewhere\n\n"
            "- `VMHelper/layouts/VMStore.cpp` -> `VMHelper/editor/VMAlert.h`: not in the list's section.\n"
        ),
    }
    expected = [
        'platform/ui/View.cpp:1: includes "sim/HostGame.h": platform/',
        'SDK4iOS/Events/VMEvent.cpp:2: includes "VMHelper/core/VMHelper.h": SDK4iOS/',
        'VMHelper/core/VMHelper.cpp:2: includes "platform/foundation/World.h": VMHelper/ is library code',
        'VMHelper/core/VMHelper.cpp:4: includes "tools/sim/Main.h": VMHelper/',
        'sim/HostGame.cpp:2: includes "tests/support/WorldTest.h": sim/',
        'VMFakeTouch/VMTouchHook.cpp:1: includes "platform/foundation/World.h": VMFakeTouch/ is library code',
        'VMHelper/layouts/VMStore.cpp:3: includes "VMHelper/device/VMDevice.h": VMHelper/layouts/ is below',
        'VMHelper/layouts/VMStore.cpp:4: includes "VMHelper/editor/VMAlert.h": VMHelper/layouts/ is below',
        'VMHelper/device/VMDevice.h:2: includes "VMHelper/editor/screens/VMScreen.h": VMHelper/editor/screens/ is',
        'VMHelper/editor/VMOther.cpp:1: includes "VMHelper/editor/screens/VMScreen.h": VMHelper/editor/screens/ is',
        'VMHelper/actions/VMAction.cpp:1: includes "VMHelper/panels/VMPanel.h": VMHelper/panels/ is',
        'VMHelper/panels/VMPanel.h:2: includes "VMHelper/editor/screens/VMScreen.h": VMHelper/editor/screens/ is',
        'VMHelper/items/VMItem.cpp:2: includes "VMHelper/layouts/VMStore.h": VMHelper/items/ is below',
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
