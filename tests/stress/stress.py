#!/usr/bin/env python3
"""Long-use checks of the fourteen module functions (run by hand, not part of CI).

Leak mode calls each function COUNT times, cycling through valid inputs, argument
errors and document errors, and reports how far resident memory grew after a warm-up.
Thread mode runs eight threads calling every function on varied inputs for SECONDS
and compares each outcome with the outcome of the same call made serially first.

    PYTHONPATH=build/dev/pkg python3 tests/stress/stress.py [--count N] [--seconds S]
        [--mode leaks|threads|both] [--only NAME ...]

On macOS a successful sandbox_apply would confine this process, so there only the calls
that sandbox_apply refuses are made. Under AddressSanitizer set
ASAN_OPTIONS=quarantine_size_mb=0 for the leak figures: freed memory held in quarantine
otherwise shows as growth. Any InternalFailure fails the run.
"""

import argparse
import gc
import json
import os
import random
import sys
import tempfile
import threading
import time

import tolvane._core as core

ON_MACOS = sys.platform == "darwin"
LIMIT_BYTES = 1 << 20
INTERNAL_FAILURES = []  # broken invariants seen in any mode: always a fault


def resident_bytes():
    """Current resident set size."""
    try:
        with open("/proc/self/statm") as statm:
            return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")
    except OSError:
        import resource  # macOS: only the peak is available, in bytes there
        return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss


# ---------------------------------------------------------------- inputs

def openapi(version, get_params, fields, extra_paths=()):
    props = {name: {"type": kind} for name, kind in fields}
    paths = {
        "/v1/charges": {
            "get": {
                "parameters": [{"name": n, "in": "query", "required": r, "schema": {"type": t}}
                               for n, r, t in get_params],
                "responses": {"200": {"content": {"application/json": {"schema": {
                    "type": "object", "properties": props}}}}},
            },
            "post": {"responses": {"201": {"description": "made"}}},
        },
        "/v1/customers/{id}": {"delete": {"responses": {"204": {}}}},
    }
    for path in extra_paths:
        paths[path] = {"get": {"responses": {"200": {}}}}
    return json.dumps({"openapi": "3.0.0", "info": {"title": "Payments", "version": version}, "paths": paths})


OLD_SPEC = openapi("1.0", [("limit", False, "integer")], [("id", "string"), ("amount", "integer")],
                   ["/v1/refunds"])
NEW_SPEC = openapi("2.0", [("limit", True, "string"), ("cursor", False, "string")],
                   [("id", "string"), ("amount", "number"), ("currency", "string")])
BIG_SPEC = openapi("3.0", [("p%d" % i, i % 2 == 0, "string") for i in range(40)],
                   [("f%d" % i, "string") for i in range(200)], ["/v1/x%d" % i for i in range(100)])

SCAN_CONFIG = json.dumps({
    "sdk_names": ["stripe", "openai"],
    "api_base_urls": ["api.stripe.com"],
    "method_patterns": ["charges.create", "charges.list", "chat.completions.create"],
})
SCAN_CONFIG_ARRAY = json.dumps([["stripe"], [], ["customers.del"], ["ts", "py"]])

SPECS = json.dumps([
    {"endpoint": "/v1/charges", "method": "get",
     "fields_to_verify": ["parameters.limit", "response.amount", "currency"]},
    ["/v1/customers/{id}", "delete", ["response.deleted"]],
])

PLAN = {
    "status": "ActionRequired", "api_name": "stripe", "old_version": "1.0", "new_version": "2.0",
    "breaking_changes": 2, "total_affected_files": 1, "total_affected_callsites": 1,
    "impacted_endpoints": [{
        "path": "/v1/charges", "method": "get",
        "change_summary": ["Parameter 'limit' is now required", "Field 'amount' changed type"],
        "severity": "Breaking",
        "affected_callsites": [{"file_path": "src/pay.ts", "line_number": 3,
                                "line_content": "client.charges.list({limit: 3})",
                                "matched_pattern": "charges.list"}],
        "confirmed_count": 1, "false_positive_count": 0, "unresolvable_count": 1,
        "total_sdk_references": 2,
        "unresolved_callsites": [{"reason": "CustomWrapper", "file_path": "src/wrap.ts", "line_number": 9,
                                  "source_text": "api.call(x)", "provider": "stripe",
                                  "inferred_operation": None, "confidence_evidence": "wrapper",
                                  "why_autofix_disabled": "indirect"}],
        "provably_unaffected_callsites": [],
    }],
    "patch_targets": [{"file_path": "src/pay.ts", "line_numbers": [3], "reason": "breaking",
                       "upstream_change": "limit required"}],
    "verification_specs": json.loads(SPECS)[:1],
}
PLAN_JSON = json.dumps(PLAN)
CLEAN_PLAN = json.dumps(dict(PLAN, status="Clean", impacted_endpoints=[], patch_targets=[],
                             verification_specs=[], breaking_changes=0))

