"""render_report_markdown and trust_report_render: whole reports from plan JSON, and the
reader's messages passed through unchanged."""

import json

import pytest

import _shared_tables as shared_tables
import tolvane._core as core

RENDERERS = [core.render_report_markdown, core.trust_report_render]


def site(file_path, line_number, line_content="", matched_pattern=""):
    return {"file_path": file_path, "line_number": line_number,
            "line_content": line_content, "matched_pattern": matched_pattern}


def unresolved(reason, line_number=1):
    return {"reason": reason, "file_path": "src/x.ts", "line_number": line_number,
            "source_text": "x", "provider": "Payments API", "inferred_operation": None,
            "confidence_evidence": "e", "why_autofix_disabled": "w"}


def endpoint(method, path, confirmed=0, false_positives=0, unresolvable=0, references=0, **fields):
    e = {"path": path, "method": method, "change_summary": [], "severity": "Breaking",
         "affected_callsites": [], "confirmed_count": confirmed,
         "false_positive_count": false_positives, "unresolvable_count": unresolvable,
         "total_sdk_references": references}
    e.update(fields)
    return e


def plan(status, **fields):
    p = {"status": status, "api_name": "Payments API", "old_version": "1.0.0",
         "new_version": "2.0.0", "breaking_changes": 0, "total_affected_files": 0,
         "total_affected_callsites": 0, "impacted_endpoints": [], "patch_targets": [],
         "verification_specs": []}
    p.update(fields)
    return json.dumps(p)


# A plan as fixweave_plan would give it: one confirmed call site, one rejected, two unresolved.
ACTION_PLAN = plan(
    "ActionRequired", breaking_changes=2, total_affected_files=1, total_affected_callsites=1,
    impacted_endpoints=[
        endpoint("post", "/v1/charges", 1, 1, 2, 4, severity="Breaking",
                 change_summary=["Parameter 'currency' became required",
                                 "Response field 'amount' type changed from integer to string"],
                 affected_callsites=[site("src/billing.ts", 14,
                                          "  const charge = await stripe.charges.create({ amount });\r\n",
                                          "charges.create")],
                 provably_unaffected_callsites=[site("src/refund.ts", 8, "stripe.refunds.create()",
                                                     "refunds.create")],
                 unresolved_callsites=[unresolved("ImportReference"),
                                       unresolved({"TypeReference": None})]),
        endpoint("get", "/v1/balance", severity={"Warning": None},
                 change_summary=["Response status 404 removed"]),
    ],
    patch_targets=[{"file_path": "src/billing.ts", "line_numbers": [14],
                    "reason": "POST /v1/charges", "upstream_change": "not shown"}],
    verification_specs=[{"endpoint": "/v1/charges", "method": "post",
                         "fields_to_verify": ["currency", "amount"]}],
)

# Shared with the native report tests: plans and their whole reports.
def _shared_reports(name):
    return [pytest.param(json.dumps(c["plan"]), c["report"], id=c["name"]) for c in shared_tables.load(name)["cases"]]


MARKDOWN_CASES = _shared_reports("markdown_reports.json")


@pytest.mark.parametrize("plan_json, expected", MARKDOWN_CASES)
def test_markdown_report(plan_json, expected):
    assert core.render_report_markdown(plan_json) == expected


TRUST_CASES = _shared_reports("trust_reports.json")


@pytest.mark.parametrize("plan_json, expected", TRUST_CASES)
def test_trust_report(plan_json, expected):
    assert core.trust_report_render(plan_json) == expected


# The array form of the plan, enumerations as one-key objects and white space around
# the document read like the object form.
@pytest.mark.parametrize("render", RENDERERS)
def test_other_json_forms_render_alike(render):
    p = json.loads(ACTION_PLAN)
    p["status"] = {"ActionRequired": None}
    as_array = json.dumps([p[k] for k in p], indent=4)
    assert render(" \n\t" + as_array + "\r\n ") == render(ACTION_PLAN)
    assert render(plan_json=ACTION_PLAN) == render(ACTION_PLAN)


# Shared with the native plan-reader tests: texts the reader refuses, with its message.
MALFORMED = [(c["text"], c["message"]) for c in shared_tables.load("malformed_plans.json")["cases"]]


@pytest.mark.parametrize("render", RENDERERS)
@pytest.mark.parametrize("plan_json, message", MALFORMED)
def test_malformed_plan_gives_the_readers_message(render, plan_json, message):
    with pytest.raises(ValueError) as err:
        render(plan_json)
    assert str(err.value) == message
