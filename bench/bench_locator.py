"""Times ast_locate_callsites on a large generated tree against ripgrep searching the same texts.

Run by hand:  PYTHONPATH=build/<name>/pkg python3 bench/bench_locator.py [--files N] [--megabytes M]
The tree is generated once under bench/out/ (git-ignored) and reused while its parameters
stay the same. Both tools run on a warm cache, single-threaded; ripgrep's process start
(measured on an empty directory) is taken off its time, and ours is an in-process call,
so neither pays for starting a process.
"""

import argparse
import json
import os
import random
import shutil
import subprocess
import sys

from timing import best_and_median
from tolvane import _core

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "out")

CONFIG = {
    "sdk_names": ["stripe", "openai"],
    "api_base_urls": ["api.stripe.com", "api.openai.com"],
    "method_patterns": ["charges.create", "paymentIntents.create", "chat.completions.create", "embeddings.create"],
}
# Every text the locator looks for: the configured ones and the class names derived
# from the SDK names.
SEARCHED = CONFIG["sdk_names"] + ["Stripe", "Openai"] + CONFIG["api_base_urls"] + CONFIG["method_patterns"]

WORDS = ("user order item value result config request response handler client session token cache "
         "index count total amount price invoice account record entry buffer stream reader writer "
         "parse format render update delete create fetch load save build merge apply filter map reduce "
         "logger metrics options params payload status error retry timeout context schema model view").split()

SDK_LINES = [
    "import Stripe from 'stripe';",
    "const billing = new Stripe(process.env.STRIPE_KEY);",
    "  const charge = await billing.charges.create({ amount, currency: 'usd' });",
    "  await billing.refunds.create({ charge: charge.id });",
    "from openai import OpenAI",
    "    reply = client.chat.completions.create(model=model, messages=messages)",
    "const BASE = 'https://api.stripe.com/v1';",
]


def ident(rng):
    a, b = rng.choice(WORDS), rng.choice(WORDS)
    return a + b.capitalize()


def code_lines(rng, count):
    """A pool of TypeScript-, Python- and Go-like lines without any searched text."""
    shapes = [
        lambda: f"  const {ident(rng)} = await {ident(rng)}.{rng.choice(WORDS)}({ident(rng)}, {rng.randint(0, 999)});",
        lambda: f"export function {ident(rng)}({ident(rng)}: string, {ident(rng)}: number): {ident(rng).capitalize()} {{",
        lambda: f"    if {ident(rng)} is None or len({ident(rng)}) > {rng.randint(1, 64)}:",
        lambda: f"        return self.{ident(rng)}.{rng.choice(WORDS)}({ident(rng)}=True)",
        lambda: f"// {' '.join(rng.choice(WORDS) for _ in range(rng.randint(3, 12)))}",
        lambda: f"# {' '.join(rng.choice(WORDS) for _ in range(rng.randint(3, 12)))}",
        lambda: f"\t{ident(rng)} := {ident(rng)}.{ident(rng).capitalize()}(ctx, &{ident(rng)}{{}})",
        lambda: f"  {ident(rng)}.{rng.choice(WORDS)}.{rng.choice(WORDS)}(`${{{ident(rng)}}}/{rng.choice(WORDS)}`);",
        lambda: "}",
        lambda: "",
        lambda: f"import {{ {ident(rng)}, {ident(rng)} }} from './{rng.choice(WORDS)}/{rng.choice(WORDS)}';",
        lambda: f"def {ident(rng)}(self, {ident(rng)}, {ident(rng)}={rng.randint(0, 9)}):",
    ]
    lines = []
    while len(lines) < count:
        line = rng.choice(shapes)()
        if not any(text in line for text in SEARCHED):
            lines.append(line)
    return lines


def build_tree(root, files, megabytes, seed=7):
    rng = random.Random(seed)
    pool = code_lines(rng, 20000)
    extensions = ["ts", "tsx", "js", "py", "go", "rs", "mjs", "jsx"]
    target = megabytes * 1_000_000
    mean = target // files
    written = 0
    for n in range(files):
        directory = os.path.join(root, f"pkg{n // 2000:02d}", f"mod{(n // 50) % 40:02d}")
        os.makedirs(directory, exist_ok=True)
        size = max(200, int(rng.uniform(0.2, 1.8) * mean))
        lines = []
        length = 0
        while length < size:
            line = rng.choice(pool)
            lines.append(line)
            length += len(line) + 1
        if n % 250 == 0:  # a few files with SDK calls
            for sdk_line in rng.sample(SDK_LINES, 3):
                lines.insert(rng.randrange(len(lines) + 1), sdk_line)
        text = "\n".join(lines) + "\n"
        with open(os.path.join(directory, f"file{n:05d}.{rng.choice(extensions)}"), "w") as f:
            f.write(text)
        written += len(text)
    return written


def ensure_tree(files, megabytes):
    root = os.path.join(OUT, "locator_tree")
    stamp = os.path.join(OUT, "locator_tree.json")
    params = {"files": files, "megabytes": megabytes, "version": 2}
    if os.path.isdir(root) and os.path.exists(stamp):
        with open(stamp) as f:
            saved = json.load(f)
        if saved.get("params") == params:
            return root, saved["bytes"]
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(root)
    print(f"generating {files} files, about {megabytes} MB, under {root} ...", flush=True)
    written = build_tree(root, files, megabytes)
    with open(stamp, "w") as f:
        json.dump({"params": params, "bytes": written}, f)
    return root, written



def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--files", type=int, default=20000)
    parser.add_argument("--megabytes", type=int, default=200)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    if shutil.which("rg") is None:
        print("ripgrep (rg) is not installed", file=sys.stderr)
        return 1

    root, size = ensure_tree(args.files, args.megabytes)
    config_json = json.dumps(CONFIG)
    rg = ["rg", "-j1", "-F", "--no-ignore", "--hidden", "-c"] + [arg for t in SEARCHED for arg in ("-e", t)]
    empty = os.path.join(OUT, "empty_dir")
    os.makedirs(empty, exist_ok=True)

    def ours():
        return json.loads(_core.ast_locate_callsites(root, config_json))

    def ripgrep(path=root):
        return subprocess.run(rg + [path], stdout=subprocess.PIPE, check=False).stdout

    # Warm the page cache and check both see the tree.
    result = ours()
    rg_files = len(ripgrep().splitlines())
    print(f"tree: {result['files_scanned']} files, {size / 1e6:.1f} MB; "
          f"{len(result['callsites'])} call sites in {result['files_with_hits']} files; "
          f"ripgrep: matches in {rg_files} files")

    ours_min, ours_median = best_and_median(args.runs, ours)
    rg_min, rg_median = best_and_median(args.runs, ripgrep)
    start_min, _ = best_and_median(args.runs, lambda: ripgrep(empty))
    rg_work = rg_min - start_min
    print(f"ast_locate_callsites: best {ours_min * 1000:.1f} ms, median {ours_median * 1000:.1f} ms "
          f"({size / 1e6 / ours_min:.0f} MB/s)")
    print(f"ripgrep -j1:          best {rg_min * 1000:.1f} ms, median {rg_median * 1000:.1f} ms "
          f"(process start {start_min * 1000:.1f} ms; without it {rg_work * 1000:.1f} ms)")
    print(f"ratio (ours / ripgrep, process start excluded for both): {ours_min / rg_work:.2f} (target <= 1.5)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
