"""Hostile sizes and trees for every function that walks a tree, and contract synthesis.

Each call runs in a child with a timeout, so that a hang fails its test instead of
stopping the suite. The cases that build inputs of a hundred megabytes or a hundred
thousand files run only when TOLVANE_LIMITS=1 is set."""

import json
import os
import subprocess
import sys
import textwrap

import pytest

from _locator_support import config, link_lattice, write_tree

DEEP_ARRAY = "[" * 1_000_000
DEEP_OBJECT = '{"a":' * 1_000_000

APP = "import OpenAI from 'openai';\nconst c = new OpenAI();\nawait openai.chat.completions.create({});\n"
OPENAI = config(["openai"], [], ["chat.completions.create"])


def document(version, parameters=()):
    operation = {"parameters": [{"name": p, "in": "query", "schema": {"type": "string"}} for p in parameters]}
    return json.dumps({"info": {"title": "t", "version": version}, "paths": {"/v1/chat/completions": {"post": operation}}})


OLD = document("1", ["a"])
NEW = document("2")

big = pytest.mark.skipif(os.environ.get("TOLVANE_LIMITS") != "1",
                         reason="builds inputs of 100 MB or 100,000 files; set TOLVANE_LIMITS=1")


def call_in_child(calls, timeout=60, memory=4 << 30):
    """Runs (function name, arguments) calls in a child: each gives ["ok", text] or
    ["error", exception name, message], and the child's peak resident size in MB comes
    last. The address space is capped (not under the address sanitizer, which reserves
    far more than any cap would allow)."""
    script = textwrap.dedent(f"""
        import json, os, resource, sys
        import tolvane._core as core
        if "asan" not in os.environ.get("LD_PRELOAD", ""):
            resource.setrlimit(resource.RLIMIT_AS, ({memory}, {memory}))
        out = []
        for name, args in json.loads(sys.stdin.read()):
            try:
                out.append(["ok", getattr(core, name)(*args)])
            except Exception as e:
                out.append(["error", type(e).__name__, str(e)])
        out.append(resource.getrusage(resource.RUSAGE_SELF).ru_maxrss // 1024)
        sys.stdout.write(json.dumps(out))
    """)
    try:
        done = subprocess.run([sys.executable, "-c", script], input=json.dumps(calls), capture_output=True,
                              text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        pytest.fail(f"{[name for name, _ in calls]} did not return within {timeout} s")
    assert done.returncode == 0, done.stderr[-2000:]
    return json.loads(done.stdout)


def value_error(message):
    return ["error", "ValueError", message]


def tree_calls(root):
    """The five functions that walk a tree: graph, audit, plan, locator, inventory."""
    root = str(root)
    return [("dependency_graph_build", [root]), ("dependency_graph_audit", [root]),
            ("fixweave_plan", [OLD, NEW, root, OPENAI]), ("ast_locate_callsites", [root, OPENAI]),
            ("inventory_scan", [root])]


def files_found(results):
    """The files each tree walk reports call sites in: graph, locator, inventory."""
    graph = json.loads(results[0][1])
    located = json.loads(results[3][1])
    inventory = json.loads(results[4][1])
    return ({c["file_path"] for c in graph["callsites"]}, {c["file_path"] for c in located["callsites"]},
            {f for d in inventory["dependencies"] for f in d["affected_files"]})


@pytest.mark.parametrize("call, expected", [
    (("fixweave_plan", [DEEP_ARRAY, OLD, "{root}", ""]),
     value_error("JSON parse error: recursion limit exceeded at line 1 column 128")),
    (("fixweave_plan", [OLD, DEEP_OBJECT, "{root}", ""]),
     value_error("JSON parse error: recursion limit exceeded at line 1 column 636")),
    (("fixweave_plan", [OLD, NEW, "{root}", DEEP_ARRAY]),
     value_error("invalid type: sequence, expected a string at line 1 column 2")),
    (("fixweave_plan", [OLD, NEW, "{root}", DEEP_OBJECT]),
     value_error("EOF while parsing a value at line 1 column 5000000")),
    (("synthesize_contracts", ["a", "1", "2", DEEP_ARRAY, "typescript"]),
     value_error("invalid type: sequence, expected a string at line 1 column 2")),
    (("synthesize_contracts", ["a", "1", "2", '[{"endpoint": "/x", "method": "get", "fields_to_verify": '
                               + DEEP_ARRAY, "python"]),
     value_error("invalid type: sequence, expected a string at line 1 column 58")),
], ids=["plan-old", "plan-new", "plan-config-array", "plan-config-object", "contracts", "contracts-fields"])
def test_a_million_levels_of_nesting_in_an_argument(tmp_path, call, expected):
    name, args = call
    args = [str(tmp_path) if a == "{root}" else a for a in args]
    assert call_in_child([(name, args)])[0] == expected


@pytest.mark.parametrize("manifest, lock, resolved", [
    ('{"dependencies":' + DEEP_OBJECT, None, None),
    ('{"dependencies": {"openai": "^4.2.0"}}', '{"packages":' + DEEP_OBJECT, "4.2.0"),
], ids=["package.json", "package-lock.json"])
def test_a_million_levels_of_nesting_in_the_manifests(tmp_path, manifest, lock, resolved):
    write_tree(tmp_path, {"package.json": manifest, "src/app.ts": APP})
    if lock is not None:
        write_tree(tmp_path, {"package-lock.json": lock})
    results = call_in_child([("dependency_graph_build", [str(tmp_path)]), ("dependency_graph_audit", [str(tmp_path)]),
                             ("fixweave_plan", [OLD, NEW, str(tmp_path), OPENAI])])
    assert [r[0] for r in results[:3]] == ["ok"] * 3
    graph = json.loads(results[0][1])
    assert [d["resolved_version"] for d in graph["manifest_deps"]] == ([resolved] if resolved else [])
    assert len(graph["callsites"]) > 0
    assert json.loads(results[2][1])["total_affected_callsites"] == 1


def fifos(root):
    for name in ("package.json", "package-lock.json", "pnpm-lock.yaml", "yarn.lock", "Cargo.toml", "Cargo.lock",
                 "src/pipe.ts"):
        os.mkfifo(root / name)


def kernel_links(root):
    for name, target in {"package.json": "/proc/self/pagemap", "package-lock.json": "/proc/self/pagemap",
                         "src/x.ts": "/proc/self/pagemap", "src/status.ts": "/proc/self/status", "proc": "/proc",
                         "sys": "/sys", "zero.ts": "/dev/zero"}.items():
        os.symlink(target, root / name)


def lock_on_the_childs_stdin(root):
    # A link to a pipe, which is no regular file: it is refused without being read. A
    # lock file that cannot be read fails the package's resolution, so it gets no node.
    write_tree(root, {"package.json": '{"dependencies": {"openai": "^4.2.0"}}'})
    os.symlink("/proc/self/fd/0", root / "package-lock.json")


def directories_as_manifests(root):
    for name in ("package.json", "package-lock.json", "Cargo.toml"):
        (root / name).mkdir()


def cycles(root):
    os.symlink(".", root / "src" / "loop")
    os.symlink("..", root / "src" / "up")
    os.symlink("b", root / "a")
    os.symlink("a", root / "b")


@pytest.mark.skipif(not os.path.exists("/proc/self/pagemap"), reason="needs the kernel's process file system")
@pytest.mark.parametrize("make", [fifos, kernel_links, lock_on_the_childs_stdin, directories_as_manifests, cycles],
                         ids=["fifos", "kernel-links", "stdin-lock", "directories", "cycles"])
def test_special_files_and_cycles_leave_the_ordinary_tree(tmp_path, make):
    write_tree(tmp_path, {"src/app.ts": APP})
    make(tmp_path)
    results = call_in_child(tree_calls(tmp_path))
    assert [r[0] for r in results[:5]] == ["ok"] * 5
    graph = json.loads(results[0][1])
    assert graph["manifest_deps"] == []
    assert files_found(results) == ({str(tmp_path / "src" / "app.ts")},) * 3
    assert json.loads(results[1][1])["total_callsites_mapped"] == len(graph["callsites"])
    assert json.loads(results[2][1])["total_affected_callsites"] == 1


def test_a_lattice_of_links_is_scanned_once_per_allowed_route(tmp_path):
    levels = 30
    link_lattice(str(tmp_path), levels, APP)
    results = call_in_child(tree_calls(tmp_path))
    assert [r[0] for r in results[:5]] == ["ok"] * 5
    # Every level directly from the root, and every level but the first once through a link.
    assert json.loads(results[2][1])["total_affected_callsites"] == 2 * levels - 1
    graph, located, inventory = files_found(results)
    assert len(graph) == 2 * levels - 1 and graph == located == inventory


@big
def test_a_hundred_thousand_files_in_one_directory(tmp_path):
    files = 100_000
    for n in range(files):
        (tmp_path / f"f{n:06d}.ts").write_text(APP if n % 1000 == 0 else "const x = 1;\n")
    results = call_in_child(tree_calls(tmp_path), timeout=300)
    assert [r[0] for r in results[:5]] == ["ok"] * 5
    assert json.loads(results[2][1])["total_affected_files"] == files // 1000
    assert json.loads(results[3][1])["files_scanned"] == files
    graph, located, inventory = files_found(results)
    assert len(graph) == files // 1000 and graph == located == inventory
    print(f"peak resident size {results[5]} MB")


@big
def test_texts_of_a_hundred_megabytes_and_lines_of_ten(tmp_path):
    line = "x" * 10_000_000
    hundred = 100_000_000
    write_tree(tmp_path, {"package.json": json.dumps({"dependencies": {"openai": "^4.2.0"}, "pad": "p" * hundred}),
                          "src/app.ts": (line + "\n") * 3 + APP + line})
    old = json.dumps({"info": {"title": "t" * hundred, "version": "1"},
                      "paths": json.loads(OLD)["paths"]})
    specs = json.dumps([{"endpoint": "/" + "e" * 1_000_000, "method": "get",
                         "fields_to_verify": ["f" * 1_000_000] * 100}])
    results = call_in_child([("dependency_graph_build", [str(tmp_path)]), ("dependency_graph_audit", [str(tmp_path)]),
                             ("fixweave_plan", [old, NEW, str(tmp_path), OPENAI]),
                             ("synthesize_contracts", ["a", "1", "2", specs, "python"])], timeout=300, memory=8 << 30)
    assert [r[0] for r in results[:4]] == ["ok"] * 4
    graph = json.loads(results[0][1])
    assert [d["resolved_version"] for d in graph["manifest_deps"]] == ["4.2.0"]
    assert json.loads(results[2][1])["total_affected_callsites"] == 1
    # A field is written three times in the pytest file: the output is large by definition.
    assert len(results[3][1]) > 300 * 1_000_000
    print(f"pytest file {len(results[3][1])} characters, peak resident size {results[4]} MB")


def test_names_and_versions_that_the_json_must_escape(tmp_path):
    names = [b"a\xff.ts", b"q\"\\\n\t.ts", b"\xe2\x80\xa8.ts"]
    for name in names:
        with open(os.path.join(os.fsencode(tmp_path), name), "wb") as f:
            f.write(APP.encode())
    write_tree(tmp_path, {"package.json": '{"dependencies": {"openai": "^4\\u0000\\"\\n\\ud83d\\ude00"}}'})
    results = call_in_child([("dependency_graph_build", [str(tmp_path)]), ("dependency_graph_audit", [str(tmp_path)]),
                             ("fixweave_plan", [OLD, NEW, str(tmp_path), OPENAI])])
    assert [r[0] for r in results[:3]] == ["ok"] * 3
    graph = json.loads(results[0][1])
    assert [d["resolved_version"] for d in graph["manifest_deps"]] == ["4\0\"\n\U0001F600"]
    assert {c["file_path"][len(str(tmp_path)):] for c in graph["callsites"]} == {
        "/a\uFFFD.ts", "/q\"\\\n\t.ts", "/\u2028.ts"}
    assert json.loads(results[2][1])["total_affected_callsites"] == len(names)
