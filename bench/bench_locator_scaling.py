"""Checks that ast_locate_callsites grows linearly on inputs built to make searches quadratic.

Run by hand:  PYTHONPATH=build/<name>/pkg python3 bench/bench_locator_scaling.py [--start N] [--steps K]
Each case is timed at sizes N, 2N, 4N, ...; doubling the input should about double the
time (target: each step's ratio <= 3). The cases: a file binding more aliases than are
searched one by one, one of them very long, against long lines of candidate starts; a
long alias against a long run of its own first byte; and a configuration of thousands of
method patterns.
"""

import argparse
import json
import os
import shutil
import sys
import time

from tolvane import _core

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "out", "locator_scaling")
STRIPE = json.dumps({"sdk_names": ["stripe"], "api_base_urls": [], "method_patterns": []})


def many_aliases(n):
    text = "".join(f"const a{i} = require('stripe')\n" for i in range(30))
    text += f"const {'x' * n} = require('stripe')\n"
    text += ((" x" * (n // 2)) + ".run() a3.go()\n") * 4
    return text, STRIPE


def long_alias(n):
    text = f"const {'a' * n} = require('stripe')\n" + ("a" * (2 * n) + ".x()\n") * 4
    return text, STRIPE


def many_patterns(n):
    patterns = [f"p{i}.create{i}" for i in range(n // 10)]
    config = json.dumps({"sdk_names": [], "api_base_urls": [], "method_patterns": patterns})
    return "x.y()\n" * 100 + "p7.create7()\n", config


CASES = {"many_aliases": many_aliases, "long_alias": long_alias, "many_patterns": many_patterns}


def time_case(make, n):
    text, config = make(n)
    root = os.path.join(OUT, "tree")
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(root)
    with open(os.path.join(root, "a.ts"), "w") as f:
        f.write(text)
    best = None
    for _ in range(3):
        start = time.perf_counter()
        result = json.loads(_core.ast_locate_callsites(root, config))
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    assert result["files_with_hits"] == 1
    return best


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--start", type=int, default=20000)
    parser.add_argument("--steps", type=int, default=5)
    args = parser.parse_args()
    worst = 0.0
    for name, make in CASES.items():
        previous = None
        for step in range(args.steps):
            n = args.start << step
            elapsed = time_case(make, n)
            ratio = elapsed / previous if previous else None
            # Steps under a millisecond are noise, not growth.
            if ratio is not None and previous > 1e-3:
                worst = max(worst, ratio)
            shown = f"{ratio:.2f}" if ratio is not None else "-"
            print(f"{name:14s} n={n:>9d}  {elapsed * 1000:8.2f} ms  ratio {shown}")
            previous = elapsed
    shutil.rmtree(OUT, ignore_errors=True)
    print(f"worst doubling ratio: {worst:.2f} (target <= 3)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
