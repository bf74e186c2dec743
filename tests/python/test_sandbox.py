"""sandbox_apply and sandbox_check_supported: messages, the fixed report, and an honest refusal."""

import json
import os
import subprocess
import sys
import textwrap

import pytest

import tolvane._core as core

ON_MACOS = sys.platform == "darwin"
REFUSAL = ("Sandbox application failed: macOS Seatbelt sandbox failed: "
           "Seatbelt is not available on this platform")
REPORT = {
    "supported": "true",
    "platform": "macos",
    "details": "macOS Seatbelt sandbox available (sandbox_init API)",
}

# Where Seatbelt exists a successful call would confine the test process itself, so
# calls that get past the NUL check run here only where the sandbox refuses.
refuses_here = pytest.mark.skipif(ON_MACOS, reason="confines the process on macOS")


@refuses_here
@pytest.mark.parametrize("worktree", [".", "/", "", "/no/such/tree", 'q"uo\\te'])
@pytest.mark.parametrize("block_network", [True, False])
def test_refuses_without_seatbelt(worktree, block_network):
    with pytest.raises(ValueError) as caught:
        core.sandbox_apply(worktree, block_network)
    assert type(caught.value) is ValueError
    assert str(caught.value) == REFUSAL


@refuses_here
def test_keyword_arguments_reach_the_refusal():
    with pytest.raises(ValueError) as caught:
        core.sandbox_apply(block_network=False, worktree_path=".")
    assert str(caught.value) == REFUSAL


@pytest.mark.parametrize("worktree", ["a\0b", "\0", "/tmp\0/etc"])
@pytest.mark.parametrize("block_network", [True, False])
def test_a_nul_in_the_worktree_is_refused_before_applying(worktree, block_network):
    with pytest.raises(ValueError) as caught:
        core.sandbox_apply(worktree, block_network)
    assert str(caught.value) == "Sandbox application failed: Profile contains null byte"


@pytest.mark.parametrize("args, kwargs, text", [
    ((), {}, "sandbox_apply() missing 2 required positional arguments: 'worktree_path' and 'block_network'"),
    ((".",), {}, "sandbox_apply() missing 1 required positional argument: 'block_network'"),
    ((".", True, True), {}, "sandbox_apply() takes 2 positional arguments but 3 were given"),
    ((".",), {"worktree_path": "."}, "sandbox_apply() got multiple values for argument 'worktree_path'"),
    ((".", True), {"network": True}, "sandbox_apply() got an unexpected keyword argument 'network'"),
    # Conversion comes before the body: a NUL path with a bad flag is a TypeError.
    (("a\0b", "yes"), {}, "'str' object is not an instance of 'bool'"),
    ((b".", True), {}, "'bytes' object is not an instance of 'str'"),
])
def test_argument_errors(args, kwargs, text):
    with pytest.raises(TypeError) as caught:
        core.sandbox_apply(*args, **kwargs)
    assert str(caught.value) == text


def test_the_report_is_fixed_and_new_each_call():
    first = core.sandbox_check_supported()
    assert type(first) is dict
    assert first == REPORT
    assert all(type(v) is str for v in first.values())
    first["supported"] = "changed"
    second = core.sandbox_check_supported()
    assert second is not first
    assert second == REPORT


CHILD = textwrap.dedent("""
    import json, os, sys
    import tolvane._core as core
    tree, outside, home = sys.argv[1:]
    outcome = {"messages": []}
    for block in (True, False):
        try:
            outcome["messages"].append(core.sandbox_apply(tree, block))
        except ValueError as error:
            outcome["messages"].append(str(error))
    def attempt(work):
        try:
            return work()
        except OSError as error:
            return type(error).__name__
    def write(path):
        with open(path, "w") as f:
            f.write("written")
        return "ok"
    def read(path):
        with open(path) as f:
            return f.read()
    outcome["write_tree"] = attempt(lambda: write(os.path.join(tree, "inside")))
    outcome["write_outside"] = attempt(lambda: write(os.path.join(outside, "written")))
    outcome["read_outside"] = attempt(lambda: read(os.path.join(outside, "kept")))
    outcome["read_denied"] = attempt(lambda: read(os.path.join(home, ".ssh", "id_test")))
    outcome["report"] = core.sandbox_check_supported()
    print(json.dumps(outcome))
""")


def run_child(tmp_path):
    tree, outside, home = tmp_path / "tree", tmp_path / "outside", tmp_path / "home"
    for d in (tree, outside, home / ".ssh"):
        d.mkdir(parents=True)
    (outside / "kept").write_text("kept")
    (home / ".ssh" / "id_test").write_text("secret")
    env = dict(os.environ, HOME=str(home))
    result = subprocess.run([sys.executable, "-c", CHILD, str(tree), str(outside), str(home)],
                            capture_output=True, text=True, env=env, timeout=60)
    assert result.returncode == 0, result.stderr
    return json.loads(result.stdout)


@refuses_here
def test_after_a_refusal_the_process_is_not_confined(tmp_path):
    outcome = run_child(tmp_path)
    assert outcome == {
        "messages": [REFUSAL, REFUSAL],
        "write_tree": "ok",
        "write_outside": "ok",
        "read_outside": "kept",
        "read_denied": "secret",
        "report": REPORT,
    }


@pytest.mark.skipif(not ON_MACOS, reason="Seatbelt exists only on macOS")
def test_on_macos_the_child_is_confined_to_its_tree(tmp_path):
    outcome = run_child(tmp_path)
    # The first call confines; the second applies a further profile to the confined process.
    assert outcome["messages"][0] is True
    assert outcome["write_tree"] == "ok"
    assert outcome["write_outside"] == "PermissionError"
    assert outcome["read_denied"] == "PermissionError"
    assert outcome["report"] == REPORT
