"""fixweave_plan end to end: the Clean short cut, the listing rule, verdicts, patch targets, totals, failures."""

import json
import time

import pytest

import tolvane._core as core
from _locator_support import config, write_tree

IMPORT_EVIDENCE = "Import statement only; cannot determine executed HTTP operation without callsite tracing."
TYPE_EVIDENCE = "Type reference or interface declaration; does not execute an HTTP operation at runtime."
WRAPPER_EVIDENCE = "Custom wrapper function or generic transport layer obscures underlying HTTP endpoint."


def refusal(reason):
    return f"Uncertainty threshold exceeded ({reason}). Automated modification prohibited by safety policy."


def doc(paths, version="1", title="Pay"):
    return json.dumps({"info": {"title": title, "version": version}, "paths": paths})


def body(properties):
    return {"200": {"content": {"application/json": {"schema": {"properties": properties}}}}}


def param(name, type_, required=True):
    return {"name": name, "in": "query", "required": required, "schema": {"type": type_}}


def plan_of(old, new, root, config_json=""):
    """The parsed plan; also checks that the text is the pretty form."""
    text = core.fixweave_plan(old, new, str(root), config_json)
    plan = json.loads(text)
    assert text == json.dumps(plan, indent=2, ensure_ascii=False)
    return plan


def site(path, line, content, pattern):
    return {"file_path": path, "line_number": line, "line_content": content, "matched_pattern": pattern}


def unresolved(reason, path, line, source, evidence, provider="Pay"):
    return {"reason": reason, "file_path": path, "line_number": line, "source_text": source,
            "provider": provider, "inferred_operation": None, "confidence_evidence": evidence,
            "why_autofix_disabled": refusal(reason)}


CHARGES_OLD = {"post": {"parameters": [param("amount", "integer")],
                        "responses": body({"id": {"type": "string"}, "source": {"type": "string"}})}}
CHARGES_NEW = {"post": {"parameters": [param("amount", "string")], "responses": body({"id": {"type": "string"}})}}
OLD = doc({"/v1/charges": CHARGES_OLD, "/v1/customers/{customer}": {"get": {}}})
NEW = doc({"/v1/charges": CHARGES_NEW}, version="2")

APP = (
    "import Stripe from 'stripe';\n"
    "const stripe = new Stripe(key);\n"
    "  await stripe.charges.create({ amount: 1 });\t\n"
    "stripe.customers.retrieve('cus_1');\n"
    "fetch('https://api.stripe.com/v1/customers/cus_1');\n"
    "stripe.request('x');\n"
)
APP_CONFIG = config(sdk_names=["stripe"], api_base_urls=["https://api.stripe.com/v1/customers/cus_1"],
                    method_patterns=["charges.create", "customers.retrieve", "stripe.request"])


def test_whole_plan_text(tmp_path):
    write_tree(tmp_path, {"app.ts": APP})
    f = f"{tmp_path}/app.ts"
    charge = site(f, 3, "  await stripe.charges.create({ amount: 1 });\t", "charges.create")
    # customers.retrieve is no key of the new document; the table row's path is /v1/customers.
    retrieve = site(f, 4, "stripe.customers.retrieve('cus_1');", "customers.retrieve")
    url = site(f, 5, "fetch('https://api.stripe.com/v1/customers/cus_1');", "https://api.stripe.com/v1/customers/cus_1")
    unresolved_sites = [
        unresolved("ImportReference", f, 1, "import Stripe from 'stripe';", IMPORT_EVIDENCE),
        unresolved("TypeReference", f, 2, "const stripe = new Stripe(key);", TYPE_EVIDENCE),
        unresolved("CustomWrapper", f, 6, "stripe.request('x');", WRAPPER_EVIDENCE),
    ]
    counts = {"confirmed_count": 1, "false_positive_count": 2, "unresolvable_count": 3, "total_sdk_references": 6}
    charges_changes = ["Parameter 'amount' type changed from 'integer' to 'string'",
                       "Response field 'source' was removed"]
    expected = {
        "status": "ActionRequired", "api_name": "Pay", "old_version": "1", "new_version": "2",
        "breaking_changes": 2, "total_affected_files": 1, "total_affected_callsites": 2,
        "impacted_endpoints": [
            {"path": "/v1/charges", "method": "post", "change_summary": charges_changes, "severity": "Breaking",
             "affected_callsites": [charge], **counts, "unresolved_callsites": unresolved_sites,
             "provably_unaffected_callsites": [retrieve, url]},
            {"path": "/v1/customers/{customer}", "method": "get",
             "change_summary": ["GET /v1/customers/{customer} was removed"], "severity": "Breaking",
             "affected_callsites": [url], **counts, "unresolved_callsites": unresolved_sites,
             "provably_unaffected_callsites": [charge, retrieve]},
        ],
        "patch_targets": [
            {"file_path": f, "line_numbers": [3], "reason": "POST /v1/charges has breaking changes",
             "upstream_change": "; ".join(charges_changes)},
            {"file_path": f, "line_numbers": [5], "reason": "GET /v1/customers/{customer} has breaking changes",
             "upstream_change": "GET /v1/customers/{customer} was removed"},
        ],
        "verification_specs": [
            {"endpoint": "/v1/charges", "method": "post", "fields_to_verify": ["parameters.amount", "response.source"]},
        ],
    }
    assert core.fixweave_plan(OLD, NEW, str(tmp_path), APP_CONFIG) == json.dumps(expected, indent=2)


