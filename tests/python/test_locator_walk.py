"""Which files the repository walk of ast_locate_callsites reads, and the paths it builds."""

import json
import os
import subprocess
import sys
import textwrap

import pytest

from _locator_support import config, link_lattice, locate, records, write_tree

STRIPE = config(sdk_names=["stripe"])
LINE = "import stripe\n"  # one Import record at column 8


def scanned_paths(root, config_json=STRIPE):
    return [c["file_path"] for c in locate(root, config_json)["callsites"]]


@pytest.mark.parametrize("make_root", [
    lambda tmp: tmp / "missing",
    lambda tmp: (tmp / "file.ts").write_text(LINE) and tmp / "file.ts",
    lambda tmp: str(tmp) + "\0x",
    lambda tmp: "",
])
def test_roots_that_cannot_be_listed_give_an_empty_result(tmp_path, make_root):
    assert locate(make_root(tmp_path), STRIPE) == {"callsites": [], "files_scanned": 0, "files_with_hits": 0}


SKIPPED = [".git", "node_modules", "__pycache__", ".venv", "venv", "target", "build", "dist", ".next",
           ".quarrix", "vendor", ".mypy_cache", ".pytest_cache"]
WALKED = [".github", "Build", "vendors", "dist.old", "my_build", "Node_modules", "git"]


def test_skipped_names_are_compared_whole_below_the_root_only(tmp_path):
    root = tmp_path / "node_modules"
    write_tree(root, {f"{name}/a.ts": LINE for name in SKIPPED + WALKED})
    write_tree(root, {"top.ts": LINE, "src/vendor/deep.ts": LINE, "src/lib/a.ts": LINE})
    found = sorted(os.path.relpath(p, root) for p in scanned_paths(root))
    assert found == sorted([f"{name}/a.ts" for name in WALKED] + ["top.ts", "src/lib/a.ts"])


@pytest.mark.parametrize("name, selected", [
    ("app.test.ts", True), (".eslintrc.js", True), ("x.TS", False), (".ts", False), ("Makefile", False),
    ("..ts", True), ("a.tsx", True), ("a.mjs", True), ("a.go", True), ("a.rs", True), ("a.cjs", False),
    ("a.ts.bak", False), ("a.", False),
])
def test_extension_rule_with_the_default_list(tmp_path, name, selected):
    write_tree(tmp_path, {name: LINE})
    assert locate(tmp_path, STRIPE)["files_scanned"] == int(selected)


def test_a_name_ending_in_a_full_stop_has_the_empty_extension(tmp_path):
    write_tree(tmp_path, {"a.": LINE, "b": LINE})
    assert scanned_paths(tmp_path, config(sdk_names=["stripe"], extensions=[""])) == [str(tmp_path / "a.")]


@pytest.mark.parametrize("root, expected", [("src", "src/a.ts"), ("src/", "src/a.ts"), (".", "./src/a.ts"),
                                            ("./src//", "./src//a.ts")])
def test_paths_are_joined_from_the_root_as_given(tmp_path, monkeypatch, root, expected):
    write_tree(tmp_path, {"src/a.ts": LINE})
    monkeypatch.chdir(tmp_path)
    assert scanned_paths(root) == [expected]


def test_files_in_listing_order_depth_first(tmp_path):
    names = ["m.ts", "b", "z.py", "a.js", "k"]
    write_tree(tmp_path, {"m.ts": LINE, "z.py": LINE, "a.js": LINE, "b/x.ts": LINE, "b/c/y.ts": LINE,
                          "b/w.ts": LINE, "k/q.rs": LINE})
    assert sorted(os.listdir(tmp_path)) == sorted(names)

    def walk(directory):
        for entry in os.scandir(directory):
            if entry.is_dir():
                yield from walk(entry.path)
            else:
                yield entry.path

    assert scanned_paths(tmp_path) == list(walk(str(tmp_path)))


def test_links_are_followed_and_dangling_links_passed_over(tmp_path):
    write_tree(tmp_path, {"real/a.ts": LINE, "other/b.ts": LINE})
    os.symlink(tmp_path / "real", tmp_path / "other" / "linked")
    os.symlink(tmp_path / "real" / "a.ts", tmp_path / "other" / "file.ts")
    os.symlink(tmp_path / "nowhere", tmp_path / "other" / "dangling.ts")
    os.symlink(tmp_path / "nowhere", tmp_path / "other" / "dangling_dir")
    found = sorted(os.path.relpath(p, tmp_path) for p in scanned_paths(tmp_path))
    assert found == ["other/b.ts", "other/file.ts", "other/linked/a.ts", "real/a.ts"]