WORKFLOW = json.dumps({
    "name": "drift", "description": "watch and patch",
    "trigger": {"kind": "SchemaDrift", "api_name": "stripe", "schedule_cron": ""},
    "steps": [
        {"name": "watch", "kind": "UpstreamWatch"},
        {"name": "plan", "kind": {"PlanGeneration": None}, "depends_on": ["watch"]},
        {"name": "patch", "kind": "Patch", "depends_on": ["plan"]},
        {"name": "test", "kind": {"Command": {"cmd": "npm test"}}, "depends_on": ["patch", "plan"],
         "timeout_s": 600},
        {"name": "verify", "kind": "Verify", "depends_on": ["test"]},
    ],
})
WORKFLOW_PROBLEMS = json.dumps(["w", "", ["Manual"], [["x", "Test"], ["x", "Test"], ["y", "Verify", "", ["q", "y"]]]])
WORKFLOW_CYCLE = json.dumps({"name": "c", "trigger": {"kind": "Manual"},
                             "steps": [{"name": "a", "kind": "Test", "depends_on": ["b"]},
                                       {"name": "b", "kind": "Test", "depends_on": ["a"]}]})
WORKFLOW_BIG = json.dumps({"name": "big", "trigger": {"kind": "Manual"},
                           "steps": [{"name": "s%04d" % i, "kind": "Test",
                                      "depends_on": ["s%04d" % j for j in range(max(0, i - 3), i)]}
                                     for i in range(300)]})

TS_SOURCE = """import { Client } from './client';
import Stripe from 'stripe';

export async function charges() {
  const res = await fetch('/v1/charges');
  const data = await res.json();
  return fetch('/v1/charges').then(r => r.json());
}
"""

FILES = {
    "src/pay.ts": "import Stripe from 'stripe';\nconst client = new Stripe(key);\n"
                  "client.charges.list({limit: 3});\nclient.customers.del('c');\n"
                  "fetch('https://api.stripe.com/v1/charges');\n",
    "src/wrap.js": "const s = require('stripe');\nmodule.exports = (x) => s.charges.create(x);\n",
    "app/chat.py": "import openai as oa\nfrom openai import OpenAI\n\noa.chat.completions.create(model='x')\n",
    "lib/main.rs": "// nothing here\nfn main() {}\n",
    "node_modules/stripe/index.js": "module.exports = require('stripe');\n",
    "package.json": json.dumps({"dependencies": {"stripe": "^12.0.0", "openai": "~4.20.0"},
                                "devDependencies": {"@anthropic-ai/sdk": "0.9.1"}}),
    "package-lock.json": json.dumps({"packages": {"node_modules/stripe": {"version": "12.1.0"}},
                                     "dependencies": {"openai": {"version": "4.20.1"}}}),
}
YARN_FILES = {
    "package.json": json.dumps({"dependencies": {"openai": "^4.0.0", "twilio": "4.1.0"}}),
    "yarn.lock": '"openai@^4.0.0", "openai@^4.1.0":\n  version "4.20.0"\n\ntwilio@4.1.0:\n  version: 4.1.0\n',
    "index.ts": "import OpenAI from 'openai';\nconst ai = new OpenAI();\nai.chat.completions.create({});\n",
}
PNPM_FILES = {
    "package.json": json.dumps({"dependencies": {"openai": "^4.0.0"}}),
    "pnpm-lock.yaml": "packages:\n  /openai@4.20.0(zod@3.0.0):\n    resolution: x\n",
}
CARGO_FILES = {
    "Cargo.toml": '[dependencies]\nasync-openai = "0.18"\nserde = "1"\n',
    "Cargo.lock": '[[package]]\nname = "async-openai"\nversion = "0.18.3"\n',
    "src/main.rs": "use async_openai::Client;\nfn main() { let c = Client::new(); }\n",
}


