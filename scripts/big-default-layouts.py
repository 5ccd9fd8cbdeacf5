#!/usr/bin/env python3
"""Writes a fixtures folder for `vmhelper-sim --servers` whose default-layouts answer for
com.xd.Sausage is as large as the JSON reader takes (just under 32 MiB on the layout line), all of
it records for the 812*375 screen, each a layout of 20 keys. It measures what the largest answer
the limits admit costs the library (ARCHITECTURE.md, "Input from outside"):

    scripts/big-default-layouts.py /tmp/big-servers
    /usr/bin/time -v build/rel/tools/vmhelper-sim/vmhelper-sim --servers /tmp/big-servers \
        --game com.xd.Sausage --script examples/servers.session --sandbox /tmp/big-sandbox
"""
import json
import os
import sys

GAME = "com.xd.Sausage"
SCREEN = "812*375"
# The reader's limit (platform/foundation/InputLimits.h, kMaxJsonBytes), less a margin for the
# closing brackets.
MAX_LINE = 32 * 1024 * 1024 - 4096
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


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: big-default-layouts.py FOLDER")
    folder = sys.argv[1]
    head = '{"data":{"%s":[' % SCREEN
    tail = "]}}"
    parts = []
    size = len(head) + len(tail)
    index = 0
    while True:
        text = json.dumps(record(index), ensure_ascii=False, separators=(",", ":"))
        cost = len(text.encode()) + (1 if parts else 0)
        if size + cost > MAX_LINE:
            break
        parts.append(text)
        size += cost
        index += 1
    game = os.path.join(folder, "touch", "2018downloads", GAME)
    os.makedirs(game, exist_ok=True)
    with open(os.path.join(folder, "games.json"), "w") as f:
        json.dump({GAME: 2}, f)
    with open(os.path.join(game, "ios.dat." + GAME), "w", encoding="utf-8") as f:
        f.write("9\nthe largest default layouts the reader takes\n" + head + ",".join(parts) + tail)
    with open(os.path.join(game, "ios.ver." + GAME), "w") as f:
        f.write("9\n")
    print("%d records of %d keys, %d bytes on the layout line" % (index, KEYS, size))


if __name__ == "__main__":
    main()