def test_a_link_back_to_an_ancestor_is_not_walked_again(tmp_path):
    write_tree(tmp_path, {"a.ts": LINE, "d/b.ts": LINE, "d/e/c.ts": LINE})
    os.symlink("..", tmp_path / "d" / "e" / "up")
    os.symlink(tmp_path, tmp_path / "d" / "root")
    os.symlink(".", tmp_path / "d" / "self")
    result = locate(tmp_path, STRIPE)
    assert sorted(os.path.relpath(p, tmp_path) for p in (c["file_path"] for c in result["callsites"])) == [
        "a.ts", "d/b.ts", "d/e/c.ts"]
    assert (result["files_scanned"], result["files_with_hits"]) == (3, 3)


def test_a_directory_is_entered_through_links_once_and_directly_each_time(tmp_path):
    write_tree(tmp_path, {"shared/s.ts": LINE, "x/keep": ""})
    os.symlink(tmp_path / "shared", tmp_path / "x" / "one")
    os.symlink(tmp_path / "shared", tmp_path / "x" / "two")
    # Of the two links, whichever the listing yields first is followed.
    first = next(name for name in os.listdir(tmp_path / "x") if name in ("one", "two"))
    found = sorted(os.path.relpath(p, tmp_path) for p in scanned_paths(tmp_path))
    assert found == sorted(["shared/s.ts", f"x/{first}/s.ts"])


def test_special_files_are_never_opened(tmp_path):
    write_tree(tmp_path, {"ok.ts": LINE})
    os.mkfifo(tmp_path / "pipe.ts")
    os.symlink("/dev/zero", tmp_path / "zero.ts")
    os.symlink("/dev/null", tmp_path / "null.ts")
    assert locate(tmp_path, STRIPE)["files_scanned"] == 1


def test_names_and_texts_that_are_not_utf8(tmp_path):
    root = os.fsencode(tmp_path)
    write_tree(tmp_path, {b"caf\xe9.ts": LINE, b"bad\xff\xfe.py": LINE, "latin1.ts": b"import stripe # caf\xe9\n",
                          "ok.ts": "import stripe # caf\u00e9\n"})
    os.mkdir(os.path.join(root, b"dir\x80"))
    write_tree(tmp_path, {b"dir\x80/x.ts": LINE})
    result = locate(tmp_path, STRIPE)
    assert (result["files_scanned"], result["files_with_hits"]) == (4, 4)
    assert sorted(os.path.relpath(p, tmp_path) for p in (c["file_path"] for c in result["callsites"])) == [
        "bad\ufffd\ufffd.py", "caf\ufffd.ts", "dir\ufffd/x.ts", "ok.ts"]


def test_empty_files_count_and_long_lines_are_searched_whole(tmp_path):
    long_line = "x" * 5_000_000 + " stripe.charges.create()"
    write_tree(tmp_path, {"empty.ts": "", "long.js": long_line})
    result = locate(tmp_path, config(method_patterns=["charges.create"]))
    assert result["files_scanned"] == 2
    assert [(r[1], r[2], r[3]) for r in records(result)] == [(1, 5_000_009, "MethodCall")]
    assert result["callsites"][0]["line_content"] == long_line


@pytest.mark.skipif(os.geteuid() == 0, reason="permissions do not bind root")
def test_unreadable_directories_and_files_are_passed_over(tmp_path):
    write_tree(tmp_path, {"ok.ts": LINE, "locked/a.ts": LINE, "secret.ts": LINE})
    (tmp_path / "locked").chmod(0)
    (tmp_path / "secret.ts").chmod(0)
    try:
        result = locate(tmp_path, STRIPE)
    finally:
        (tmp_path / "locked").chmod(0o755)
        (tmp_path / "secret.ts").chmod(0o644)
    assert (result["files_scanned"], result["files_with_hits"]) == (1, 1)


