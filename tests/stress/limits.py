#!/usr/bin/env python3
"""Hostile sizes against the module functions (run by hand, not part of CI).

Each case runs in its own interpreter so that a crash, a hang or runaway memory shows
as that case's outcome: a million levels of nesting in each JSON argument (bare, as the
value of a key a record does not know, and unterminated), texts of 100 MB and lines of
10 MB. Prints per case the outcome, the time and the peak resident memory.

    PYTHONPATH=build/dev/pkg python3 tests/stress/limits.py [--only SUBSTRING] [--timeout S]
"""

import argparse
import json
import os
import resource
import subprocess
import sys
import tempfile
import time

DEPTH = 1_000_000
MB = 1 << 20

DEEP_ARRAY = "[" * DEPTH + "]" * DEPTH
DEEP_OBJECT = '{"a":' * DEPTH + "1" + "}" * DEPTH
UNTERMINATED = "[" * DEPTH


def deep_under_unknown_key(record):
    """A valid record whose extra member holds a million levels the reader must skip."""
    text = json.dumps(record)
    return text[:-1] + ', "zz_unknown": ' + DEEP_ARRAY + "}"


SCAN = {"sdk_names": ["stripe"], "api_base_urls": [], "method_patterns": ["charges.create"]}
SPECS = [{"endpoint": "/v1/a", "method": "get", "fields_to_verify": ["x"]}]
PLAN = {"status": "Clean", "api_name": "a", "old_version": "1", "new_version": "2", "breaking_changes": 0,
        "total_affected_files": 0, "total_affected_callsites": 0, "impacted_endpoints": [],
        "patch_targets": [], "verification_specs": []}
WORKFLOW = {"name": "w", "trigger": {"kind": "Manual"}, "steps": [{"name": "a", "kind": "Test"}]}
OPENAPI = {"info": {"title": "t", "version": "1"}, "paths": {"/a": {"get": {"responses": {"200": {}}}}}}


def nesting_cases():
    """(name, function, args builder) for every JSON argument of the functions."""
    forms = {"deep array": DEEP_ARRAY, "deep object": DEEP_OBJECT, "unterminated": UNTERMINATED}
    cases = []
    for label, deep in forms.items():
        cases += [
            ("schema_diff old / " + label, "schema_diff", lambda d=deep: (d, "{}")),
            ("schema_diff new / " + label, "schema_diff", lambda d=deep: ("{}", d)),
            ("ast_locate_callsites config / " + label, "ast_locate_callsites", lambda d=deep: (repo('small'), d)),
            ("fixweave_plan old / " + label, "fixweave_plan", lambda d=deep: (d, "{}", repo('small'), "")),
            ("fixweave_plan config / " + label, "fixweave_plan",
             lambda d=deep: (json.dumps(OPENAPI), "{}", repo('small'), d)),
            ("synthesize_contracts specs / " + label, "synthesize_contracts", lambda d=deep: ("a", "1", "2", d, "py")),
            ("render_report_markdown / " + label, "render_report_markdown", lambda d=deep: (d,)),
            ("trust_report_render / " + label, "trust_report_render", lambda d=deep: (d,)),
            ("workflow_validate / " + label, "workflow_validate", lambda d=deep: (d,)),
            ("workflow_execution_order / " + label, "workflow_execution_order", lambda d=deep: (d,)),
        ]
    cases += [
        ("ast_locate_callsites config / skipped deep member", "ast_locate_callsites",
         lambda: (repo('small'), deep_under_unknown_key(SCAN))),
        ("synthesize_contracts specs / skipped deep member", "synthesize_contracts",
         lambda: ("a", "1", "2", "[" + deep_under_unknown_key(SPECS[0]) + "]", "ts")),
        ("render_report_markdown / skipped deep member", "render_report_markdown",
         lambda: (deep_under_unknown_key(PLAN),)),
        ("trust_report_render / skipped deep member", "trust_report_render", lambda: (deep_under_unknown_key(PLAN),)),
        ("workflow_validate / skipped deep member", "workflow_validate", lambda: (deep_under_unknown_key(WORKFLOW),)),
        ("workflow_execution_order / skipped deep member", "workflow_execution_order",
         lambda: (deep_under_unknown_key(WORKFLOW),)),
        ("schema_diff / deep member of a document", "schema_diff",
         lambda: (deep_under_unknown_key(OPENAPI), "{}")),
    ]
    return cases