def clean(version="1", new_version="1", title="Pay"):
    return {"status": "Clean", "api_name": title, "old_version": version, "new_version": new_version,
            "breaking_changes": 0, "total_affected_files": 0, "total_affected_callsites": 0,
            "impacted_endpoints": [], "patch_targets": [], "verification_specs": []}


@pytest.mark.parametrize("old, new", [
    (OLD, OLD),
    # Info changes only: an added endpoint and an added optional parameter.
    (doc({"/a": {"get": {}}}), doc({"/a": {"get": {"parameters": [param("q", "string", False)]}}, "/b": {"post": {}}})),
])
def test_clean_short_cut_never_touches_the_tree(tmp_path, old, new):
    # A configuration that would find everything, and a root that does not exist.
    everything = config(sdk_names=[""], api_base_urls=[""], method_patterns=[""])
    assert plan_of(old, new, tmp_path / "missing", everything) == clean()
    title_change = doc(json.loads(new)["paths"], version="9", title="Renamed")
    assert plan_of(old, title_change, tmp_path / "missing", "") == clean(new_version="9", title="Renamed")


@pytest.mark.parametrize("root", ["missing", "file.ts", ""])
def test_breaking_change_without_call_sites_lists_the_endpoint(tmp_path, root):
    (tmp_path / "file.ts").write_text(APP)
    plan = plan_of(OLD, NEW, tmp_path / root if root else "", APP_CONFIG)
    assert plan["status"] == "NoImpact" and plan["breaking_changes"] == 2
    assert [(e["method"], e["path"]) for e in plan["impacted_endpoints"]] == [
        ("post", "/v1/charges"), ("get", "/v1/customers/{customer}")]
    for e in plan["impacted_endpoints"]:
        assert (e["affected_callsites"], e["unresolved_callsites"], e["provably_unaffected_callsites"]) == ([], [], [])
        assert [e[k] for k in ("confirmed_count", "false_positive_count", "unresolvable_count",
                               "total_sdk_references")] == [0, 0, 0, 0]
    assert plan["patch_targets"] == [] and plan["verification_specs"] == []
    assert (plan["total_affected_files"], plan["total_affected_callsites"]) == (0, 0)


def test_default_configuration_finds_nothing(tmp_path):
    write_tree(tmp_path, {"app.ts": APP})
    for config_json in ("", "{}"):
        plan = plan_of(OLD, NEW, tmp_path, config_json)
        assert plan["status"] == "NoImpact" and len(plan["impacted_endpoints"]) == 2
        assert all(e["total_sdk_references"] == 0 for e in plan["impacted_endpoints"])


WARN_OLD = doc({"/v1/balance": {"get": {"responses": body({"amount": {"type": "integer"}, "pending": {}})}},
                "/v1/refunds": {"post": {"responses": body({"id": {}})}}})
WARN_NEW = doc({"/v1/balance": {"get": {"responses": body({"amount": {"type": "integer"}})}},
                "/v1/refunds": {"post": {"responses": body({"id": {}, "note": {}})}}}, version="2")


