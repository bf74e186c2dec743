"""Runs the native core on the bundled examples and prints what it finds."""

import json
import pathlib
import sys

from tolvane import _core

HERE = pathlib.Path(__file__).resolve().parent


def section(title):
    print(f"\n=== {title}")


def attempt(title, call):
    section(title)
    try:
        result = call()
    except ValueError as error:
        print(f"(failed: {error})")
        return None
    print(result if isinstance(result, str) else json.dumps(result, indent=2))
    return result


def main():
    old = (HERE / "openapi" / "payments-v1.json").read_text()
    new = (HERE / "openapi" / "payments-v2.json").read_text()
    attempt("schema_diff payments-v1 -> payments-v2", lambda: _core.schema_diff(old, new))
    config = json.dumps({
        "sdk_names": ["stripe", "openai"],
        "api_base_urls": ["https://api.stripe.com", "https://api.openai.com"],
        "method_patterns": ["paymentIntents.create", "refunds.create", "chat.completions.create"],
    })
    attempt("ast_locate_callsites examples/app",
            lambda: _core.ast_locate_callsites(str(HERE / "app"), config))
    attempt("inventory_scan examples/app", lambda: _core.inventory_scan(str(HERE / "app")))
    workflow = (HERE / "workflows" / "schema-drift.json").read_text()
    attempt("workflow_validate", lambda: _core.workflow_validate(workflow))
    attempt("workflow_execution_order", lambda: _core.workflow_execution_order(workflow))
    plan = attempt("fixweave_plan payments-v1 -> payments-v2 over examples/app",
                   lambda: _core.fixweave_plan(old, new, str(HERE / "app"), config))
    if plan is not None:
        p = json.loads(plan)
        specs = json.dumps(p["verification_specs"])
        attempt("synthesize_contracts (vitest) for the plan's verification specs",
                lambda: _core.synthesize_contracts(p["api_name"], p["old_version"], p["new_version"], specs, "ts"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
