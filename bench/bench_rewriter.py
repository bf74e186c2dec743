"""Times ast_polyglot_rewrite on a generated 20 MB TypeScript source against Python's re.

Run by hand:  PYTHONPATH=build/<name>/pkg python3 bench/bench_rewriter.py [--mb 20] [--runs 5]
The source holds many matches of each rule. Three cases make each rule the one that
applies: the `.then` rule (its endpoint occurs), the assignment rule (the endpoint does
not occur), the return rule (a source without assignments). Python does the same steps
with re (the three patterns in Python's spelling, re.sub with its own template syntax,
and re.finditer for the import lines); "3 x re.sub" is re.sub of all three patterns over
the text, whichever applies. Target: the module at most half of Python's time. Last, the
time of one call on a small file, most of which is compiling the four patterns (done
anew on every call).
"""

import argparse
import os
import re
import sys

from tolvane import _core

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from timing import best_and_median  # noqa: E402

# The patterns as the tests' second path spells them for Python, with Python's own `\s`
# (ASCII blanks are all this source holds) and its own template syntax (`\1` for `$1`).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tests", "python"))
from _rewrite_reference import IMPORT_LINE  # noqa: E402
from _rewrite_reference import RULES as REFERENCE_RULES  # noqa: E402

RULES = [(pattern, re.sub(r"\$(\d)", r"\\\1", template), needs_endpoint)
         for pattern, template, needs_endpoint in REFERENCE_RULES]

BLOCK = """
export async function load{i}(config: Config, id: string): Promise<unknown> {{
  log(`loading ${{id}} from ${{config.base}}`);
  const res = await fetch(`${{config.base}}/users/${{id}}`, {{ headers: {{ authorization: config.token }} }});
  if (!res.ok) {{
    throw new Error(`request failed: ${{res.status}} ${{res.statusText}}`);
  }}
  const body{i} = await res.json();
  return body{i};
}}

export function list{i}(config: Config) {{
  return fetch(config.base + "/orders?page={i}").then((r) => r.json());
}}

export async function raw{i}(r: Response) {{
  const items = [1, 2, 3].map((x) => x * {i}).filter((x) => x % 2 === 0);
  return await r.json();
}}
"""

HEADER = "import type { Config } from './config';\nimport { log } from './log';\nimport { api } from './api';\n"


def generate(megabytes, with_assignments=True):
    parts = [HEADER]
    size = len(HEADER)
    i = 0
    while size < megabytes * 1_000_000:
        block = BLOCK.format(i=i)
        if not with_assignments:
            block = block.replace("const body", "body").replace("const res = await", "res = ")
        parts.append(block)
        size += len(block)
        i += 1
    return "".join(parts)


def python_rewrite(source, endpoint, schema_name, import_path):
    needle = endpoint.strip('"').strip("'")
    text = source
    applied = False
    for pattern, template, needs_endpoint in RULES:
        regex = re.compile(pattern)
        if applied or (needs_endpoint and needle not in text) or not regex.search(text):
            continue
        text = regex.sub(template.replace("{}", schema_name), text)
        applied = True
    if not applied and schema_name not in text:
        return text
    line = "import { " + schema_name + " } from '" + import_path + "';\n"
    if "import { " + schema_name + " }" in text or "import {" + schema_name + "}" in text:
        return text
    last = None
    for m in re.finditer(IMPORT_LINE, text):
        last = m.end()
    if last is None:
        return line + text
    return text[:last] + "\n" + line + text[last:]


def three_subs(source, schema_name):
    for pattern, template, _ in RULES:
        re.sub(pattern, template.replace("{}", schema_name), source)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mb", type=float, default=20)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    full = generate(args.mb)
    no_assign = generate(args.mb, with_assignments=False)
    cases = [("then rule", full, "/orders"), ("assignment rule", full, "/nowhere"),
             ("return rule", no_assign, "/nowhere")]
    print(f"{'case':<18}{'MB':>7}{'module s':>10}{'python s':>10}{'ratio':>8}{'3 x re.sub s':>14}")
    for name, source, endpoint in cases:
        ours = _core.ast_polyglot_rewrite(source, "ts", endpoint, "UserSchema", "./schemas")
        # The module and Python agree here: no `\s` beyond ASCII, no `$` in the name, and
        # single-line imports with nothing like one in comments or literals, so the
        # import-line pattern alone says where the import goes.
        assert ours == python_rewrite(source, endpoint, "UserSchema", "./schemas"), name
        assert ours != source
        module_best, _ = best_and_median(args.runs, lambda: _core.ast_polyglot_rewrite(
            source, "ts", endpoint, "UserSchema", "./schemas"))
        python_best, _ = best_and_median(max(1, args.runs // 2), lambda: python_rewrite(
            source, endpoint, "UserSchema", "./schemas"))
        subs_best, _ = best_and_median(max(1, args.runs // 2), lambda: three_subs(source, "UserSchema"))
        megabytes = len(source.encode()) / 1e6
        print(f"{name:<18}{megabytes:>7.1f}{module_best:>10.3f}{python_best:>10.3f}"
              f"{module_best / python_best:>8.2f}{subs_best:>14.3f}")
    small = generate(0.002)
    calls = 2000
    module_best, _ = best_and_median(3, lambda: [_core.ast_polyglot_rewrite(
        small, "ts", "/orders", "UserSchema", "./schemas") for _ in range(calls)])
    python_best, _ = best_and_median(3, lambda: [python_rewrite(
        small, "/orders", "UserSchema", "./schemas") for _ in range(calls)])
    print(f"one call on {len(small)} bytes: module {module_best / calls * 1e6:.0f} us, "
          f"python {python_best / calls * 1e6:.0f} us")


if __name__ == "__main__":
    main()