def big_text(n=100 * MB, unit="x"):
    return unit * (n // len(unit))


def size_cases():
    big = big_text()
    return [
        ("schema_diff / 100 MB title", "schema_diff",
         lambda: (json.dumps({"info": {"title": big}}), json.dumps(OPENAPI))),
        ("schema_diff / 100 MB of white space", "schema_diff", lambda: (" " * (100 * MB) + "{}", "{}")),
        ("schema_diff / 100 MB of paths", "schema_diff", lambda: (many_paths(100 * MB), json.dumps(OPENAPI))),
        ("ast_locate_callsites / 100 MB file, 10 MB lines", "ast_locate_callsites",
         lambda: (repo('big'), json.dumps(SCAN))),
        ("ast_locate_callsites / 100 MB config", "ast_locate_callsites",
         lambda: (repo('small'), json.dumps({"sdk_names": [], "api_base_urls": [], "method_patterns": [big]}))),
        ("ast_locate_callsites / 10 MB line of rejected alias hits", "ast_locate_callsites",
         lambda: (repo("aliases1"), json.dumps(dict(SCAN, method_patterns=[])))),
        ("ast_locate_callsites / same, twelve aliases", "ast_locate_callsites",
         lambda: (repo("aliases12"), json.dumps(dict(SCAN, method_patterns=[])))),
        ("inventory_scan / 100 MB file, 10 MB lines", "inventory_scan", lambda: (repo('big'),)),
        ("synthesize_contracts / 100 MB field", "synthesize_contracts",
         lambda: ("a", "1", "2", json.dumps([{"endpoint": "/a", "method": "get", "fields_to_verify": [big]}]), "py")),
        ("synthesize_contracts / 100 MB api_name", "synthesize_contracts", lambda: (big, "1", "2", "[]", "ts")),
        ("render_report_markdown / 100 MB api_name", "render_report_markdown",
         lambda: (json.dumps(dict(PLAN, api_name=big)),)),
        ("trust_report_render / 100 MB api_name", "trust_report_render",
         lambda: (json.dumps(dict(PLAN, api_name=big)),)),
        ("workflow_validate / 100 MB step name", "workflow_validate",
         lambda: (json.dumps(dict(WORKFLOW, steps=[{"name": big, "kind": "Test", "depends_on": [big]}])),)),
        ("workflow_execution_order / 100 MB of names", "workflow_execution_order",
         lambda: (json.dumps(dict(WORKFLOW, steps=[{"name": "s%07d" % i + "x" * 80, "kind": "Test"}
                                                   for i in range(1_000_000)])),)),
        ("sandbox_check_supported / none", "sandbox_check_supported", lambda: ()),
        ("fixweave_plan / 100 MB documents over 10 MB lines", "fixweave_plan",
         lambda: (many_paths(50 * MB), many_paths(50 * MB).replace('"string"', '"integer"'), repo('big'), "")),
        ("ast_polyglot_rewrite / 100 MB source", "ast_polyglot_rewrite",
         lambda: (REWRITE_SOURCE * (100 * MB // len(REWRITE_SOURCE)), ".ts", "/v1/a", "S", "./s")),
        ("ast_polyglot_rewrite / 10 MB line", "ast_polyglot_rewrite",
         lambda: ("const r = await res.json(); " * (10 * MB // 28), ".ts", "", "S", "./s")),
        ("dependency_graph_build / manifests of 100 MB, 10 MB lines", "dependency_graph_build", lambda: (repo('manifests'),)),
        ("dependency_graph_audit / manifests of 100 MB, 10 MB lines", "dependency_graph_audit", lambda: (repo('manifests'),)),
        ("dependency_graph_build / deep package.json and lock", "dependency_graph_build", lambda: (repo('deep'),)),
        ("dependency_graph_audit / deep package.json and lock", "dependency_graph_audit", lambda: (repo('deep'),)),
    ] + ([] if sys.platform == "darwin" else [
        # Elsewhere the profile is built and then refused; on macOS it would confine.
        ("sandbox_apply / 100 MB worktree path", "sandbox_apply", lambda: ("/" + big, True)),
    ])


REWRITE_SOURCE = ("import { a } from './a';\n"
                  "const data = await fetch('/v1/a').then(r => r.json());\n"
                  "const res = await fetch('/v1/a');\nconst body = await res.json();\nreturn body;\n")


def many_paths(size):
    paths = {}
    i = 0
    body = {"get": {"parameters": [{"name": "q", "in": "query", "schema": {"type": "string"}}],
                    "responses": {"200": {"content": {"application/json": {"schema": {
                        "type": "object", "properties": {"id": {"type": "string"}}}}}}}}}
    step = len(json.dumps(body)) + 16
    while i * step < size:
        paths["/p%08d" % i] = body
        i += 1
    return json.dumps({"info": {"title": "t", "version": "1"}, "paths": paths})


TOP = None
BUILT = {}


def write(root, name, text):
    with open(os.path.join(root, name), "w") as out:
        out.write(text)


def repo(name):
    """The tree a case scans, made on first use under the case's own directory."""
    if name in BUILT:
        return BUILT[name]
    root = os.path.join(TOP, name)
    os.makedirs(root)
    if name == "small":
        write(root, "a.ts", "import Stripe from 'stripe';\nclient.charges.create()\n")
    elif name == "big":
        # Ten lines of 10 MB, each holding the method pattern once near its end (so every
        # record stores a 10 MB line), with package.json naming the SDK.
        line = "x" * (10 * MB - 40) + " client.charges.create() api.stripe.com\n"
        write(root, "big.ts", line * 10)
        write(root, "package.json", json.dumps({"dependencies": {"stripe": "^12.0.0"}}))
    elif name == "manifests":
        # Every manifest and lock file of about 100 MB, the line-scanned ones in lines of
        # 10 MB, naming the SDK packages last.
        count = 100 * MB // 24
        with open(os.path.join(root, "package.json"), "w") as out:
            out.write('{"dependencies": {')
            for i in range(count):
                out.write('"p%07d": "1.0.%d", ' % (i, i))
            out.write('"stripe": "^12.0.0", "openai": "4.0.0"}}')
        with open(os.path.join(root, "package-lock.json"), "w") as out:
            out.write('{"packages": {')
            for i in range(count // 2):
                out.write('"node_modules/p%07d": {"version": "1.0.%d"}, ' % (i, i))
            out.write('"node_modules/stripe": {"version": "12.1.0"}}}')
        ten = "#" + "x" * (10 * MB) + "\n"
        write(root, "pnpm-lock.yaml", ten * 9 + "  /stripe@12.1.0:\n")
        write(root, "yarn.lock", ten * 9 + "stripe@^12.0.0:\n  version \"12.1.0\"\n")
        write(root, "Cargo.toml", ten * 9 + 'async-openai = "0.18"\n')
        write(root, "Cargo.lock", ten * 9 + '[[package]]\nname = "async-openai"\nversion = "0.18.1"\n')
        write(root, "a.ts", "import Stripe from 'stripe';\n" + "x" * (10 * MB) + "\n")
    elif name.startswith("aliases"):
        # Aliases bound, then 10 MB lines where every alias is followed by "." but
        # preceded by a letter, so each hit is rejected and the search goes on.
        count = int(name[len("aliases"):])
        binds = "".join("const c%d = new Stripe(k)\n" % i for i in range(count))
        write(root, "a.ts", binds + ("xc0." * (10 * MB // 4) + "\n") * 3)
    elif name == "deep":
        write(root, "package.json", '{"dependencies": {"stripe": "^1.0.0"}, "x": ' + DEEP_ARRAY + "}")
        write(root, "package-lock.json", DEEP_OBJECT)
    BUILT[name] = root
    return root


def run_one(name, top):
    global TOP
    TOP = top
    import tolvane._core as core
    for case_name, function, build in nesting_cases() + size_cases():
        if case_name != name:
            continue
        args = build()
        rss_before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
        started = time.perf_counter()
        try:
            result = getattr(core, function)(*args)
            outcome = "result of %d characters" % len(result) if isinstance(result, str) else "result %.80r" % (result,)
        except Exception as error:
            outcome = "%s: %.100s" % (type(error).__name__, str(error))
        seconds = time.perf_counter() - started
        peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
        scale = 1 if sys.platform == "darwin" else 1024  # bytes there, KiB here
        print(json.dumps({"outcome": outcome, "seconds": seconds,
                          "inputs_mb": rss_before * scale / MB, "peak_mb": peak * scale / MB}))
        return 0
    return 2


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", default="", help="run the cases whose name holds this text")
    parser.add_argument("--timeout", type=float, default=300.0)
    parser.add_argument("--case", help=argparse.SUPPRESS)
    parser.add_argument("--top", help=argparse.SUPPRESS)
    options = parser.parse_args()
    if options.case:
        return run_one(options.case, options.top)
    names = [name for name, _, _ in nesting_cases() + size_cases() if options.only in name]
    bad = 0
    print("case, time of the call, peak resident memory of its interpreter, outcome")
    for name in names:
        with tempfile.TemporaryDirectory(prefix="tolvane-limits-") as top:
            started = time.perf_counter()
            try:
                child = subprocess.run([sys.executable, __file__, "--case", name, "--top", top],
                                       capture_output=True, text=True, timeout=options.timeout)
            except subprocess.TimeoutExpired:
                print("%-58s HANG (over %.0fs)" % (name, options.timeout), flush=True)
                bad += 1
                continue
            if child.returncode != 0:
                print("%-58s CRASH rc=%d %s" % (name, child.returncode, child.stderr.strip()[-300:]), flush=True)
                bad += 1
                continue
            report = json.loads(child.stdout.strip().splitlines()[-1])
            print("%-52s %7.2fs, peak %6.0f MB (%5.0f MB with the inputs built)  %s" % (
                name, report["seconds"], report["peak_mb"], report["inputs_mb"], report["outcome"]), flush=True)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
