"""Selecting and reading the scan configuration of ast_locate_callsites."""

import pytest

import tolvane._core as core
from _locator_support import locate, write_tree


@pytest.fixture
def tree(tmp_path):
    write_tree(tmp_path, {"a.ts": "import Stripe from 'stripe'\n", "b.py": "x = 1\n", "c.md": "stripe\n",
                          "d.rs": "fn main() {}\n"})
    return tmp_path


@pytest.mark.parametrize("text", ["", "{}"])
def test_empty_and_bare_braces_select_the_default(tree, text):
    assert locate(tree, text) == {"callsites": [], "files_scanned": 3, "files_with_hits": 0}


def test_default_extensions_apply_when_the_key_is_absent(tree):
    result = locate(tree, '{"sdk_names": ["stripe"], "api_base_urls": [], "method_patterns": []}')
    assert result["files_scanned"] == 3
    assert [c["file_path"] for c in result["callsites"]] == [str(tree / "a.ts")]


def test_array_form_with_three_lists_uses_the_default_extensions(tree):
    result = locate(tree, '[["stripe"], [], []]')
    assert (result["files_scanned"], result["files_with_hits"]) == (3, 1)


@pytest.mark.parametrize("text, scanned", [
    ('{"sdk_names": [], "api_base_urls": [], "method_patterns": [], "extensions": ["md"]}', 1),
    ('{"extensions": [], "sdk_names": [], "api_base_urls": [], "method_patterns": []}', 0),
    ('[[], [], [], ["ts", "py"]]', 2),
    ('{"sdk_names": [], "api_base_urls": [], "method_patterns": [], "other": {"deep": [[[1]]]}}', 3),
])
def test_extensions_and_unknown_keys(tree, text, scanned):
    assert locate(tree, text)["files_scanned"] == scanned


FAILURES = [
    ("{ }", "missing field `sdk_names` at line 1 column 3"),
    (" {}", "missing field `sdk_names` at line 1 column 3"),
    ("{}\n", "missing field `sdk_names` at line 1 column 2"),
    ('{"sdk_names": []}', "missing field `api_base_urls` at line 1 column 17"),
    ('{"sdk_names": [], "api_base_urls": [], "method_patterns": [], "extensions": null}',
     "invalid type: null, expected a sequence at line 1 column 80"),
    ('[[], []]', "invalid length 2, expected struct ScanConfig with 4 elements at line 1 column 8"),
    ('[]', "invalid length 0, expected struct ScanConfig with 4 elements at line 1 column 2"),
    ('[[], [], [], [], []]', "trailing characters at line 1 column 18"),
    ('{"sdk_names": [], "sdk_names": []}', "duplicate field `sdk_names` at line 1 column 29"),
    ('"x"', 'invalid type: string "x", expected struct ScanConfig at line 1 column 3'),
    ("5", "invalid type: integer `5`, expected struct ScanConfig at line 1 column 1"),
    ('{"sdk_names": [1]}', "invalid type: integer `1`, expected a string at line 1 column 16"),
    ('{"sdk_names": "stripe"}', 'invalid type: string "stripe", expected a sequence at line 1 column 22'),
    ('[[], [], []] x', "trailing characters at line 1 column 14"),
    ("{", "EOF while parsing an object at line 1 column 1"),
]


@pytest.mark.parametrize("text, message", FAILURES)
def test_reading_failures_carry_the_reader_message(tree, text, message):
    with pytest.raises(ValueError) as caught:
        core.ast_locate_callsites(str(tree), text)
    assert str(caught.value) == message


def test_configuration_is_read_before_the_root_is_looked_at(tmp_path):
    with pytest.raises(ValueError, match="^missing field `sdk_names` at line 1 column 3$"):
        core.ast_locate_callsites(str(tmp_path / "missing"), "{ }")


def test_keywords_bind_both_arguments(tree):
    text = core.ast_locate_callsites(config_json="", root_dir=str(tree))
    assert '"files_scanned": 3' in text
