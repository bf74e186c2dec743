"""The bundled demo runs the whole road on the examples: plan, reports, contract tests, in that order."""

import importlib.util
import json
import os
import subprocess
import sys
from pathlib import Path

import tolvane._core as core

EXAMPLES = Path(__file__).resolve().parents[2] / "examples"
SECTIONS = ["schema_diff", "ast_locate_callsites", "fixweave_plan", "at a glance", "render_report_markdown",
            "trust_report_render", "synthesize_contracts", "inventory_scan", "workflow_validate"]


def test_demo_prints_the_road_in_order():
    env = dict(os.environ, PYTHONPATH=os.pathsep.join(sys.path))
    out = subprocess.run([sys.executable, str(EXAMPLES / "demo.py")], cwd="/", env=env,
                         check=True, capture_output=True, text=True).stdout
    titles = [line for line in out.splitlines() if line.startswith("=== ")]
    assert len(titles) == len(SECTIONS)
    assert all(name in title for name, title in zip(SECTIONS, titles))


def test_example_plan_shows_every_kind_of_verdict():
    spec = importlib.util.spec_from_file_location("demo", EXAMPLES / "demo.py")
    demo = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(demo)
    old = (EXAMPLES / "openapi" / "payments-v1.json").read_text()
    new = (EXAMPLES / "openapi" / "payments-v2.json").read_text()
    plan = json.loads(core.fixweave_plan(old, new, str(EXAMPLES / "app"), demo.CONFIG))
    assert plan["status"] == "ActionRequired" and plan["breaking_changes"] > 0
    assert all(e["confirmed_count"] and e["false_positive_count"] for e in plan["impacted_endpoints"])
    reasons = {u["reason"] for e in plan["impacted_endpoints"] for u in e["unresolved_callsites"]}
    assert reasons == {"ImportReference", "TypeReference", "DynamicMethodChain", "CustomWrapper",
                       "MissingSpecMapping"}
    assert plan["verification_specs"]
