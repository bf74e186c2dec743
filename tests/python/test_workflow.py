"""Workflow documents through workflow_validate and workflow_execution_order."""

import json

import pytest

import _shared_tables as shared_tables
import tolvane._core as core

BOTH = [core.workflow_validate, core.workflow_execution_order]
CIRCULAR = "Circular dependency detected in workflow"


def doc(*steps, **extra):
    """A workflow document from (name, depends_on) pairs; other step fields left out."""
    body = {"name": "wf", "trigger": {"kind": "Manual"},
            "steps": [{"name": n, "kind": "Patch", "depends_on": d} for n, d in steps]}
    body.update(extra)
    return json.dumps(body, ensure_ascii=False)


# Shared with the native tests: steps as [name, depends_on], with their execution order
# (or "circular": true) and their validation messages.
TABLE = shared_tables.load("workflow_steps.json")


@pytest.mark.parametrize("case", TABLE["orders"], ids=[c["name"] for c in TABLE["orders"]])
def test_execution_order(case):
    if case.get("circular"):
        with pytest.raises(ValueError) as err:
            core.workflow_execution_order(doc(*case["steps"]))
        assert str(err.value) == CIRCULAR
    else:
        assert core.workflow_execution_order(doc(*case["steps"])) == case["order"]


@pytest.mark.parametrize("case", TABLE["validations"], ids=[c["name"] for c in TABLE["validations"]])
def test_validate(case):
    assert core.workflow_validate(doc(*case["steps"])) == case["messages"]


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
