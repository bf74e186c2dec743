"""Runs the native core on the bundled examples: the whole road from two versions of an
OpenAPI document and a small application to a repair plan, its reports and its contract
tests, then the other functions on the same data."""

import json
import os
import pathlib
import sys

from tolvane import _core

HERE = pathlib.Path(__file__).resolve().parent

# One ScanConfig document configures both the call-site scan and the repair planner:
# the SDK the application imports, the API URLs it calls directly, and the SDK methods
# (and the team's own wrappers) to look for.
CONFIG = json.dumps({
    "sdk_names": ["stripe"],
    "api_base_urls": ["https://api.stripe.com/v1/refunds", "https://api.stripe.com/v1/payment_intents"],
    "method_patterns": [
        "charges.create",
        "refunds.create",
        "paymentIntents.create",
        "webhooks.constructEvent",
        "stripe[resource].create",
        "sendToPayments",
    ],
})


def section(title):
    print(f"\n=== {title}\n")


def show_diff(diff):
    print(f"{diff['old_spec']['title']} {diff['old_spec']['version']} -> {diff['new_spec']['version']}: "
          f"{diff['breaking_count']} breaking, {diff['warning_count']} warning, {diff['info_count']} info")
    for endpoint in diff["endpoint_changes"]:
        for change in endpoint["changes"]:
            print(f"  {change['severity']:8s} {endpoint['method'].upper():6s} {endpoint['path']}: {change['description']}")


def show_callsites(scan):
    print(f"{scan['files_scanned']} files read, {scan['files_with_hits']} with SDK references")
    for c in scan["callsites"]:
        print(f"  {c['file_path']}:{c['line_number']}  {c['kind']:13s} {c['matched_pattern']}")


def show_verdicts(plan):
    """One line per call site and changed endpoint: the point of the plan at a glance."""
    for e in plan["impacted_endpoints"]:
        print(f"{e['method'].upper()} {e['path']} ({e['severity']}): {e['confirmed_count']} break, "
              f"{e['false_positive_count']} provably unaffected, {e['unresolvable_count']} unresolved "
              f"of {e['total_sdk_references']} SDK references")
        for s in e["affected_callsites"]:
            print(f"  breaks      {s['file_path']}:{s['line_number']}  {s['line_content'].strip()}")
        for s in e["provably_unaffected_callsites"]:
            print(f"  unaffected  {s['file_path']}:{s['line_number']}  {s['matched_pattern']}")
        for u in e["unresolved_callsites"]:
            print(f"  unresolved  {u['file_path']}:{u['line_number']}  {u['reason']}")


def contract_tests(plan):
    return _core.synthesize_contracts(plan["api_name"], plan["old_version"], plan["new_version"],
                                      json.dumps(plan["verification_specs"]), "typescript")


def main():
    # Scanned from here with a relative root, so that every file path reads app/...
    os.chdir(HERE)
    old = pathlib.Path("openapi/payments-v1.json").read_text()
    new = pathlib.Path("openapi/payments-v2.json").read_text()
    app = "app"

    section("What changed upstream: schema_diff payments-v1 -> payments-v2")
    show_diff(json.loads(_core.schema_diff(old, new)))

    section("Where the application uses the SDK: ast_locate_callsites examples/app")
    show_callsites(json.loads(_core.ast_locate_callsites(app, CONFIG)))

    section("The repair plan: fixweave_plan")
    plan_json = _core.fixweave_plan(old, new, app, CONFIG)
    print(plan_json)
    plan = json.loads(plan_json)

    section("The plan's verdicts at a glance")
    show_verdicts(plan)

    section("Markdown report: render_report_markdown")
    print(_core.render_report_markdown(plan_json))

    section("Trust report: trust_report_render")
    print(_core.trust_report_render(plan_json))

    section("Contract tests for the plan's verification specs: synthesize_contracts")
    print(contract_tests(plan))

    section("SDK providers in use: inventory_scan examples/app")
    print(_core.inventory_scan(app))

    workflow = pathlib.Path("workflows/schema-drift.json").read_text()
    section("Maintenance workflow: workflow_validate and workflow_execution_order")
    print("errors:", _core.workflow_validate(workflow) or "none")
    print("order: ", " -> ".join(_core.workflow_execution_order(workflow)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
