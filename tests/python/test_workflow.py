"""Workflow documents through workflow_validate and workflow_execution_order."""

import json

import pytest

import tolvane._core as core

BOTH = [core.workflow_validate, core.workflow_execution_order]
CIRCULAR = "Circular dependency detected in workflow"


def doc(*steps, **extra):
    """A workflow document from (name, depends_on) pairs; other step fields left out."""
    body = {"name": "wf", "trigger": {"kind": "Manual"},
            "steps": [{"name": n, "kind": "Patch", "depends_on": d} for n, d in steps]}
    body.update(extra)
    return json.dumps(body, ensure_ascii=False)


# (steps, execution order or CIRCULAR)
ORDER = [
    pytest.param([], [], id="no-steps"),
    pytest.param([("c", []), ("b", []), ("a", [])], ["a", "b", "c"], id="ready-list-decides"),
    pytest.param([("a", []), ("b", ["a"]), ("c", [])], ["a", "b", "c"], id="newly-ready-sorts-first"),
    pytest.param([("a", []), ("c", []), ("b", ["c"])], ["a", "c", "b"], id="waits-for-larger-name"),
    pytest.param([("z", []), ("a", ["z"])], ["z", "a"], id="dependency-first"),
    pytest.param([("a", []), ("aa", []), ("B", []), ("a9", []), ("a10", [])],
                 ["B", "a", "a10", "a9", "aa"], id="byte-order"),
    pytest.param([("é", []), ("z", []), ("", []), ("Ω", [])], ["", "z", "é", "Ω"], id="non-ascii-and-empty"),
    pytest.param([("b", ["a", "a"]), ("a", [])], ["a", "b"], id="repeated-entry"),
    pytest.param([("end", ["r", "l"]), ("r", ["top"]), ("l", ["top"]), ("top", [])],
                 ["top", "l", "r", "end"], id="diamond"),
    pytest.param([("a", ["b"]), ("b", ["a"])], CIRCULAR, id="two-step-cycle"),
    pytest.param([("free", []), ("x", ["z"]), ("y", ["x"]), ("z", ["y"])], CIRCULAR, id="three-step-cycle"),
    pytest.param([("a", ["a"])], CIRCULAR, id="self-dependency"),
    pytest.param([("a", []), ("b", ["ghost"])], CIRCULAR, id="missing-dependency"),
    pytest.param([("x", []), ("x", [])], CIRCULAR, id="duplicate-name"),
    pytest.param([("a", []), ("ab", ["a"]), ("ab", [])], CIRCULAR, id="duplicate-name-with-dependency"),
]


@pytest.mark.parametrize("steps, expected", ORDER)
def test_execution_order(steps, expected):
    if expected == CIRCULAR:
        with pytest.raises(ValueError) as err:
            core.workflow_execution_order(doc(*steps))
        assert str(err.value) == CIRCULAR
    else:
        assert core.workflow_execution_order(doc(*steps)) == expected


# (steps, validation messages)
VALIDATION = [
    pytest.param([], ["Workflow must have at least one step"], id="no-steps"),
    pytest.param([("a", []), ("b", ["a", "a"])], [], id="clean"),
    pytest.param([("a", ["b"]), ("b", ["a"])], [], id="cycle-not-reported"),
    pytest.param([("a", ["a"])], ["Step 'a' depends on itself"], id="self-dependency"),
    pytest.param([("a", []), ("b", ["ghost"])], ["Step 'b' depends on 'ghost' which does not exist"],
                 id="missing-dependency"),
    pytest.param([("x", []), ("x", [])], ["Duplicate step name: 'x'"], id="two-of-a-name"),
    pytest.param([("x", []), ("x", []), ("x", [])], ["Duplicate step name: 'x'"] * 2, id="three-of-a-name"),
    pytest.param([("x", []), ("x", []), ("y", ["q", "y"])],
                 ["Duplicate step name: 'x'", "Step 'y' depends on 'q' which does not exist",
                  "Step 'y' depends on itself"], id="message-order"),
    pytest.param([("ab", ["a", "A", "ab "])],
                 ["Step 'ab' depends on 'a' which does not exist", "Step 'ab' depends on 'A' which does not exist",
                  "Step 'ab' depends on 'ab ' which does not exist"], id="bytes-not-prefix-case-or-trim"),
    pytest.param([("é", ["é", "e"]), ("", [""])],
                 ["Step 'é' depends on itself", "Step 'é' depends on 'e' which does not exist",
                  "Step '' depends on itself"], id="non-ascii-and-empty"),
]


@pytest.mark.parametrize("steps, expected", VALIDATION)
def test_validate(steps, expected):
    assert core.workflow_validate(doc(*steps)) == expected


