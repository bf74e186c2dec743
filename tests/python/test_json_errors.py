"""One table of malformed JSON through every entry point that reads a JSON document.

Each reader adds its own prefix (none for plans, scan configurations and spec lists,
"Workflow parse error: " for workflows, "JSON parse error: " for OpenAPI documents) and
otherwise passes the reader's message and position on unchanged.
"""
import pytest

from tolvane import _core

# Texts that fail before any record could object to their shape: the failure lies in
# the syntax, inside a value that every reader skips or reads the same way.
SYNTAX_CASES = [
    (" ", "EOF while parsing a value at line 1 column 1"),
    ("{", "EOF while parsing an object at line 1 column 1"),
    ('{"x" 1}', "expected `:` at line 1 column 6"),
    ('{"x": [1 2]}', "expected `,` or `]` at line 1 column 10"),
    ('{"x": {"y": 1,}}', "trailing comma at line 1 column 15"),
    ('{"x": tru}', "expected ident at line 1 column 10"),
    ('{"x": 01}', "invalid number at line 1 column 8"),
    ('{"x": "a\\qb"}', "invalid escape at line 1 column 10"),
    ('{"x": "\\ud800"}', "unexpected end of hex escape at line 1 column 14"),
    ('{"x": "a\tb"}', "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 9"),
    ('{\n  "x": [\n    {"y": }\n  ]\n}', "expected value at line 3 column 11"),
    ("\ufeff{}", "expected value at line 1 column 1"),
]


def _plan_markdown(text):
    return _core.render_report_markdown(text)


def _plan_trust(text):
    return _core.trust_report_render(text)


def _scan_config(text):
    return _core.ast_locate_callsites("/nonexistent-tolvane-root", text)


def _workflow_validate(text):
    return _core.workflow_validate(text)


def _workflow_order(text):
    return _core.workflow_execution_order(text)


def _openapi_old(text):
    return _core.schema_diff(text, "{}")


def _openapi_new(text):
    return _core.schema_diff('{"openapi": "3.0.0", "paths": {}}', text)


def _plan_config(text):
    return _core.fixweave_plan("{", "{", "/nonexistent-tolvane-root", text)


def _plan_old(text):
    return _core.fixweave_plan(text, "{", "/nonexistent-tolvane-root", "")


def _plan_new(text):
    return _core.fixweave_plan("{}", text, "/nonexistent-tolvane-root", "")


TYPED_ENTRY_POINTS = [
    (_plan_markdown, ""),
    (_plan_trust, ""),
    (_scan_config, ""),
    (_plan_config, ""),
    (_workflow_validate, "Workflow parse error: "),
    (_workflow_order, "Workflow parse error: "),
]
DOCUMENT_ENTRY_POINTS = [
    (_openapi_old, "JSON parse error: "),
    (_openapi_new, "JSON parse error: "),
    (_plan_old, "JSON parse error: "),
    (_plan_new, "JSON parse error: "),
]
ENTRY_POINTS = TYPED_ENTRY_POINTS + DOCUMENT_ENTRY_POINTS


def _raises(entry, text):
    with pytest.raises(ValueError) as caught:
        entry(text)
    return str(caught.value)


@pytest.mark.parametrize("entry, prefix", ENTRY_POINTS, ids=lambda e: getattr(e, "__name__", ""))
@pytest.mark.parametrize("text, message", SYNTAX_CASES)
def test_syntax_failure_reaches_python_with_its_position(entry, prefix, text, message):
    assert _raises(entry, text) == prefix + message


# A record skips the value of a key it does not know without the nesting limit (but
# still checks its form); a whole document read as a tree keeps the limit everywhere.
# A million levels show that neither reader descends by recursion.
DEPTHS = [200, 1_000_000]


@pytest.mark.parametrize("depth", DEPTHS)
@pytest.mark.parametrize("entry, prefix", TYPED_ENTRY_POINTS, ids=lambda e: getattr(e, "__name__", ""))
def test_records_skip_deep_values_of_unknown_keys(entry, prefix, depth):
    deep = '{"x": ' + "[" * depth
    assert _raises(entry, deep) == prefix + "EOF while parsing a list at line 1 column %d" % (depth + 6)


@pytest.mark.parametrize("depth", DEPTHS)
@pytest.mark.parametrize("entry, prefix", DOCUMENT_ENTRY_POINTS, ids=lambda e: getattr(e, "__name__", ""))
def test_documents_limit_nesting_everywhere(entry, prefix, depth):
    deep = '{"x": ' + "[" * depth
    assert _raises(entry, deep) == prefix + "recursion limit exceeded at line 1 column 133"



# A verification-spec list is an array at the top, so an object there is refused for
# its type before its syntax is looked at; the same failures one level down reach
# Python unchanged (the language, unsupported here, is judged only after reading).
SPEC_LIST_CASES = [
    (" ", "EOF while parsing a value at line 1 column 1"),
    ("[", "EOF while parsing a list at line 1 column 1"),
    ('[{"x" 1}]', "expected `:` at line 1 column 7"),
    ('[{"x": [1 2]}]', "expected `,` or `]` at line 1 column 11"),
    ('[{"x": {"y": 1,}}]', "trailing comma at line 1 column 16"),
    ('[{"x": tru}]', "expected ident at line 1 column 11"),
    ('[{"x": "a\\qb"}]', "invalid escape at line 1 column 11"),
    ('[\n  {"x": [\n    {"y": }\n  ]}\n]', "expected value at line 3 column 11"),
    ("\ufeff[]", "expected value at line 1 column 1"),
    ("[],", "trailing characters at line 1 column 3"),
    ('{"x" 1}', "invalid type: map, expected a sequence at line 1 column 0"),
    ('[{"x": ' + "[" * 200, "EOF while parsing a list at line 1 column 207"),
]


@pytest.mark.parametrize("text, message", SPEC_LIST_CASES)
def test_spec_list_failure_reaches_python_with_its_position(text, message):
    with pytest.raises(ValueError) as caught:
        _core.synthesize_contracts("Api", "1", "2", text, "vitest")
    assert str(caught.value) == message
