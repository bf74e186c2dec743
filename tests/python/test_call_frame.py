"""Argument binding, conversions and failures of the call frame."""

import json
import os
import re
import subprocess
import sys
import textwrap

import pytest

import tolvane._core as core


class Text(str):
    def __str__(self):
        return "never used"


def fake_numpy_bool(name="bool_", **members):
    return type(name, (), {"__module__": "numpy", **members})


# (function, positional, keywords, exception type, text, note)
CASES = [
    ("schema_diff", ("{}",), {}, TypeError,
     "schema_diff() missing 1 required positional argument: 'new_json'", None),
    ("fixweave_plan", (), {}, TypeError,
     "fixweave_plan() missing 4 required positional arguments: 'old_json', 'new_json', 'repo_root', and 'config_json'", None),
    ("fixweave_plan", ("a",), {"repo_root": "r"}, TypeError,
     "fixweave_plan() missing 2 required positional arguments: 'new_json' and 'config_json'", None),
    ("synthesize_contracts", ("a", "b"), {}, TypeError,
     "synthesize_contracts() missing 3 required positional arguments: 'new_ver', 'specs_json', and 'lang'", None),
    ("synthesize_contracts", ("a",), {}, TypeError,
     "synthesize_contracts() missing 4 required positional arguments: 'old_ver', 'new_ver', 'specs_json', and 'lang'", None),
    ("inventory_scan", (".", "."), {}, TypeError,
     "inventory_scan() takes 1 positional arguments but 2 were given", None),
    ("dependency_graph_build", (".", "."), {}, TypeError,
     "dependency_graph_build() takes from 0 to 1 positional arguments but 2 were given", None),
    ("schema_diff", ("a", "b", "c"), {"extra": 1}, TypeError,
     "schema_diff() takes 2 positional arguments but 3 were given", None),
    ("schema_diff", ("a", "b"), {"old_json": "c"}, TypeError,
     "schema_diff() got multiple values for argument 'old_json'", None),
    ("schema_diff", ("a", "b"), {"extra": 1}, TypeError,
     "schema_diff() got an unexpected keyword argument 'extra'", None),
    ("schema_diff", ("a",), {"zzz": 1, "old_json": "c"}, TypeError,
     "schema_diff() got an unexpected keyword argument 'zzz'", None),
    ("schema_diff", ("a",), {"old_json": "c", "zzz": 1}, TypeError,
     "schema_diff() got multiple values for argument 'old_json'", None),
    ("schema_diff", (), {"extra": 1}, TypeError,
     "schema_diff() got an unexpected keyword argument 'extra'", None),
    ("schema_diff", (1, "x"), {}, TypeError,
     "'int' object is not an instance of 'str'", "while processing 'old_json'"),
    ("schema_diff", (b"{}", "x"), {}, TypeError,
     "'bytes' object is not an instance of 'str'", "while processing 'old_json'"),
    ("schema_diff", ("x", None), {}, TypeError,
     "'None' is not an instance of 'str'", "while processing 'new_json'"),
    ("schema_diff", (1, None), {}, TypeError,
     "'int' object is not an instance of 'str'", "while processing 'old_json'"),
    ("dependency_graph_build", (None,), {}, TypeError,
     "'None' is not an instance of 'str'", "while processing 'repo_root'"),
    ("dependency_graph_audit", (), {"repo_root": 3.5}, TypeError,
     "'float' object is not an instance of 'str'", "while processing 'repo_root'"),
    ("ast_polyglot_rewrite", ("s", 7, "e", "n", "p"), {}, TypeError,
     "'int' object is not an instance of 'str'", "while processing '_ext'"),
    ("sandbox_apply", (".", 1), {}, TypeError,
     "'int' object is not an instance of 'bool'", "while processing 'block_network'"),
    ("sandbox_apply", (".", None), {}, TypeError,
     "'None' is not an instance of 'bool'", "while processing 'block_network'"),
    ("sandbox_apply", (3, True), {}, TypeError,
     "'int' object is not an instance of 'str'", "while processing 'worktree_path'"),
    ("sandbox_apply", (".", fake_numpy_bool()()), {}, TypeError,
     "object of type '<class 'numpy.bool_'>' does not define a '__bool__' conversion",
     "while processing 'block_network'"),
    ("sandbox_apply", (".", fake_numpy_bool(__bool__=lambda self: 1)()), {}, TypeError,
     "'int' object is not an instance of 'bool'", "while processing 'block_network'"),
    ("sandbox_apply", (".", type("bool_", (), {"__bool__": lambda self: True})()), {}, TypeError,
     "'bool_' object is not an instance of 'bool'", "while processing 'block_network'"),
    ("schema_diff", ("\ud800", "x"), {}, UnicodeEncodeError,
     None, "while processing 'old_json'"),
    ("schema_diff", ("a", "b"), {"\udc80": 1}, UnicodeEncodeError, None, None),
]


