#!/usr/bin/env python3
"""Generates src/text/unicode_tables.cpp from the Unicode Character Database (15.0).

It reads UnicodeData.txt, PropList.txt, DerivedCoreProperties.txt, SpecialCasing.txt,
DerivedAge.txt and DerivedNormalizationProps.txt.

Usage: scripts/gen_unicode_tables.py [--ucd DIR] [--output FILE] [--check]

DIR defaults to /usr/share/unicode (Debian's unicode-data). With --check nothing is
written: the exit status is 1 when FILE differs from what would be generated.
"""

import os
import sys

from ucd import code_point_range, data_lines, generator_main, unicode_data

UCD_VERSION = "15.0.0"
MAX_CODE_POINT = 0x10FFFF
BLOCK_BITS = 7  # 128 code points per block: fewer distinct blocks than 256 would give

# Property bits; the same values are declared in src/text/unicode_tables.hpp.
WHITE_SPACE = 1 << 0
ALPHABETIC = 1 << 1
DECIMAL_DIGIT = 1 << 2  # Nd
LETTER_NUMBER = 1 << 3  # Nl
OTHER_NUMBER = 1 << 4  # No
CASED = 1 << 5
CASE_IGNORABLE = 1 << 6
SPECIAL_UPPER = 1 << 7  # the full upper-case mapping is in the special table
SPECIAL_LOWER = 1 << 8  # the full lower-case mapping is in the special table
# Read as itself in an identifier by every Python from 3.9 on: XID_Continue, assigned in
# Unicode 13.0 or earlier (3.9's version) and unchanged by NFKC (NFKC_QC=Yes).
PYTHON_NAME = 1 << 9
PYTHON_NAME_MARK = 1 << 10  # a PYTHON_NAME character of combining class other than 0
PYTHON_MAX_AGE = (13, 0)

CATEGORY_BITS = {"Nd": DECIMAL_DIGIT, "Nl": LETTER_NUMBER, "No": OTHER_NUMBER}


def check_version(path):
    with open(path, encoding="utf-8") as f:
        first = f.readline()
    if UCD_VERSION not in first:
        sys.exit(f"{path}: expected Unicode {UCD_VERSION}, found: {first.strip()}")


def read_binary_properties(path, wanted):
    """Maps each wanted property name to its set of code points."""
    check_version(path)
    found = {name: set() for name in wanted}
    for fields in data_lines(path):
        if fields[1] in found:
            first, last = code_point_range(fields[0])
            found[fields[1]].update(range(first, last + 1))
    return found


def read_unicode_data(path):
    """Returns (general category, combining class, simple upper, simple lower) per code point."""
    category, combining, upper, lower = {}, {}, {}, {}
    for first, cp, fields in unicode_data(path):
        for c in range(first, cp + 1):
            category[c] = fields[2]
            if fields[3] != "0":
                combining[c] = int(fields[3])
        if fields[12]:
            upper[cp] = int(fields[12], 16)
        if fields[13]:
            lower[cp] = int(fields[13], 16)
    return category, combining, upper, lower


def read_ages(path):
    """The (major, minor) Unicode version in which each assigned code point appeared."""
    check_version(path)
    age = {}
    for fields in data_lines(path):
        first, last = code_point_range(fields[0])
        major, minor = fields[1].split(".")
        for c in range(first, last + 1):
            age[c] = (int(major), int(minor))
    return age


def read_nfkc_changed(path):
    """The code points whose NFKC_QC is No or Maybe."""
    check_version(path)
    changed = set()
    for fields in data_lines(path):
        if fields[1] == "NFKC_QC":
            first, last = code_point_range(fields[0])
            changed.update(range(first, last + 1))
    return changed


def read_special_casing(path):
    """Unconditional full mappings: cp -> (lower list, upper list)."""
    check_version(path)
    special = {}
    for fields in data_lines(path):
        # code; lower; title; upper; [condition;] -- a condition makes it language- or
        # context-sensitive, which is not applied (final sigma is done in code).
        if len(fields) > 4 and fields[4]:
            continue
        cp = int(fields[0], 16)
        lower = [int(x, 16) for x in fields[1].split()]
        upper = [int(x, 16) for x in fields[3].split()]
        special[cp] = (lower, upper)
    return special


