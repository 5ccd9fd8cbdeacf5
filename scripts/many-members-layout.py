#!/usr/bin/env python3
"""Writes a layout of one tap entry on key 4 and N entries more, to measure what a layout's
members cost the simulator's check and the editor (docs/speed-and-build-time.md, "The layout
check"). The entries are

    distinct   "pressClick" entries in "keysConfig" named "1000", "1001", ...: no key id, so the
               compile skips each and the check tells each skip;
    colliding  the same named "5x0", "5x1", ...: each reads as key 5, binds there and is told as
               no whole number;
    chords     "normal" entries of "combinedKeysConfig" on key 4: each is read and bound;
    bare       "pressClick" entries named as the distinct ones with no parameters, two values
               each, so that 490,000 of them are as many as the JSON reader takes.

    scripts/many-members-layout.py colliding 40000 /tmp/c40k.json
    scripts/many-members-layout.py --servers colliding 40000 /tmp/c40k-servers

The second form writes a fixtures folder for `vmhelper-sim --servers` whose default layout for
com.xd.Sausage on the 812x375 screen is that layout, for the editor to open on.
"""
import json
import os
import sys

GAME = "com.xd.Sausage"
SCREEN = "812*375"


def layout(kind, count):
    keys = {
        "4": {
            "keyType": "normal",
            "normal": {"down": [{"x": "400", "y": "250"}], "needRetouchFPSPoint": "0", "backpackMode": "0"},
        }
    }
    chords = []
    for i in range(count):
        if kind == "bare":
            keys[str(1000 + i)] = {"keyType": "pressClick"}
        elif kind == "chords":
            chords.append({"type": "normal", "normal": {"x": "150", "y": "120", "keys": ["15", "4"],
                                                        "needRetouchFPSPoint": "0", "backpackMode": "0"}})
        else:
            name = str(1000 + i) if kind == "distinct" else "5x%d" % i
            keys[name] = {"keyType": "pressClick", "pressClick": {"x": 1, "y": 2}}
    return {
        "info": {"name": "many", "type": "1", "kind": "0"},
        "data": {
            "keysConfig": keys,
            "joySticksConfig": {},
            "mouseConfig": {},
            "dpadsConfig": [],
            "combinedKeysConfig": chords,
            "touchpadConfig": {},
            "globalConfig": {},
        },
    }


def main():
    args = sys.argv[1:]
    servers = bool(args) and args[0] == "--servers"
    if servers:
        args = args[1:]
    if len(args) != 3 or args[0] not in ("distinct", "colliding", "chords", "bare") or not args[1].isdigit():
        sys.exit("usage: many-members-layout.py [--servers] distinct|colliding|chords|bare N OUT")
    kind, count, out = args[0], int(args[1]), args[2]
    record = layout(kind, count)
    if not servers:
        with open(out, "w", encoding="utf-8") as f:
            json.dump(record, f, ensure_ascii=False)
        return
    game = os.path.join(out, "touch", "2018downloads", GAME)
    os.makedirs(game, exist_ok=True)
    with open(os.path.join(out, "games.json"), "w") as f:
        json.dump({GAME: 2}, f)
    with open(os.path.join(game, "ios.dat." + GAME), "w", encoding="utf-8") as f:
        f.write("9\nmany members\n" + json.dumps({"data": {SCREEN: [record]}}, ensure_ascii=False,
                                                   separators=(",", ":")))
    with open(os.path.join(game, "ios.ver." + GAME), "w") as f:
        f.write("9\n")


if __name__ == "__main__":
    main()
