#!/usr/bin/env python3
"""Checks the dump written by text_unicode_test against the UCD files and Python.

Usage: check_unicode_dump.py DUMP [UCD_DIR]

Dump lines (hex fields):
  C cp flags upper lower   one code point: property bits, UTF-8 of its full mappings;
                           code points not listed have no property and map to themselves
  S text upper lower       UTF-8 of a text and of its full mappings
  U bytes valid repaired   a byte string, 1 when valid, its bytes with U+FFFD repairs
An empty field is written as "-".

Property bits are compared with UnicodeData.txt, PropList.txt and
DerivedCoreProperties.txt of UCD_DIR (default /usr/share/unicode). Mappings are compared
with str.upper() and str.lower() wherever Python's Unicode version assigns the code
point the same general category as UCD_DIR does. Exit status 77 when UCD_DIR is missing.
"""

import os
import sys
import unicodedata

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from ucd import code_point_range, data_lines, unicode_data  # noqa: E402

WHITE_SPACE, ALPHABETIC, ND, NL, NO, CASED, CASE_IGNORABLE = (1 << k for k in range(7))
CATEGORY_BITS = {"Nd": ND, "Nl": NL, "No": NO}
MAX_CODE_POINT = 0x10FFFF


def expected_flags(ucd):
    """Property bits of every code point, read straight from the UCD files."""
    flags = [0] * (MAX_CODE_POINT + 1)
    category = ["Cn"] * (MAX_CODE_POINT + 1)
    for start, cp, fields in unicode_data(os.path.join(ucd, "UnicodeData.txt")):
        for c in range(start, cp + 1):
            category[c] = fields[2]
            flags[c] |= CATEGORY_BITS.get(fields[2], 0)
    wanted = {"White_Space": WHITE_SPACE, "Alphabetic": ALPHABETIC, "Cased": CASED,
              "Case_Ignorable": CASE_IGNORABLE}
    for name in ("PropList.txt", "DerivedCoreProperties.txt"):
        for fields in data_lines(os.path.join(ucd, name)):
            bit = wanted.get(fields[1])
            if bit:
                lo, hi = code_point_range(fields[0])
                for c in range(lo, hi + 1):
                    flags[c] |= bit
    return flags, category


def raw_bytes(field):
    return b"" if field == "-" else bytes.fromhex(field)


def text(field):
    return raw_bytes(field).decode("utf-8")


def main():
    dump = sys.argv[1]
    ucd = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/unicode"
    if not os.path.isfile(os.path.join(ucd, "UnicodeData.txt")):
        print(f"no Unicode data in {ucd}")
        return 77
    flags, category = expected_flags(ucd)

    problems = []
    listed = {}
    counts = {"C": 0, "S": 0, "U": 0}
    with open(dump, encoding="ascii") as f:
        for line in f:
            kind, *fields = line.split()
            counts[kind] += 1
            if kind == "C":
                listed[int(fields[0], 16)] = (int(fields[1], 16), text(fields[2]), text(fields[3]))
            elif kind == "S":
                s, upper, lower = (text(x) for x in fields)
                if (upper, lower) != (s.upper(), s.lower()):
                    problems.append(f"text {s!r}: ours {upper!r} {lower!r}, "
                                    f"Python {s.upper()!r} {s.lower()!r}")
            elif kind == "U":
                raw = raw_bytes(fields[0])
                try:
                    raw.decode("utf-8")
                    valid = True
                except UnicodeDecodeError:
                    valid = False
                repaired = raw.decode("utf-8", "replace").encode("utf-8")
                if (fields[1] == "1", raw_bytes(fields[2])) != (valid, repaired):
                    problems.append(f"bytes {fields[0]}: ours valid={fields[1]} {fields[2]}, "
                                    f"Python valid={int(valid)} {repaired.hex()}")

    compared = 0
    for cp in range(MAX_CODE_POINT + 1):
        if 0xD800 <= cp <= 0xDFFF:
            continue
        ch = chr(cp)
        got_flags, upper, lower = listed.get(cp, (0, ch, ch))
        if got_flags != flags[cp]:
            problems.append(f"U+{cp:04X}: flags {got_flags:#x}, UCD {flags[cp]:#x}")
        if category[cp] != "Cn" and unicodedata.category(ch) == category[cp]:
            compared += 1
            if (upper, lower) != (ch.upper(), ch.lower()):
                problems.append(f"U+{cp:04X}: ours {upper!r} {lower!r}, "
                                f"Python {ch.upper()!r} {ch.lower()!r}")

    for p in problems[:40]:
        print(p)
    print(f"{len(problems)} problems; {counts['C']} code points listed, {compared} compared "
          f"with Python (Unicode {unicodedata.unidata_version}), {counts['S']} texts, "
          f"{counts['U']} byte strings")
    return 1 if problems or not counts["S"] or not counts["U"] else 0


if __name__ == "__main__":
    sys.exit(main())