def test_listing_rule_drops_warning_and_info_endpoints_without_a_confirmed_call_site(tmp_path):
    write_tree(tmp_path, {"a.ts": "import stripe\nstripe.refunds.create(x)\n"})
    plan = plan_of(WARN_OLD, WARN_NEW, tmp_path, config(["stripe"], [], ["refunds.create"]))
    # The Info endpoint POST /v1/refunds is classified too and listed for its confirmed call.
    assert [(e["method"], e["path"], e["severity"]) for e in plan["impacted_endpoints"]] == [
        ("post", "/v1/refunds", "Info")]
    assert plan["status"] == "ActionRequired" and plan["breaking_changes"] == 0
    assert plan["patch_targets"][0]["reason"] == "POST /v1/refunds has breaking changes"
    assert plan["verification_specs"] == []  # an added field is nothing to verify

    plan = plan_of(WARN_OLD, WARN_NEW, tmp_path, config(["stripe"], [], []))
    assert plan["status"] == "NoImpact" and plan["impacted_endpoints"] == [] and plan["breaking_changes"] == 0


def test_warning_endpoint_with_a_confirmed_call_site(tmp_path):
    write_tree(tmp_path, {"a.ts": "stripe.balance.list()\n"})
    plan = plan_of(WARN_OLD, WARN_NEW, tmp_path, config([], [], ["balance.list"]))
    (e,) = plan["impacted_endpoints"]
    assert (e["path"], e["severity"], e["confirmed_count"]) == ("/v1/balance", "Warning", 1)
    assert plan["patch_targets"] == [{"file_path": f"{tmp_path}/a.ts", "line_numbers": [1],
                                      "reason": "GET /v1/balance has breaking changes",
                                      "upstream_change": "Response field 'pending' was removed"}]
    assert plan["verification_specs"] == [{"endpoint": "/v1/balance", "method": "get",
                                           "fields_to_verify": ["response.pending"]}]


REMOVED_OLD = doc({"/v1/charges": {"post": {}}, "/v1/charges/{charge}": {"get": {}}})
REMOVED_NEW = doc({}, version="2")


def test_canonical_route_confirms_a_removed_operation(tmp_path):
    write_tree(tmp_path, {"a.ts": "stripe.charges.create({ amount })\n"})
    plan = plan_of(REMOVED_OLD, REMOVED_NEW, tmp_path, config([], [], ["stripe.charges.create"]))
    charges, charge = plan["impacted_endpoints"]
    assert (charges["confirmed_count"], charge["false_positive_count"]) == (1, 1)
    assert plan["patch_targets"] == [{"file_path": f"{tmp_path}/a.ts", "line_numbers": [1],
                                      "reason": "POST /v1/charges has breaking changes",
                                      "upstream_change": "POST /v1/charges was removed"}]
    assert plan["verification_specs"] == []  # a removed endpoint is none of the four kinds


def test_patch_targets_follow_first_occurrence_with_lines_ascending_once(tmp_path):
    call = "x = stripe.charges.create(a); stripe.charges.create(b)\n"
    write_tree(tmp_path, {f"d{i}/f.ts": "\n" * i + call + "other()\n" + call for i in range(6)})
    # Two patterns that both occur on each call line: two call sites, one line number.
    plan = plan_of(REMOVED_OLD, REMOVED_NEW, tmp_path,
                   config([], [], ["charges.create", "stripe.charges.create"]))
    charges = plan["impacted_endpoints"][0]
    assert charges["confirmed_count"] == 24
    first_seen = list(dict.fromkeys(s["file_path"] for s in charges["affected_callsites"]))
    targets = plan["patch_targets"]
    assert [t["file_path"] for t in targets] == first_seen and len(targets) == 6
    for t in targets:
        i = int(t["file_path"].split("/d")[-1].split("/")[0])
        assert t["line_numbers"] == [i + 1, i + 3]
    again = [plan_of(REMOVED_OLD, REMOVED_NEW, tmp_path, config([], [], ["charges.create", "stripe.charges.create"]))
             for _ in range(3)]
    assert all(p == plan for p in again)


