"""Times render_report_markdown and trust_report_render on a generated plan of tens of
megabytes against json.loads on the same text.

Run by hand: PYTHONPATH=build/<name>/pkg python3 bench/bench_reports.py [endpoints]
The plan is pretty-printed as fixweave_plan writes it, with every list filled: call
sites with realistic source lines, rejected and unresolved call sites of every reason,
patch targets and verification specs. Each renderer reads the whole plan and renders
it; the target is a ratio (renderer / json.loads) of 1.0 or below.
"""

import json
import random
import sys

from timing import best_and_median, json_loads_floor
from tolvane import _core

REASONS = ["ImportReference", "TypeReference", "DynamicMethodChain", "CustomWrapper", "MissingSpecMapping"]
METHODS = ["get", "post", "put", "patch", "delete"]


def callsite(rng: random.Random, i: int) -> dict:
    resource = rng.choice(["charges", "customers", "invoices", "refunds", "payment_intents"])
    return {
        "file_path": f"src/services/{resource}/handler_{i % 97}.ts",
        "line_number": rng.randint(1, 4000),
        "line_content": f"    const result = await stripe.{resource}.retrieve(id, {{ expand: ['data.{i}'] }});",
        "matched_pattern": f"{resource}.retrieve",
    }


def unresolved(rng: random.Random, i: int) -> dict:
    reason = rng.choice(REASONS)
    return {
        "reason": reason,
        "file_path": f"src/lib/client_{i % 53}.py",
        "line_number": rng.randint(1, 900),
        "source_text": f"from payments import client as c{i}",
        "provider": "Payments API",
        "inferred_operation": None,
        "confidence_evidence": "Call site is an import; no operation can be tied to it",
        "why_autofix_disabled": f"Auto-fix disabled: {reason} cannot be proven statically",
    }


def generate(endpoints: int, seed: int = 11) -> str:
    rng = random.Random(seed)
    impacted, targets, specs = [], [], []
    for i in range(endpoints):
        method = rng.choice(METHODS)
        path = f"/v1/resource_{i}/{{id}}/items"
        affected = [callsite(rng, i * 8 + k) for k in range(rng.randint(0, 6))]
        unaffected = [callsite(rng, i * 8 + k) for k in range(rng.randint(0, 3))]
        pending = [unresolved(rng, i * 8 + k) for k in range(rng.randint(0, 4))]
        changes = [f"Response field 'data.items[].field_{k}' removed" for k in range(rng.randint(1, 4))]
        impacted.append({
            "path": path, "method": method, "change_summary": changes, "severity": "Breaking",
            "affected_callsites": affected, "confirmed_count": len(affected),
            "false_positive_count": len(unaffected), "unresolvable_count": len(pending),
            "total_sdk_references": len(affected) + len(unaffected) + len(pending),
            "unresolved_callsites": pending, "provably_unaffected_callsites": unaffected,
        })
        if affected:
            files = {}
            for c in affected:
                files.setdefault(c["file_path"], set()).add(c["line_number"])
            for file_path, lines in files.items():
                targets.append({"file_path": file_path, "line_numbers": sorted(lines),
                                "reason": f"{method.upper()} {path}", "upstream_change": "; ".join(changes)})
            specs.append({"endpoint": path, "method": method,
                          "fields_to_verify": [f"data.items[].field_{k}" for k in range(len(changes))]})
    plan = {
        "status": "ActionRequired", "api_name": "Payments API", "old_version": "2023-10-16",
        "new_version": "2024-06-20", "breaking_changes": endpoints,
        "total_affected_files": len({t["file_path"] for t in targets}),
        "total_affected_callsites": sum(e["confirmed_count"] for e in impacted),
        "impacted_endpoints": impacted, "patch_targets": targets, "verification_specs": specs,
    }
    return json.dumps(plan, indent=2)



def main() -> None:
    endpoints = int(sys.argv[1]) if len(sys.argv) > 1 else 10_000
    text = generate(endpoints)
    print(f"plan: {endpoints} endpoints, {len(text) / 1e6:.1f} MB of JSON")
    loads = json_loads_floor(text)
    for fn in (_core.render_report_markdown, _core.trust_report_render):
        report = fn(text)
        spent = best_and_median(5, lambda: fn(text))[0]
        print(f"{fn.__name__:<22} {spent * 1e3:8.1f} ms  ({len(report) / 1e6:.1f} MB out)  "
              f"ratio {spent / loads:.2f} (target 1.00 or below)")


if __name__ == "__main__":
    main()
