#!/usr/bin/env python3
"""Prints what Python's plistlib reads of a property-list file, in the text
tests/support/OtherPlistReader.h writes of a value alike: a dictionary at the
top one member a line, in the file's order, an array one item a line, anything
else on one line.

  true, false          booleans
  i:N                  an integer, in decimal
  r:HEX                a real, its eight bytes big-endian (the sign of -0 too)
  s:HEX                a text, its UTF-8 bytes
  d:HEX                data
  t:N                  a date, in whole microseconds since 2001-01-01 00:00:00
  [A,B]  {K:V,K:V}     arrays and dictionaries, keys as texts

A file plistlib refuses ends it with status 1 and plistlib's error.
"""
import datetime
import plistlib
import struct
import sys

ORIGIN = datetime.datetime(2001, 1, 1)


def show(v):
    if isinstance(v, bool):
        return 'true' if v else 'false'
    if isinstance(v, int):
        return 'i:%d' % v
    if isinstance(v, float):
        return 'r:' + struct.pack('>d', v).hex()
    if isinstance(v, str):
        return 's:' + v.encode('utf-8').hex()
    if isinstance(v, bytes):
        return 'd:' + v.hex()
    if isinstance(v, datetime.datetime):
        return 't:%d' % ((v - ORIGIN) // datetime.timedelta(microseconds=1))
    if isinstance(v, list):
        return '[' + ','.join(show(x) for x in v) + ']'
    if isinstance(v, dict):
        return '{' + ','.join(show(k) + ':' + show(x) for k, x in v.items()) + '}'
    raise TypeError('a value of type ' + type(v).__name__)


def main():
    try:
        with open(sys.argv[1], 'rb') as f:
            value = plistlib.load(f)
    except Exception as e:  # plistlib's refusals are of several types
        print('plistlib refused the file: %s: %s' % (type(e).__name__, e), file=sys.stderr)
        return 1
    if isinstance(value, dict):
        for k, x in value.items():
            print(show(k) + ':' + show(x))
    elif isinstance(value, list):
        for x in value:
            print(show(x))
    else:
        print(show(value))
    return 0


if __name__ == '__main__':
    sys.exit(main())