def test_totals_count_call_sites_per_endpoint_and_files_once(tmp_path):
    old = doc({"/v1/a": {"get": {}}, "/v1/b": {"get": {}}})
    write_tree(tmp_path, {"x.ts": "fetch('https://h.example/v1/a/v1/b')\nimport stripe\n",
                          "y.py": "fetch('https://h.example/v1/a/v1/b')\n"})
    plan = plan_of(old, doc({}, version="2"), tmp_path,
                   config(["stripe"], ["https://h.example/v1/a/v1/b"], []))
    assert plan["total_affected_callsites"] == 4 and plan["total_affected_files"] == 2
    for e in plan["impacted_endpoints"]:
        assert e["confirmed_count"] + e["false_positive_count"] + e["unresolvable_count"] == e["total_sdk_references"] == 3
        assert [u["why_autofix_disabled"] for u in e["unresolved_callsites"]] == [refusal("ImportReference")]


@pytest.mark.parametrize("config_json, message", [
    (" {}", "missing field `sdk_names` at line 1 column 3"),
    ("{ }", "missing field `sdk_names` at line 1 column 3"),
    ("[[], []]", "invalid length 2, expected struct ScanConfig with 4 elements at line 1 column 8"),
])
def test_broken_configuration_is_reported_before_the_documents(tmp_path, config_json, message):
    with pytest.raises(ValueError) as error:
        core.fixweave_plan("not json", "not json", str(tmp_path), config_json)
    assert str(error.value) == message


def test_broken_documents_give_the_readers_message(tmp_path):
    def message(old, new):
        with pytest.raises(ValueError) as error:
            core.fixweave_plan(old, new, str(tmp_path), "")
        return str(error.value)

    def diff_message(old, new):
        with pytest.raises(ValueError) as error:
            core.schema_diff(old, new)
        return str(error.value)

    for old, new in [("{", OLD), (OLD, "[1,]"), ("", "{"), ("[" * 100000, OLD)]:
        assert message(old, new) == diff_message(old, new)
        assert message(old, new).startswith("JSON parse error: ")
    assert message("{", "}") != message("}", "{")


def test_megabyte_lines_and_paths_of_thousands_of_segments(tmp_path):
    long_path = "".join(f"/s{i}" for i in range(5000))
    old = doc({long_path: {"get": {}}, long_path + "/{id}": {"post": {}}})
    url = "https://h" + long_path + "/7"
    line = " " * 1_000_000 + f"fetch('{url}'); stripe.s0.create(x)" + "y" * 2_000_000
    write_tree(tmp_path, {"big.ts": line + "\n" + line + "\n"})
    start = time.perf_counter()
    plan = plan_of(old, doc({long_path: {"get": {}}}, version="2"), tmp_path,
                   config([], [url], ["stripe.s0.create"]))
    assert time.perf_counter() - start < 10
    (e,) = plan["impacted_endpoints"]
    assert e["path"] == long_path + "/{id}"
    assert [s["line_number"] for s in e["affected_callsites"]] == [1, 2]
    assert e["affected_callsites"][0]["line_content"] == line
    assert [u["reason"] for u in e["unresolved_callsites"]] == ["MissingSpecMapping"] * 2
    assert e["unresolved_callsites"][0]["source_text"] == line.lstrip()
    assert plan["patch_targets"][0]["line_numbers"] == [1, 2]


def test_unresolved_records_trim_their_source_text(tmp_path):
    write_tree(tmp_path, {"a.py": "\u3000 import stripe \t\r\n"})
    plan = plan_of(REMOVED_OLD, REMOVED_NEW, tmp_path, config(["stripe"], [], []))
    for e in plan["impacted_endpoints"]:
        assert [u["source_text"] for u in e["unresolved_callsites"]] == ["import stripe"]


def test_plan_feeds_the_renderers(tmp_path):
    write_tree(tmp_path, {"app.ts": APP})
    text = core.fixweave_plan(OLD, NEW, str(tmp_path), APP_CONFIG)
    assert "/v1/charges" in core.render_report_markdown(text)
    assert "/v1/customers/{customer}" in core.trust_report_render(text)


def test_arguments_by_keyword(tmp_path):
    assert json.loads(core.fixweave_plan(old_json=OLD, new_json=OLD, repo_root="", config_json="")) == clean()
    with pytest.raises(TypeError):
        core.fixweave_plan(OLD, OLD, "")
