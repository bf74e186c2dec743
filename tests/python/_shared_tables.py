"""Reading the case tables in tests/data that the native and the Python tests share."""

import json
from pathlib import Path

DATA = Path(__file__).resolve().parents[1] / "data"


def load(name):
    """The parsed table tests/data/<name>."""
    with open(DATA / name, encoding="utf-8") as table:
        return json.load(table)
