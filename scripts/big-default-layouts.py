#!/usr/bin/env python3
"""Writes a fixtures folder for `vmhelper-sim --servers` whose default-layouts answer for
com.xd.Sausage is as large as the JSON reader takes (as many values as it takes, and no more than
32 MiB on the layout line), all of it records for the 812*375 screen, each a layout of 20 keys. It measures what the largest answer
the limits admit costs the library (docs/speed-and-build-time.md, "Memory of outside input"):

    scripts/big-default-layouts.py /tmp/big-servers
    /usr/bin/time -v build/rel/tools/vmhelper-sim/vmhelper-sim --servers /tmp/big-servers \
        --game com.xd.Sausage --script examples/servers.session --sandbox /tmp/big-sandbox
"""
import json
import os
import sys

GAME = "com.xd.Sausage"
SCREEN = "812*375"
# The reader's limits (platform/foundation/InputLimits.h): kMaxJsonBytes, less a margin for the
# closing brackets, and kMaxJsonValues.
MAX_LINE = 32 * 1024 * 1024 - 4096
MAX_VALUES = 1000000
KEYS = 20


def record(index):
    keys = {}
    for k in range(KEYS):
        keys[str(k + 1)] = {
            "keyType": "normal",
            "normal": {
                "down": [{"x": str(100 + (index + k * 31) % 600), "y": str(50 + (index * 7 + k) % 300)}],
                "needRetouchFPSPoint": "0",
                "backpackMode": "0",
            },
        }
    return {
        "info": {"name": "布局 %d" % index, "kind": "0"},
        "data": {
            "keysConfig": keys,
            "joySticksConfig": {},
            "mouseConfig": {},
            "dpadsConfig": [],
            "combinedKeysConfig": [],
            "touchpadConfig": {},
            "globalConfig": {},
        },
    }


def values(value):
    """The values the reader counts: every scalar, array and object (not the keys)."""
    if isinstance(value, dict):
        return 1 + sum(values(v) for v in value.values())
    if isinstance(value, list):
        return 1 + sum(values(v) for v in value)
    return 1


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: big-default-layouts.py FOLDER")
    folder = sys.argv[1]
    head = '{"data":{"%s":[' % SCREEN
    tail = "]}}"
    parts = []
    size = len(head) + len(tail)
    count = 3  # the answer, its "data" and the screen's list
    index = 0
    while True:
        made = record(index)
        text = json.dumps(made, ensure_ascii=False, separators=(",", ":"))
        cost = len(text.encode()) + (1 if parts else 0)
        if size + cost > MAX_LINE or count + values(made) > MAX_VALUES:
            break
        parts.append(text)
        size += cost
        count += values(made)
        index += 1
    game = os.path.join(folder, "touch", "2018downloads", GAME)
    os.makedirs(game, exist_ok=True)
    with open(os.path.join(folder, "games.json"), "w") as f:
        json.dump({GAME: 2}, f)
    with open(os.path.join(game, "ios.dat." + GAME), "w", encoding="utf-8") as f:
        f.write("9\nthe largest default layouts the reader takes\n" + head + ",".join(parts) + tail)
    with open(os.path.join(game, "ios.ver." + GAME), "w") as f:
        f.write("9\n")
    print("%d records of %d keys, %d bytes and %d values on the layout line" % (index, KEYS, size, count))


if __name__ == "__main__":
    main()
