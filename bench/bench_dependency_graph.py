"""Dependency graph and audit: growth with the number of call sites, and lock-file resolution speed.

Run by hand:  PYTHONPATH=build/<name>/pkg python3 bench/bench_dependency_graph.py
1. Generated trees with 10,000 and 100,000 call sites, a tenth of them in wrapper paths
   and a fifth on lines that two providers share (one id, two nodes); the time of
   dependency_graph_build and of dependency_graph_audit at the larger size should be at
   most about 12 times that at the smaller.
2. A generated package-lock.json of about 20 MB: dependency_graph_build over a tree that
   holds only it and its package.json (every SDK package resolved against it) next to
   reading the file and json.loads of the same text in the same process (target: no slower).
"""

import json
import os
import shutil
import sys
import tempfile

from tolvane import _core

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from timing import best_and_median  # noqa: E402

# Outside the repository: a scan of the working tree (dependency_graph_build() in "."
# from the repository's root) should not meet a hundred thousand generated call sites.
OUT = os.path.join(tempfile.gettempdir(), "tolvane_bench_dependency_graph")
LINES_PER_FILE = 100
# Ten lines: eight give one call site each, two give two nodes under one shared id.
BLOCK = [
    "stripe.charges.create({ amount: 1 })",
    "await stripe.refunds.create({ charge: c })",
    "stripe.customers.create({ email: e })",
    "const p = stripe.paymentIntents.create(q)",
    "client.messages.create({ body: b })",
    "stripe.charges.create({ amount: 2 })",
    "client.messages.create({ to: t })",
    "x.embeddings.create(input)",
    "y.calls.create({ url: u })",
    "z.responses.create(r)",
]


def make_tree(callsites):
    root = os.path.join(OUT, f"tree_{callsites}")
    if os.path.isdir(root):
        return root
    per_file = LINES_PER_FILE + 2 * LINES_PER_FILE // len(BLOCK)  # nodes per file
    files = callsites // per_file
    for i in range(files):
        folder = os.path.join(root, "src", "lib" if i % 10 == 0 else f"mod{i % 97}")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, f"f{i}.ts"), "w") as f:
            f.write("\n".join(BLOCK[j % len(BLOCK)] for j in range(LINES_PER_FILE)) + "\n")
    return root


def bench_scaling():
    print("call sites      build        audit   (best of 3)")
    times = {}
    for n in (10_000, 100_000):
        root = make_tree(n)
        nodes = len(json.loads(_core.dependency_graph_build(root))["callsites"])
        build, _ = best_and_median(3, lambda: _core.dependency_graph_build(root))
        audit_time, _ = best_and_median(3, lambda: _core.dependency_graph_audit(root))
        times[n] = (build, audit_time)
        print(f"{nodes:>10,}  {build:9.3f} s  {audit_time:9.3f} s")
    (b1, a1), (b2, a2) = times[10_000], times[100_000]
    print(f"ratio 100k/10k: build {b2 / b1:.1f}, audit {a2 / a1:.1f} (target <= 12)")


def make_lock_tree(target_bytes=20_000_000):
    root = os.path.join(OUT, "npm_lock")
    lock_path = os.path.join(root, "package-lock.json")
    if os.path.exists(lock_path):
        return root, lock_path
    os.makedirs(root, exist_ok=True)
    packages = {"": {"name": "demo", "version": "1.0.0", "dependencies": {"openai": "^4.20.0", "stripe": "^14.0.0"}}}
    i = 0
    size = 0
    while size < target_bytes:
        entry = {
            "version": f"{i % 13}.{i % 7}.{i % 5}",
            "resolved": f"https://registry.example.org/pkg-{i}/-/pkg-{i}-{i % 13}.{i % 7}.{i % 5}.tgz",
            "integrity": "sha512-" + ("%064x" % (i * 2654435761)) * 2,
            "license": "MIT",
            "dependencies": {f"pkg-{(i * 7) % 1000}": "^1.0.0", f"pkg-{(i * 11) % 1000}": "~2.1.0"},
            "engines": {"node": ">=14"},
        }
        packages[f"node_modules/pkg-{i}"] = entry
        size += len(json.dumps(entry)) + 30
        i += 1
    packages["node_modules/openai"] = {"version": "4.20.1", "license": "Apache-2.0"}
    packages["node_modules/stripe"] = {"version": "14.3.0", "license": "MIT"}
    with open(lock_path, "w") as f:
        json.dump({"name": "demo", "version": "1.0.0", "lockfileVersion": 3, "requires": True, "packages": packages},
                  f, indent=2)
    with open(os.path.join(root, "package.json"), "w") as f:
        json.dump({"name": "demo", "dependencies": {"openai": "^4.20.0", "stripe": "^14.0.0"}}, f)
    return root, lock_path


def bench_lock():
    root, lock_path = make_lock_tree()
    with open(lock_path, encoding="utf-8") as f:
        text = f.read()
    mb = len(text.encode()) / 1e6
    resolved = {d["package_name"]: d["resolved_version"]
                for d in json.loads(_core.dependency_graph_build(root))["manifest_deps"]}
    assert resolved == {"openai": "4.20.1", "stripe": "14.3.0"}, resolved

    def read_and_load():
        with open(lock_path, encoding="utf-8") as f:
            json.loads(f.read())

    build, build_median = best_and_median(5, lambda: _core.dependency_graph_build(root))
    loads, loads_median = best_and_median(5, lambda: json.loads(text))
    read_loads, _ = best_and_median(5, read_and_load)
    print(f"package-lock.json {mb:.1f} MB")
    print(f"  dependency_graph_build  {build * 1e3:8.1f} ms (median {build_median * 1e3:.1f})")
    print(f"  json.loads              {loads * 1e3:8.1f} ms (median {loads_median * 1e3:.1f})")
    print(f"  read + json.loads       {read_loads * 1e3:8.1f} ms")
    print(f"  build / json.loads      {build / loads:8.2f} (target <= 1)")


if __name__ == "__main__":
    if "--clean" in sys.argv:
        shutil.rmtree(OUT, ignore_errors=True)
    bench_scaling()
    bench_lock()