@pytest.mark.parametrize("name, args, kwargs, error, text, note", CASES)
def test_binding_and_conversion_errors(name, args, kwargs, error, text, note):
    with pytest.raises(error) as caught:
        getattr(core, name)(*args, **kwargs)
    assert type(caught.value) is error
    if text is not None:
        assert str(caught.value) == text
    assert getattr(caught.value, "__notes__", []) == ([note] if note else [])


def test_an_exception_from_bool_conversion_passes_on_with_the_note():
    def broken(self):
        raise RuntimeError("no truth here")

    with pytest.raises(RuntimeError) as caught:
        core.sandbox_apply(".", fake_numpy_bool("bool", __bool__=broken)())
    assert str(caught.value) == "no truth here"
    assert caught.value.__notes__ == ["while processing 'block_network'"]


OLD_DOC = json.dumps({"info": {"title": "old document", "version": "1"}, "paths": {}})
NEW_DOC = json.dumps({"info": {"title": "new document", "version": "2"}, "paths": {}})


@pytest.mark.parametrize("call", [
    lambda: core.schema_diff(new_json=NEW_DOC, old_json=OLD_DOC),
    lambda: core.schema_diff(OLD_DOC, new_json=NEW_DOC),
    lambda: core.schema_diff(Text(OLD_DOC), Text(NEW_DOC)),
], ids=["keywords", "positional-then-keyword", "str-subclass"])
def test_each_argument_reaches_its_own_slot(call):
    # The diff names each document by its title: swapped slots would swap them, and a
    # str subclass is read by its content, not by its __str__.
    result = json.loads(call())
    assert (result["old_spec"]["title"], result["new_spec"]["title"]) == ("old document", "new document")


def test_keywords_of_a_two_text_function_reach_their_slots(tmp_path):
    (tmp_path / "app.ts").write_text("pay.charges.create()\n")
    config = json.dumps({"sdk_names": [], "api_base_urls": [], "method_patterns": ["charges.create"]})
    result = json.loads(core.ast_locate_callsites(config_json=config, root_dir=str(tmp_path)))
    assert [(c["file_path"], c["matched_pattern"]) for c in result["callsites"]] == [
        (str(tmp_path / "app.ts"), "charges.create")]


def _outcome(call):
    try:
        return ("result", call())
    except ValueError as error:
        return ("message", str(error))


@pytest.mark.parametrize("bound, positional", [
    # Where the sandbox can confine, a call that succeeds would confine the test run itself.
    pytest.param(
        lambda: core.sandbox_apply(worktree_path="/nonexistent", block_network=fake_numpy_bool(__bool__=lambda s: True)()),
        lambda: core.sandbox_apply("/nonexistent", True),
        marks=pytest.mark.skipif(sys.platform == "darwin", reason="would confine the test process")),
    (lambda: core.dependency_graph_build(), lambda: core.dependency_graph_build(".")),
    (lambda: core.dependency_graph_audit(repo_root="."), lambda: core.dependency_graph_audit(".")),
    (lambda: core.inventory_scan(repo_root="/nonexistent"), lambda: core.inventory_scan("/nonexistent")),
], ids=["numpy-bool", "default-root", "keyword-root", "keyword-only-argument"])
def test_keywords_defaults_and_numpy_bools_bind_as_their_plain_forms(bound, positional):
    # Whatever the body makes of the values, it gets the same ones both ways.
    assert _outcome(bound) == _outcome(positional)


def test_sandbox_check_supported_refuses_any_argument():
    with pytest.raises(TypeError) as caught:
        core.sandbox_check_supported(1)
    assert "takes no arguments" in str(caught.value)


def test_a_body_message_is_raised_unchanged():
    with pytest.raises(ValueError) as caught:
        core.synthesize_contracts("api", "1", "2", "[]", "cobol")
    assert type(caught.value) is ValueError
    assert caught.value.args == (str(caught.value),)
    assert getattr(caught.value, "__notes__", []) == []


@pytest.mark.skipif(os.environ.get("TOLVANE_SANITIZED") == "1",
                    reason="sanitizer runtimes reserve more address space than the limit allows")
def test_out_of_memory_aborts_with_the_allocation_line():
    script = textwrap.dedent("""
        import resource
        import tolvane._core as core
        text = '"' + "x" * (400 << 20) + '"'
        with open("/proc/self/status") as status:
            vm = next(int(l.split()[1]) for l in status if l.startswith("VmSize:")) * 1024
        # Room for the UTF-8 buffer of the argument, none for the document read from it.
        limit = vm + (600 << 20)
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
        core.schema_diff(text, "{}")
    """)
    result = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True)
    assert result.returncode < 0
    match = re.fullmatch(r"memory allocation of (\d+) bytes failed\n", result.stderr)
    assert match, result.stderr
    assert int(match.group(1)) >= 200 << 20
