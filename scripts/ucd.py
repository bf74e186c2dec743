"""Reading the Unicode Character Database files, shared by the table generators and the
check of the tables against the UCD; the generators' common command line."""

import argparse
import os
import sys


def data_lines(path):
    """Yields the fields of every data line of a UCD file, comments removed."""
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                yield [field.strip() for field in line.split(";")]


def code_point_range(text):
    """The first and last code point of "XXXX" or "XXXX..YYYY"."""
    first, _, last = text.partition("..")
    return int(first, 16), int(last or first, 16)


def unicode_data(path):
    """Yields (first, last, fields) for every entry of UnicodeData.txt: one code point,
    or a whole range given by its "<..., First>" and "<..., Last>" lines (the fields
    then are those of the Last line)."""
    range_start = None
    for fields in data_lines(path):
        cp = int(fields[0], 16)
        if fields[1].endswith(", First>"):
            range_start = cp
            continue
        first = range_start if fields[1].endswith(", Last>") else cp
        range_start = None
        yield first, cp, fields


def categories(path):
    """The general category of every assigned code point, from UnicodeData.txt."""
    category = {}
    for first, last, fields in unicode_data(path):
        for c in range(first, last + 1):
            category[c] = fields[2]
    return category


def generator_main(doc, output, make_text):
    """The command line of a table generator: [--ucd DIR] [--output FILE] [--check].
    `output` is the default FILE relative to the repository's top; make_text(DIR) is the
    file's text. Writes FILE, or with --check only compares it; returns the exit status."""
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--ucd", default="/usr/share/unicode")
    parser.add_argument("--output", default=os.path.join(top, output))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()

    text = make_text(args.ucd)
    if args.check:
        try:
            with open(args.output, encoding="utf-8") as f:
                current = f.read()
        except OSError:
            current = None
        if current != text:
            print(f"{args.output} is not what the generator makes from {args.ucd}", file=sys.stderr)
            return 1
        return 0
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(text)
    return 0
