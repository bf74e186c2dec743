"""Time, peak resident size and output size of the graph, the audit, the planner,
contract synthesis and sandbox_apply on hostile sizes: texts of 100 MB, lines of 10 MB,
100,000 files in one directory, a million levels of nesting.

Run by hand: PYTHONPATH=build/<name>/pkg python3 bench/bench_hostile_limits.py [case ...]
Each case runs in a child of its own, so that each peak is that call's alone (the
child's baseline, the interpreter and the module, is printed first); Linux only. Trees are built
in a temporary directory and removed afterwards.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import textwrap

APP = "import OpenAI from 'openai';\nconst c = new OpenAI();\nawait openai.chat.completions.create({});\n"
CONFIG = json.dumps({"sdk_names": ["openai"], "api_base_urls": [], "method_patterns": ["chat.completions.create"]})
HUNDRED = 100_000_000


def document(version, title="t", parameters=()):
    operation = {"parameters": [{"name": p, "in": "query", "schema": {"type": "string"}} for p in parameters]}
    return json.dumps({"info": {"title": title, "version": version},
                       "paths": {"/v1/chat/completions": {"post": operation}}})


OLD = document("1", parameters=["a"])
NEW = document("2")


def run(label):
    """Builds the case's tree here, then calls in a child that makes the arguments itself."""
    build, _ = CASES[label]
    directory = tempfile.mkdtemp(prefix="tolvane_limits_")
    try:
        if build is not None:
            build(directory)
        script = textwrap.dedent("""
            import sys, time
            sys.path.insert(0, sys.argv[1])
            import bench_hostile_limits as bench
            import tolvane._core as core
            name, args = bench.CASES[sys.argv[2]][1](sys.argv[3])
            start = time.perf_counter()
            try:
                out = getattr(core, name)(*args)
                result = f"{len(out)} characters" if isinstance(out, str) else repr(out)
            except Exception as e:
                result = f"{type(e).__name__}: {str(e)[:90]}"
            seconds = time.perf_counter() - start
            # The high-water mark of this process's own memory: ru_maxrss would carry the
            # parent's over from before the exec.
            with open("/proc/self/status") as status:
                peak = next(int(l.split()[1]) for l in status if l.startswith("VmHWM:")) // 1024
            print(f"{seconds:8.2f} s {peak:6d} MB  {result}")
        """)
        here = os.path.dirname(os.path.abspath(__file__))
        done = subprocess.run([sys.executable, "-c", script, here, label, directory], capture_output=True, text=True,
                              timeout=600)
        print(f"{label:46s}{done.stdout.strip() or done.stderr[-300:]}", flush=True)
    finally:
        shutil.rmtree(directory)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def many_files(directory):
    for n in range(100_000):
        write(os.path.join(directory, f"f{n:06d}.ts"), APP if n % 1000 == 0 else "const x = 1;\n")


def long_lines(directory):
    line = "x" * 10_000_000
    write(os.path.join(directory, "src", "app.ts"), (line + "\n") * 4 + APP + line)


def big_manifest(directory):
    write(os.path.join(directory, "package.json"),
          json.dumps({"dependencies": {"openai": "^4.2.0"}, "pad": "p" * HUNDRED}))


def big_lock(directory):
    write(os.path.join(directory, "package.json"), json.dumps({"dependencies": {"openai": "^4.2.0"}}))
    write(os.path.join(directory, "package-lock.json"),
          json.dumps({"packages": {"node_modules/openai": {"version": "4.2.1"}, "pad": "p" * HUNDRED}}))


def on_tree(function):
    def arguments(directory):
        if function == "fixweave_plan":
            return function, [OLD, NEW, directory, CONFIG]
        return function, [directory]
    return arguments


def specs(count, field_size):
    return json.dumps([{"endpoint": f"/v1/things/{n}", "method": "get",
                        "fields_to_verify": ["response." + "f" * field_size]} for n in range(count)])


# label: (what builds the tree, or None; what gives the call from the tree's directory).
# A peak includes the arguments themselves, which the child holds as any caller would.
CASES = {
    "baseline": (None, lambda d: ("sandbox_check_supported", [])),
    **{f"{f} 100k files in one dir": (many_files, on_tree(f))
       for f in ("dependency_graph_build", "dependency_graph_audit", "fixweave_plan")},
    **{f"{f} 10 MB lines": (long_lines, on_tree(f))
       for f in ("dependency_graph_build", "dependency_graph_audit", "fixweave_plan")},
    "dependency_graph_build 100 MB package.json": (big_manifest, on_tree("dependency_graph_build")),
    "dependency_graph_build 100 MB lock": (big_lock, on_tree("dependency_graph_build")),
    "dependency_graph_audit 100 MB lock": (big_lock, on_tree("dependency_graph_audit")),
    "fixweave_plan 100 MB package.json": (big_manifest, on_tree("fixweave_plan")),
    "fixweave_plan 100 MB old document": (None, lambda d: ("fixweave_plan", [document("1", "t" * HUNDRED, ["a"]),
                                                                             NEW, d, CONFIG])),
    "fixweave_plan 100 MB configuration": (None, lambda d: ("fixweave_plan", [OLD, NEW, d, json.dumps(
        {"sdk_names": ["openai"], "api_base_urls": ["u" * HUNDRED], "method_patterns": []})])),
    "fixweave_plan 1M-level nesting": (None, lambda d: ("fixweave_plan", ["[" * 1_000_000, NEW, d, CONFIG])),
    "synthesize_contracts 100 MB specs, python": (None, lambda d: ("synthesize_contracts",
                                                                   ["a", "1", "2", specs(1000, 100_000), "python"])),
    "synthesize_contracts 100 MB specs, typescript": (None, lambda d: (
        "synthesize_contracts", ["a", "1", "2", specs(1000, 100_000), "typescript"])),
    "synthesize_contracts 100 MB api name": (None, lambda d: ("synthesize_contracts",
                                                              ["a" * HUNDRED, "1", "2", "[]", "python"])),
    "sandbox_apply 100 MB path": (None, lambda d: ("sandbox_apply", ["x" * HUNDRED, True])),
}


def main():
    wanted = sys.argv[1:] or list(CASES)
    print(f"{'case':46s}{'time':>10s} {'peak':>9s}  result")
    for label in wanted:
        run(label)


if __name__ == "__main__":
    main()
