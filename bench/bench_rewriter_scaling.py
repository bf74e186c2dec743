"""Checks that ast_polyglot_rewrite grows linearly on large and hostile sources.

Run by hand:  PYTHONPATH=build/<name>/pkg python3 bench/bench_rewriter_scaling.py [--start N] [--steps K]
Each case is timed at sizes N, 2N, 4N, ... (N in units of the case); doubling the input
should about double the time (target: each step's ratio <= 3; a backtracking matcher
gives 4 on the blank-run cases). The cases follow the bad inputs the rewriter must take:
a realistic source (at 12.5 MB per unit, so 8 units is 100 MB), lines of 10 MB, `.then(`
openings without a close, import lines, an import line and a `.then(` with a run of
blanks before their last character, unusual Unicode white space and symbols, and two
that the import placement must read as code to their end: a realistic source whose last
line is an import, and brackets nested a million levels deep per unit.
"""

import argparse
import os
import sys

from tolvane import _core

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bench_rewriter import generate  # noqa: E402
from timing import best_and_median  # noqa: E402

MILLION = 1_000_000


def realistic(n):
    return generate(12.5 * n), "/orders"


def long_lines(n):
    line = "const x = [" + "1, " * (10 * MILLION // 3) + "];"
    body = (line + " const a = await r.json(); " + line + "\n") * n
    return body, "/nowhere"


def then_openings(n):
    return ".then(" * (MILLION * n), ""


def import_lines(n):
    return "import a from 'a';\n" * (MILLION * n) + "let u: UserSchema;\n", ""


def import_blanks(n):
    return "import a" + " " * (MILLION * n) + "b\nlet u: UserSchema;\n", ""


def then_blanks(n):
    return "f().then(r => r.json()" + " " * (MILLION * n) + ";\n", ""


def then_blanks_closed(n):
    return "f().then(r => r.json()" + " " * (MILLION * n) + ")\n", ""


def assignment_blanks(n):
    return "const a =" + "\u3000" * (MILLION * n) + "await r.json(;\n", ""


def unicode_mix(n):
    unit = ("let\u00a0a\u2028=\u3000await\x85r.json(\u2029);\u200b\U0001F600\u0301"
            "import\u1680x;\u205f\n\u202f.then(\u2000(r)\u200a=>r.json())\n")
    return unit * (MILLION * n // len(unit)), ""


def import_at_end(n):
    return generate(12.5 * n) + "import z from 'z';\n", "/orders"


def deep_brackets(n):
    return "import a from 'a';\n" + "([{" * (MILLION * n // 3) + "\nimport b from 'b';\nlet u: UserSchema;\n", ""


CASES = {
    "realistic": realistic,
    "long_lines": long_lines,
    "then_openings": then_openings,
    "import_lines": import_lines,
    "import_blanks": import_blanks,
    "then_blanks": then_blanks,
    "then_blanks_closed": then_blanks_closed,
    "assignment_blanks": assignment_blanks,
    "unicode_mix": unicode_mix,
    "import_at_end": import_at_end,
    "deep_brackets": deep_brackets,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--start", type=int, default=1)
    parser.add_argument("--steps", type=int, default=4)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("cases", nargs="*", default=list(CASES))
    args = parser.parse_args()
    print(f"{'case':<20}{'units':>6}{'MB':>8}{'seconds':>10}{'ratio':>7}")
    for name in args.cases:
        previous = None
        for step in range(args.steps):
            n = args.start << step
            source, endpoint = CASES[name](n)
            best, _ = best_and_median(args.runs, lambda: _core.ast_polyglot_rewrite(
                source, "ts", endpoint, "UserSchema", "./schemas"))
            ratio = f"{best / previous:>7.2f}" if previous else f"{'':>7}"
            print(f"{name:<20}{n:>6}{len(source.encode()) / 1e6:>8.1f}{best:>10.3f}{ratio}")
            previous = best


if __name__ == "__main__":
    main()