def test_a_tree_deeper_than_the_open_file_limit_is_walked_whole(tmp_path):
    # Only the path length may bound the depth: the walk must not keep one open
    # directory per level, or the deepest levels vanish once descriptors run out.
    deep = tmp_path.joinpath(*["d"] * 120)
    deep.mkdir(parents=True)
    (deep / "a.ts").write_text(LINE)
    script = textwrap.dedent(f"""
        import json, resource
        import tolvane._core as core
        resource.setrlimit(resource.RLIMIT_NOFILE, (40, 40))
        result = json.loads(core.ast_locate_callsites({str(tmp_path)!r}, {STRIPE!r}))
        print(result["files_scanned"], len(result["callsites"]))
    """)
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    assert done.stdout.split() == ["1", "1"]


def scan_in_child(calls, timeout=120):
    """Runs (function name, arguments) calls in a child and returns their parsed results.

    A scan that never ends then fails its test instead of stopping the suite, and one that
    reads without end meets an address-space limit instead of the machine's memory (not
    under the address sanitizer, which reserves far more than any limit would allow)."""
    script = textwrap.dedent(f"""
        import json, os, resource, sys
        import tolvane._core as core
        if "asan" not in os.environ.get("LD_PRELOAD", ""):
            resource.setrlimit(resource.RLIMIT_AS, (4 << 30, 4 << 30))
        results = [json.loads(getattr(core, name)(*args)) for name, args in {calls!r}]
        sys.stdout.write(json.dumps(results))
    """)
    try:
        done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        pytest.fail(f"{calls!r} did not return within {timeout} s")
    assert done.returncode == 0, done.stderr[-2000:]
    return json.loads(done.stdout)


ORDINARY = {"src/app.py": LINE, "lib/util.ts": LINE, "lib/notes.txt": LINE}
# pagemap never ends; status is short, valid text, and still no source file.
KERNEL_LINKS = {"proc": "/proc", "sys": "/sys", "x.py": "/proc/self/pagemap", "y.ts": "/proc/self/pagemap",
                "lib/self": "/proc/self", "lib/status.py": "/proc/self/status"}


@pytest.mark.skipif(not os.path.exists("/proc/self/pagemap"), reason="needs the kernel's process file system")
@pytest.mark.parametrize("links", [{name: target} for name, target in KERNEL_LINKS.items()] + [KERNEL_LINKS],
                         ids=list(KERNEL_LINKS) + ["all"])
def test_links_into_kernel_file_systems_are_passed_over(tmp_path, links):
    write_tree(tmp_path, ORDINARY)
    for name, target in links.items():
        os.symlink(target, tmp_path / name)
    calls = [("ast_locate_callsites", [str(tmp_path), STRIPE])]
    if links == KERNEL_LINKS:  # the whole hostile tree goes through inventory_scan too
        calls.append(("inventory_scan", [str(tmp_path)]))
    results = scan_in_child(calls)
    located = results[0]
    assert sorted(c["file_path"] for c in located["callsites"]) == [
        str(tmp_path / "lib" / "util.ts"), str(tmp_path / "src" / "app.py")]
    assert (located["files_scanned"], located["files_with_hits"]) == (2, 2)
    if len(results) > 1:
        report = results[1]
        assert (report["files_scanned"], report["total_callsites"]) == (2, 2)
        assert [(d["provider"], d["affected_files"]) for d in report["dependencies"]] == [
            ("Stripe", sorted([str(tmp_path / "lib" / "util.ts"), str(tmp_path / "src" / "app.py")]))]


@pytest.mark.parametrize("root", ["/proc", "/proc/self", "/sys"])
def test_a_root_on_a_kernel_file_system_is_passed_over(root):
    if not os.path.isdir(root):
        pytest.skip(f"{root} is not here")
    assert scan_in_child([("ast_locate_callsites", [root, ""])]) == [
        {"callsites": [], "files_scanned": 0, "files_with_hits": 0}]


def test_a_lattice_of_links_is_walked_once_per_allowed_route(tmp_path):
    levels = 40
    direct = link_lattice(str(tmp_path), levels, LINE)
    [result] = scan_in_child([("ast_locate_callsites", [str(tmp_path), STRIPE])])
    paths = [c["file_path"] for c in result["callsites"]]
    # Each level is entered directly from the root, and every level but the first once
    # more through a link, whichever link and route the listing order makes first.
    assert all(paths.count(path) == 1 for path in direct)
    reached = sorted(os.path.realpath(path) for path in paths)
    assert reached == sorted([os.path.realpath(direct[0])] + [os.path.realpath(p) for p in direct[1:]] * 2)
    assert (result["files_scanned"], result["files_with_hits"]) == (2 * levels - 1, 2 * levels - 1)
