"""Reading the Unicode Character Database files, shared by the table generators and the
check of the tables against the UCD."""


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