def build(ucd):
    category, combining, simple_upper, simple_lower = read_unicode_data(os.path.join(ucd, "UnicodeData.txt"))
    props = read_binary_properties(os.path.join(ucd, "PropList.txt"), ["White_Space"])
    props.update(read_binary_properties(os.path.join(ucd, "DerivedCoreProperties.txt"),
                                        ["Alphabetic", "Cased", "Case_Ignorable", "XID_Continue"]))
    age = read_ages(os.path.join(ucd, "DerivedAge.txt"))
    nfkc_changed = read_nfkc_changed(os.path.join(ucd, "DerivedNormalizationProps.txt"))
    python_name = {c for c in props["XID_Continue"]
                   if c in age and age[c] <= PYTHON_MAX_AGE and c not in nfkc_changed}
    special = read_special_casing(os.path.join(ucd, "SpecialCasing.txt"))

    special_upper, special_lower = {}, {}
    for cp, (lower, upper) in special.items():
        if upper != [simple_upper.get(cp, cp)]:
            special_upper[cp] = upper
        if lower != [simple_lower.get(cp, cp)]:
            special_lower[cp] = lower
    for mapping in list(special_upper.values()) + list(special_lower.values()):
        if not 1 <= len(mapping) <= 3 or 0 in mapping:
            sys.exit(f"unexpected full mapping {mapping}")

    records = {}  # (flags, upper delta, lower delta) -> index
    records[(0, 0, 0)] = 0
    values = []
    for cp in range(MAX_CODE_POINT + 1):
        flags = CATEGORY_BITS.get(category.get(cp, "Cn"), 0)
        if cp in props["White_Space"]:
            flags |= WHITE_SPACE
        if cp in props["Alphabetic"]:
            flags |= ALPHABETIC
        if cp in props["Cased"]:
            flags |= CASED
        if cp in props["Case_Ignorable"]:
            flags |= CASE_IGNORABLE
        if cp in python_name:
            flags |= PYTHON_NAME
            if cp in combining:
                flags |= PYTHON_NAME_MARK
        upper_delta = simple_upper.get(cp, cp) - cp
        lower_delta = simple_lower.get(cp, cp) - cp
        if cp in special_upper:
            flags |= SPECIAL_UPPER
            upper_delta = 0
        if cp in special_lower:
            flags |= SPECIAL_LOWER
            lower_delta = 0
        values.append(records.setdefault((flags, upper_delta, lower_delta), len(records)))

    block_size = 1 << BLOCK_BITS
    blocks = {}
    stage1 = []
    stage2 = []
    for start in range(0, MAX_CODE_POINT + 1, block_size):
        block = tuple(values[start:start + block_size])
        if block not in blocks:
            blocks[block] = len(blocks)
            stage2.extend(block)
        stage1.append(blocks[block])

    marks = []  # [first, last, class] runs of the PYTHON_NAME_MARK characters
    for cp in sorted(c for c in python_name if c in combining):
        if marks and marks[-1][1] == cp - 1 and marks[-1][2] == combining[cp]:
            marks[-1][1] = cp
        else:
            marks.append([cp, cp, combining[cp]])

    return {
        "records": sorted(records, key=records.get),
        "marks": marks,
        "stage1": stage1,
        "stage2": stage2,
        "special_upper": sorted(special_upper.items()),
        "special_lower": sorted(special_lower.items()),
    }


def byte_values(values, what):
    # src/text/unicode_tables.hpp declares both stages as bytes.
    if max(values) > 255:
        sys.exit(f"{what} no longer fits in bytes: widen its type in unicode_tables.hpp")
    return values


def number_rows(values, per_line=24):
    rows = []
    for i in range(0, len(values), per_line):
        rows.append("    " + ", ".join(str(v) for v in values[i:i + per_line]) + ",")
    return "\n".join(rows)


def special_rows(entries):
    rows = []
    for cp, mapping in entries:
        padded = mapping + [0] * (3 - len(mapping))
        rows.append("    {0x%04X, {%s}}," % (cp, ", ".join("0x%04X" % c for c in padded)))
    return "\n".join(rows)


def mark_rows(runs):
    return "\n".join("    {0x%04X, 0x%04X, %d}," % tuple(run) for run in runs)


def render(tables):
    records = "\n".join("    {%d, %d, %d}," % (d_up, d_low, flags)
                        for flags, d_up, d_low in tables["records"])
    stage1, stage2 = tables["stage1"], tables["stage2"]
    return f"""\
// Unicode {UCD_VERSION} property and case tables, generated by scripts/gen_unicode_tables.py: do not edit.
#include "text/unicode_tables.hpp"

namespace tolvane::text::detail {{

static_assert(block_bits == {BLOCK_BITS});

// Distinct (upper delta, lower delta, flags) triples; entry 0 is the plain character.
const char_record char_records[{len(tables["records"])}] = {{
{records}
}};

// Block of each run of {1 << BLOCK_BITS} code points, U+0000 to U+10FFFF.
const std::uint8_t block_index[{len(stage1)}] = {{
{number_rows(byte_values(stage1, "block_index"))}
}};

// Record of each code point within its block.
const std::uint8_t block_records[{len(stage2)}] = {{
{number_rows(byte_values(stage2, "block_records"))}
}};

// Full mappings that are not one code point, sorted by code point.
const special_mapping special_upper[{len(tables["special_upper"])}] = {{
{special_rows(tables["special_upper"])}
}};

const special_mapping special_lower[{len(tables["special_lower"])}] = {{
{special_rows(tables["special_lower"])}
}};

// Canonical combining classes of the name marks: runs of first, last, class, sorted.
const combining_run name_mark_classes[{len(tables["marks"])}] = {{
{mark_rows(tables["marks"])}
}};

const std::size_t special_upper_count = {len(tables["special_upper"])};
const std::size_t special_lower_count = {len(tables["special_lower"])};
const std::size_t name_mark_class_count = {len(tables["marks"])};

}}  // namespace tolvane::text::detail
"""


if __name__ == "__main__":
    sys.exit(generator_main(__doc__, os.path.join("src", "text", "unicode_tables.cpp"),
                            lambda ucd: render(build(ucd))))