def make_tree(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
    return root


# ---------------------------------------------------------------- cases

class Cases:
    """Per function, a list of (args, kwargs) pairs covering the three kinds of call."""

    def __init__(self, top):
        repo = make_tree(os.path.join(top, "npm"), FILES)
        yarn = make_tree(os.path.join(top, "yarn"), YARN_FILES)
        pnpm = make_tree(os.path.join(top, "pnpm"), PNPM_FILES)
        cargo = make_tree(os.path.join(top, "cargo"), CARGO_FILES)
        empty = make_tree(os.path.join(top, "empty"), {})
        missing = os.path.join(top, "no", "such", "tree")
        not_json = "{\"openapi\": "
        self.table = {
            "sandbox_apply": [
                (("a\0b", True), {}),
                ((".",), {}),                      # missing argument
                ((".", "yes"), {}),                # not a bool
                ((), {"worktree_path": ".", "block_network": True, "x": 1}),
            ] + ([] if ON_MACOS else [((repo, True), {}), ((top, False), {})]),
            "sandbox_check_supported": [((), {}), ((1,), {})],
            "schema_diff": [
                ((OLD_SPEC, NEW_SPEC), {}), ((NEW_SPEC, OLD_SPEC), {}), ((OLD_SPEC, BIG_SPEC), {}),
                (("{}", "[]"), {}), ((not_json, NEW_SPEC), {}), ((OLD_SPEC, ""), {}),
                ((OLD_SPEC,), {}), ((OLD_SPEC, 3), {}), ((), {"old_json": "{}", "new_json": "{}"}),
            ],
            "ast_locate_callsites": [
                ((repo, SCAN_CONFIG), {}), ((repo, SCAN_CONFIG_ARRAY), {}), ((repo, ""), {}),
                ((missing, SCAN_CONFIG), {}), ((repo, "{\"sdk_names\": 1}"), {}), ((repo,), {}),
                ((repo, SCAN_CONFIG, 1), {}),
            ],
            "fixweave_plan": [
                ((OLD_SPEC, NEW_SPEC, repo, SCAN_CONFIG), {}), ((OLD_SPEC, OLD_SPEC, repo, ""), {}),
                ((OLD_SPEC, BIG_SPEC, yarn, "{}"), {}), ((not_json, NEW_SPEC, repo, ""), {}),
                ((OLD_SPEC, NEW_SPEC, repo, "[1]"), {}), ((OLD_SPEC, NEW_SPEC, repo), {}),
                ((), {"old_json": OLD_SPEC, "new_json": NEW_SPEC, "repo_root": missing, "config_json": ""}),
            ],
            "synthesize_contracts": [
                (("stripe", "1.0", "2.0", SPECS, "typescript"), {}), (("stripe", "1.0", "2.0", SPECS, "PY"), {}),
                (("s", "", "", "[]", "js"), {}), (("stripe", "1.0", "2.0", SPECS, "ruby"), {}),
                (("stripe", "1.0", "2.0", "[{}]", "python"), {}), (("stripe", "1.0", "2.0", SPECS), {}),
                (("stripe", "1.0", "2.0", SPECS, None), {}),
            ],
            "render_report_markdown": [
                ((PLAN_JSON,), {}), ((CLEAN_PLAN,), {}), (("{\"status\": \"Bad\"}",), {}), (("",), {}),
                ((), {}), ((), {"plan": PLAN_JSON}),
            ],
            "workflow_validate": [
                ((WORKFLOW,), {}), ((WORKFLOW_PROBLEMS,), {}), ((WORKFLOW_BIG,), {}),
                (("{\"name\": 1}",), {}), ((b"{}",), {}), ((WORKFLOW, WORKFLOW), {}),
            ],
            "workflow_execution_order": [
                ((WORKFLOW,), {}), ((WORKFLOW_CYCLE,), {}), ((WORKFLOW_BIG,), {}), ((WORKFLOW_PROBLEMS,), {}),
                (("[",), {}), ((), {"workflow": WORKFLOW}),
            ],
            "inventory_scan": [
                ((repo,), {}), ((yarn,), {}), ((empty,), {}), ((missing,), {}), ((), {}), ((repo, repo), {}),
            ],
            "trust_report_render": [
                ((PLAN_JSON,), {}), ((CLEAN_PLAN,), {}), (("[]",), {}), ((1,), {}),
            ],
            "dependency_graph_build": [
                ((repo,), {}), ((yarn,), {}), ((pnpm,), {}), ((cargo,), {}), ((empty,), {}),
                ((missing,), {}), ((1,), {}), ((), {"root": repo}),
            ],
            "dependency_graph_audit": [
                ((repo,), {}), ((yarn,), {}), ((cargo,), {}), ((empty,), {}), ((missing,), {}),
                ((repo, 2), {}),
            ],
            "ast_polyglot_rewrite": [
                ((TS_SOURCE, ".ts", "/v1/charges", "ChargeSchema", "./schemas"), {}),
                ((TS_SOURCE, "", "'\"/v1/charges\"'", "Charge$1", "./s"), {}),
                (("const x = 1;\n", ".js", "", "S", "./s"), {}),
                ((TS_SOURCE * 50, ".ts", "/v1", "S", "./s"), {}),
                ((TS_SOURCE, ".ts", "/v1/charges", "S"), {}),
                ((TS_SOURCE, 1, "/v1/charges", "S", "./s"), {}),
            ],
        }
        self.cwd_default = {"dependency_graph_build", "dependency_graph_audit"}


def outcome_of(function, args, kwargs):
    """The result, or the type and text of what was raised, in a comparable form."""
    try:
        result = function(*args, **kwargs)
    except (KeyboardInterrupt, SystemExit):
        raise
    except BaseException as error:  # InternalFailure derives from BaseException
        if not isinstance(error, Exception):
            INTERNAL_FAILURES.append((function.__name__, type(error).__name__, str(error)))
        return ("raised", type(error).__name__, str(error))
    if isinstance(result, str) and result[:1] in "{[":
        try:
            return ("json", normalised(json.loads(result)))
        except ValueError:
            pass
    if isinstance(result, dict):
        return ("dict", sorted(result.items()))
    return ("value", result)


def normalised(document):
    """Plan patch targets come in no fixed order within an endpoint."""
    if isinstance(document, dict) and isinstance(document.get("patch_targets"), list):
        document = dict(document)
        document["patch_targets"] = sorted(document["patch_targets"], key=lambda t: json.dumps(t, sort_keys=True))
    return document


def kinds(outcomes):
    counts = {}
    for outcome in outcomes:
        key = outcome[1] if outcome[0] == "raised" else "result"
        counts[key] = counts.get(key, 0) + 1
    return counts


# ---------------------------------------------------------------- modes

def leak_mode(cases, names, count):
    warmup = max(1, min(count // 10, 10_000))
    failed = []
    print("%-26s %8s %10s %10s %10s  %s" % ("function", "calls", "rss before", "growth", "per call", "outcomes"))
    for name in names:
        function = getattr(core, name)
        table = cases.table[name]
        for i in range(warmup):
            args, kwargs = table[i % len(table)]
            outcome_of(function, args, kwargs)
        gc.collect()
        before = resident_bytes()
        started = time.perf_counter()
        for i in range(count):
            args, kwargs = table[i % len(table)]
            outcome_of(function, args, kwargs)
        elapsed = time.perf_counter() - started
        gc.collect()
        growth = resident_bytes() - before
        summary = kinds(outcome_of(function, a, k) for a, k in table)
        print("%-26s %8d %9.1fM %9.1fK %9.2fB  %s  (%.1fs)" % (
            name, count, before / 2**20, growth / 1024, growth / count, summary, elapsed), flush=True)
        if growth > LIMIT_BYTES:
            failed.append(name)
    return failed


def thread_mode(cases, names, seconds, thread_count=8):
    calls = [(name, args, kwargs) for name in names for args, kwargs in cases.table[name]]
    expected = [outcome_of(getattr(core, name), args, kwargs) for name, args, kwargs in calls]
    mismatches = []
    done = [0] * thread_count
    deadline = time.monotonic() + seconds

    def worker(index):
        rng = random.Random(index)
        while time.monotonic() < deadline:
            i = rng.randrange(len(calls))
            name, args, kwargs = calls[i]
            got = outcome_of(getattr(core, name), args, kwargs)
            if got != expected[i]:
                mismatches.append((name, args, kwargs, expected[i], got))
            done[index] += 1

    threads = [threading.Thread(target=worker, args=(i,)) for i in range(thread_count)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    print("threads: %d threads, %d calls in %.0fs over %d distinct calls, %d mismatches" % (
        thread_count, sum(done), seconds, len(calls), len(mismatches)))
    for name, args, kwargs, want, got in mismatches[:10]:
        print("  MISMATCH %s%r %r\n    serial:   %.300r\n    threaded: %.300r" % (name, args, kwargs, want, got))
    return not mismatches


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--count", type=int, default=100_000, help="calls per function in leak mode")
    parser.add_argument("--seconds", type=float, default=30.0, help="duration of thread mode")
    parser.add_argument("--mode", choices=["leaks", "threads", "both"], default="both")
    parser.add_argument("--only", nargs="*", help="function names to run (default: all fourteen)")
    options = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="tolvane-stress-") as top:
        cases = Cases(top)
        names = options.only or list(core.__all__)
        unknown = set(names) - set(cases.table)
        if unknown:
            parser.error("no cases for %s" % ", ".join(sorted(unknown)))
        ok = True
        if options.mode in ("leaks", "both"):
            failed = leak_mode(cases, names, options.count)
            if failed:
                print("growth beyond 1 MiB: %s" % ", ".join(failed))
                ok = False
        if options.mode in ("threads", "both"):
            ok = thread_mode(cases, names, options.seconds) and ok
        if INTERNAL_FAILURES:
            print("internal failures: %d, first: %r" % (len(INTERNAL_FAILURES), INTERNAL_FAILURES[0]))
            ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
