"""Every code point in the names of a generated pytest file, judged by Python itself: each
file compiles, every class and method is defined under the very name written (Python
reads identifiers after NFKC), and each name holds exactly the characters that the rule
keeps: those that Python accepts in an identifier, that every supported Python (3.9,
Unicode 13.0, and later) knows, and that NFKC leaves alone wherever they stand
(NFKC_QC=Yes: a character that may join what stands before it is left out)."""

import json
import os
import re
import sys
import unicodedata

import pytest

import tolvane._core as core

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
UCD = "/usr/share/unicode"
sys.path.insert(0, os.path.join(TOP, "scripts"))

from ucd import categories, code_point_range, data_lines  # noqa: E402

pytestmark = pytest.mark.skipif(not os.path.isfile(os.path.join(UCD, "DerivedAge.txt")),
                                reason="no Unicode data files")

CHUNK = 4096  # code points per spec; a plane's specs make one file


def property_set(path, name):
    found = set()
    for fields in data_lines(path):
        if fields[1] == name:
            first, last = code_point_range(fields[0])
            found.update(range(first, last + 1))
    return found


@pytest.fixture(scope="module")
def rule():
    """Whether a character may stay in a name, and whether it counts as alphanumeric."""
    category = categories(os.path.join(UCD, "UnicodeData.txt"))
    alphabetic = property_set(os.path.join(UCD, "DerivedCoreProperties.txt"), "Alphabetic")
    changeable = property_set(os.path.join(UCD, "DerivedNormalizationProps.txt"), "NFKC_QC")  # No or Maybe
    known = set()  # assigned in Unicode 13.0 or earlier
    for fields in data_lines(os.path.join(UCD, "DerivedAge.txt")):
        major, minor = (int(x) for x in fields[1].split("."))
        if (major, minor) <= (13, 0):
            first, last = code_point_range(fields[0])
            known.update(range(first, last + 1))

    def stays(ch):
        if ch.isascii():
            return ch == "_" or ch.isalnum()
        name = "a" + ch
        return (ord(ch) in known and ord(ch) not in changeable and name.isidentifier()
                and unicodedata.normalize("NFKC", name) == name)

    def alphanumeric(ch):
        return ord(ch) in alphabetic or category.get(ord(ch)) in ("Nd", "Nl", "No")

    return stays, alphanumeric


def plane_specs(plane):
    specs = []
    for start in range(plane << 16, (plane + 1) << 16, CHUNK):
        chars = [chr(c) for c in range(start, start + CHUNK) if not 0xD800 <= c <= 0xDFFF]
        if chars:
            # Apart in the endpoint, side by side in the method and the field, where
            # neighbouring combining marks must end in canonical order.
            specs.append({"endpoint": f"/c{start:x}/" + "/".join(chars), "method": "get" + "".join(chars),
                          "fields_to_verify": [f"n{start:x}" + "".join(chars)]})
    return specs


def expected_names(spec, stays, alphanumeric):
    """The class and test name of a spec, by the rule applied with Python's own case
    mapping and normalisation (a name of kept characters only changes by reordering)."""
    method = spec["method"][0].upper() + spec["method"][1:]
    endpoint = spec["endpoint"].replace("/", "_")
    class_name = "Test" + "".join(ch for ch in method + endpoint if (ch == "_" or alphanumeric(ch)) and stays(ch))
    message = f"field '{spec['fields_to_verify'][0]}' must be verified"
    lowered = "".join(ch if alphanumeric(ch) else "_" for ch in message).lower()
    test_name = "test_" + "".join(ch if stays(ch) else "_" for ch in lowered)
    return unicodedata.normalize("NFKC", class_name), unicodedata.normalize("NFKC", test_name)


@pytest.mark.parametrize("plane", range(17))
def test_every_code_point_in_names_as_python_reads_them(rule, plane):
    stays, alphanumeric = rule
    specs = plane_specs(plane)
    text = core.synthesize_contracts("api", "1", "2", json.dumps(specs), "py")
    namespace = {}
    exec(compile(text, f"plane{plane}.py", "exec"), namespace)
    written = re.findall(r"^class (.*):$", text, re.M)
    methods = re.findall(r"^    def (.*)\(self, response, request_params\):$", text, re.M)
    assert len(written) == len(methods) == len(specs)
    for spec, class_name, method in zip(specs, written, methods):
        # Defined under the name as written: nothing was normalised away.
        assert vars(namespace[class_name]).get(method) is not None
        assert unicodedata.normalize("NFKC", class_name + method) == class_name + method
        assert (class_name, method) == expected_names(spec, stays, alphanumeric)