def test_validation_ignores_everything_but_names_and_dependencies():
    text = json.dumps({"name": "", "description": "d", "trigger": ["Scheduled", "", "not cron"],
                       "steps": [{"name": "a", "kind": {"Command": {"cmd": ""}}, "compartment": "",
                                  "timeout_s": 0}]})
    assert core.workflow_validate(text) == []
    assert core.workflow_execution_order(text) == ["a"]


def test_keyword_argument():
    text = doc(("b", []), ("a", []))
    assert core.workflow_execution_order(workflow_json=text) == ["a", "b"]
    assert core.workflow_validate(workflow_json=text) == []


def step_doc(kind='"Patch"', extra=""):
    return '{"name":"w","trigger":{"kind":"Manual"},"steps":[{"name":"a","kind":' + kind + extra + "}]}"


STEP_KINDS = "one of `UpstreamWatch`, `ImpactAnalysis`, `PlanGeneration`, `Patch`, `Test`, `Verify`, `Command`"

# (text, message after the prefix); the same table goes through both functions.
READ_FAILURES = [
    pytest.param("", "EOF while parsing a value at line 1 column 0", id="empty"),
    pytest.param("{\n  \"name\": \"w\",\n  x", "key must be a string at line 3 column 3", id="syntax-multiline"),
    pytest.param('{"name":"w","steps":[]}', "missing field `trigger` at line 1 column 23", id="missing-trigger"),
    pytest.param('{"Name":"w","trigger":["Manual"],"steps":[]}', "missing field `name` at line 1 column 44",
                 id="capital-key-unknown"),
    pytest.param('["w"]', "invalid length 2, expected struct WorkflowDef with 4 elements at line 1 column 5",
                 id="short-document-array"),
    pytest.param('{"name":"w","trigger":{"kind":"Manual"},"steps":[["a"]]}',
                 "invalid length 1, expected struct WorkflowStep with 5 elements at line 1 column 54",
                 id="step-of-name-alone"),
    pytest.param(step_doc(extra=',"timeout_s":-1'), "invalid value: integer `-1`, expected uint64_t at line 1 column 90",
                 id="negative-timeout"),
    pytest.param(step_doc(extra=',"timeout_s":1e3'),
                 "invalid type: floating point `1000.0`, expected uint64_t at line 1 column 91", id="exponent-timeout"),
    pytest.param(step_doc('"Command"'), "invalid type: unit variant, expected struct variant at line 1 column 77",
                 id="command-bare-name"),
    pytest.param(step_doc('{"Command":{}}'), "missing field `cmd` at line 1 column 81", id="command-empty-object"),
    pytest.param(step_doc('{"Command":[]}'),
                 "invalid length 0, expected struct variant StepKind::Command with 1 element at line 1 column 81",
                 id="command-empty-array"),
    pytest.param(step_doc('"patch"'), f"unknown variant `patch`, expected {STEP_KINDS} at line 1 column 75",
                 id="kind-lower-case"),
    pytest.param(step_doc('{"Patch":5}'), "invalid type: integer `5`, expected unit at line 1 column 78",
                 id="unit-kind-with-value"),
    pytest.param(step_doc(extra=',"depends_on":"b"'), 'invalid type: string "b", expected a sequence at line 1 column 92',
                 id="depends-on-text"),
    pytest.param('{"name":"w","description":null}', "invalid type: null, expected a string at line 1 column 30",
                 id="description-null"),
    pytest.param('{"name":"w","trigger":{"kind":"Manual"},"steps":[]} x', "trailing characters at line 1 column 53",
                 id="text-after-document"),
]


@pytest.mark.parametrize("function", BOTH, ids=lambda f: f.__name__)
@pytest.mark.parametrize("text, message", READ_FAILURES)
def test_read_failure_raises_with_prefix(function, text, message):
    with pytest.raises(ValueError) as err:
        function(text)
    assert str(err.value) == "Workflow parse error: " + message


# Each text reads as one step named a; the kind and the unknown keys must not matter.
ACCEPTED_STEPS = [
    pytest.param('["a","Patch"]', id="array-of-name-and-kind"),
    pytest.param('{"name":"a","kind":{"Patch":null}}', id="unit-kind-object"),
    pytest.param('{"name":"a","kind":{"Command":["make"]}}', id="command-array"),
    pytest.param('{"name":"a","kind":{"Command":{"cmd":"make","env":{}}}}', id="command-object"),
    pytest.param('{"retries":3,"retries":[1,{"x":null}],"name":"a","kind":"Test","timeout_s":18446744073709551615}',
                 id="unknown-repeated-keys-and-max-timeout"),
    pytest.param('{"name":"a","kind":"Verify","deep":' + "[" * 200_000 + "]" * 200_000 + "}", id="deep-unknown-value"),
]


@pytest.mark.parametrize("step", ACCEPTED_STEPS)
def test_accepted_step_forms(step):
    text = '{"name":"w","trigger":{"kind":"Manual"},"steps":[' + step + "]}"
    assert core.workflow_validate(text) == []
    assert core.workflow_execution_order(text) == ["a"]
