"""Times synthesize_contracts, for both writers, on 100,000 verification specs (about
20 MB of JSON) against json.loads on the same text.

Run by hand: PYTHONPATH=build/<name>/pkg python3 bench/bench_contracts.py [specs]
The specs look like those of a large plan: realistic paths with path parameters,
lower-case methods, and fields of all three kinds (request parameters, response fields
with and without the prefix). Each call reads the whole list, builds the tests and
writes the file; the target is a ratio (synthesis / json.loads) of 1.0 or below.
"""

import json
import random
import sys

from timing import best_and_median, json_loads_floor
from tolvane import _core

METHODS = ["get", "post", "put", "patch", "delete"]
RESOURCES = ["charges", "customers", "invoices", "payment_intents", "subscription_items", "refunds"]


def spec(rng: random.Random, i: int) -> dict:
    resource = rng.choice(RESOURCES)
    fields = []
    for k in range(rng.randint(3, 6)):
        kind = rng.randrange(3)
        if kind == 0:
            fields.append(f"parameters.expand_{k}")
        elif kind == 1:
            fields.append(f"response.data.items[].{resource}_field_{k}")
        else:
            fields.append(f"{resource}_id_{k}")
    return {"endpoint": f"/v1/{resource}/{{{resource[:-1]}}}/items_{i}", "method": rng.choice(METHODS),
            "fields_to_verify": fields}


def generate(count: int, seed: int = 13) -> str:
    rng = random.Random(seed)
    # As a caller takes the list out of a plan: json.dumps with its default separators.
    return json.dumps([spec(rng, i) for i in range(count)])


def main() -> None:
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 100_000
    text = generate(count)
    print(f"specs: {count}, {len(text) / 1e6:.1f} MB of JSON")
    loads = json_loads_floor(text)

    # The floor under both files: reading the list (an unsupported language fails
    # only after a complete read).
    def read_only():
        try:
            _core.synthesize_contracts("Payments API", "2023-10-16", "2024-06-20", text, "none")
        except ValueError:
            pass
    spent = best_and_median(5, read_only)[0]
    print(f"reading only           {spent * 1e3:8.1f} ms  ratio {spent / loads:.2f}")
    for lang in ("ts", "py"):
        def call():
            return _core.synthesize_contracts("Payments API", "2023-10-16", "2024-06-20", text, lang)
        out = call()
        spent = best_and_median(5, call)[0]
        # The frame's share: turning the UTF-8 result into a Python str.
        encoded = out.encode()
        convert = best_and_median(5, lambda: encoded.decode())[0]
        print(f"synthesize_contracts {lang} {spent * 1e3:8.1f} ms  ({len(out) / 1e6:.1f} MB out, "
              f"{convert * 1e3:.0f} ms of it as str)  ratio {spent / loads:.2f} (target 1.00 or below)")


if __name__ == "__main__":
    main()
