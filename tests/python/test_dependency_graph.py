"""dependency_graph_build and dependency_graph_audit: the graph's JSON and the audit report."""

import json
import os

import pytest

import tolvane._core as core
from _corpus import corpus_dir, require_corpus
from _locator_support import write_tree

CORPUS = corpus_dir("lockfiles")

KEYS = {
    "providers": ["id", "name", "base_urls", "sdk_packages", "method_patterns", "latest_version",
                  "deprecation_deadline", "migration_guide_url"],
    "versions": ["id", "provider_id", "version", "release_date", "deprecation_deadline", "is_deprecated"],
    "contracts": ["id", "provider_id", "version_id", "method_pattern", "http_method", "path", "required_params",
                  "is_breaking_change", "change_description"],
    "manifest_deps": ["id", "manifest_path", "package_name", "declared_version", "resolved_version",
                      "package_manager"],
    "wrappers": ["id", "file_path", "exported_symbol", "wraps_package"],
    "callsites": ["id", "file_path", "line_number", "column", "line_content", "matched_pattern", "is_quarantined",
                  "target_contract_id"],
    "migrations": ["id", "provider_name", "from_version", "to_version", "description", "affected_callsites",
                   "is_merge_ready"],
    "edges": ["from_id", "to_id", "kind", "metadata"],
}


def pretty(text):
    value = json.loads(text)
    assert text == json.dumps(value, indent=2, ensure_ascii=False)
    return value


def graph(*args, **kwargs):
    g = pretty(core.dependency_graph_build(*args, **kwargs))
    assert list(g) == list(KEYS)
    for field, keys in KEYS.items():
        for record in g[field]:
            assert list(record) == keys, field
    return g


def audit(*args, **kwargs):
    return pretty(core.dependency_graph_audit(*args, **kwargs))


def test_empty_tree_is_the_catalogue_only(tmp_path):
    g = graph(str(tmp_path))
    assert [p["id"] for p in g["providers"]] == ["provider:stripe", "provider:openai", "provider:anthropic",
                                                 "provider:twilio", "provider:github"]
    assert [v["is_deprecated"] for v in g["versions"]] == [False, False, False, True, False]
    assert len(g["contracts"]) == 12
    assert g["contracts"][4]["path"] == "/chat/completions/create"
    assert all(g[k] == [] for k in ("manifest_deps", "wrappers", "callsites", "migrations"))
    assert {e["kind"] for e in g["edges"]} == {"Exposes"} and len(g["edges"]) == 17
    assert graph(str(tmp_path / "missing")) == g


def test_without_argument_the_current_directory_is_scanned(tmp_path, monkeypatch):
    write_tree(tmp_path, {"src/lib/pay.ts": "stripe.charges.create({amount: 1})\n",
                          "package.json": '{"dependencies": {"stripe": "^14.0.0"}}'})
    monkeypatch.chdir(tmp_path)
    g = graph()
    assert g == graph(".") == graph(repo_root=".")
    assert g["callsites"][0]["id"] == "callsite:./src/lib/pay.ts:1:8"
    assert g["manifest_deps"][0]["resolved_version"] == "14.0.0"
    assert audit() == audit(".")


@pytest.mark.parametrize("path, wraps", [
    ("src/lib/pay.ts", True),
    ("src/Services/billing.py", True),
    ("app/utils/x.js", True),
    ("apiClient.ts", True),
    ("src/library/x.ts", False),
    ("src/lib.ts", False),
])
def test_wrapper_paths(tmp_path, monkeypatch, path, wraps):
    write_tree(tmp_path, {path: "import stripe\nstripe.charges.create(x)\n"})
    monkeypatch.chdir(tmp_path)
    g = graph()
    expected = [{"id": "wrapper:./" + path, "file_path": "./" + path, "exported_symbol": "stripe",
                 "wraps_package": "Stripe"}] if wraps else []
    assert g["wrappers"] == expected
    assert sum(e["kind"] == "Wraps" for e in g["edges"]) == len(expected)


def test_a_relative_root_named_lib_has_no_slash_before_it(tmp_path, monkeypatch):
    write_tree(tmp_path, {"lib/pay.ts": "import stripe\n"})
    monkeypatch.chdir(tmp_path)
    assert graph("lib")["wrappers"] == []
    assert [w["id"] for w in graph("./lib")["wrappers"]] == ["wrapper:./lib/pay.ts"]


def test_one_wrapper_for_a_file_seen_by_several_rows(tmp_path):
    write_tree(tmp_path, {"utils/ai.ts": "openai.chat.completions.create(q)\nclient.messages.create(m)\n"})
    g = graph(str(tmp_path))
    assert [(w["exported_symbol"], w["wraps_package"]) for w in g["wrappers"]] == [("chat.completions.create",
                                                                                 "OpenAI")]
    assert len(g["callsites"]) == 5


CHAT_LINE = "const r = openai.chat.completions.create(req)\n"
MESSAGES_LINE = "const m = await client.messages.create({})\n"


def test_audit_of_the_chat_completions_line(tmp_path):
    write_tree(tmp_path, {"app.ts": CHAT_LINE})
    report = audit(str(tmp_path))
    file = str(tmp_path / "app.ts")
    assert report == {
        "total_providers_detected": 2,
        "total_callsites_mapped": 3,
        "at_risk": [{
            "provider_name": "OpenAI", "package_name": "openai", "current_version": "11.x", "target_version": "v2",
            "breaking_change": "createChatCompletion deprecated; chat.completions.create migration required (v4+ SDK)",
            "callsites_count": 3, "affected_files": [file], "is_auto_repairable": True,
            "migration_guide_url": "https://platform.openai.com/docs/deprecations",
        }],
        "watchlist": [],
        "healthy": [{
            "provider_name": "Anthropic", "package_name": "anthropic", "current_version": "latest",
            "callsite_count": 2,
            "status_message": "All callsites match active API contracts with zero breaking drift.",
        }],
        "total_auto_repairable": 3,
    }


def test_audit_of_the_messages_line(tmp_path):
    write_tree(tmp_path, {"app.ts": MESSAGES_LINE})
    report = audit(str(tmp_path))
    assert report["at_risk"] == []
    assert [(h["provider_name"], h["callsite_count"]) for h in report["healthy"]] == [("Anthropic", 2)]
    assert report["watchlist"] == [{
        "provider_name": "Twilio", "method_pattern": "messages.create", "deprecation_deadline": "2026-04-28",
        "days_remaining": 60, "callsite_count": 2,
        "documentation_url": "https://www.twilio.com/docs/libraries/node/usage-guide",
    }]
    assert (report["total_providers_detected"], report["total_callsites_mapped"],
            report["total_auto_repairable"]) == (2, 2, 0)


def test_audit_shows_the_resolved_version(tmp_path):
    write_tree(tmp_path, {"app.ts": CHAT_LINE, "package.json": '{"dependencies": {"@anthropic-ai/sdk": "^0.19.0",'
                                                               ' "openai": "^4.20.0"}}'})
    report = audit(str(tmp_path))
    assert report["at_risk"][0]["current_version"] == "4.20.0"
    assert report["healthy"][0]["current_version"] == "0.19.0"


def test_audit_without_call_sites_is_empty_even_with_manifests(tmp_path):
    write_tree(tmp_path, {"package.json": '{"dependencies": {"stripe": "1.0.0"}}'})
    assert audit(str(tmp_path)) == {"total_providers_detected": 0, "total_callsites_mapped": 0, "at_risk": [],
                                    "watchlist": [], "healthy": [], "total_auto_repairable": 0}


PACKAGE_JSON = '{"dependencies": {"openai": "^4.20.0"}}'


def lock_directory(root):
    os.mkdir(root / "yarn.lock")


def lock_fifo(root):
    os.mkfifo(root / "yarn.lock")


@pytest.mark.parametrize("files, extra, expected", [
    ({"package.json": "[" * 1_000_000 + "]" * 1_000_000}, None, []),
    ({"package.json": b"\xef\xbb\xbf" + PACKAGE_JSON.encode()}, None, []),
    ({"package.json": PACKAGE_JSON, "package-lock.json": "{" * 1_000_000}, None, ["4.20.0"]),
    ({"package.json": PACKAGE_JSON, "yarn.lock": b"openai@^4:\n  version \"4.1.0\xff\"\n"}, None, []),
    ({"package.json": PACKAGE_JSON, "yarn.lock": "openai@^4:\r\n  version \"4.1.0\"\r\n"}, None, ["4.1.0"]),
    ({"package.json": PACKAGE_JSON}, lock_directory, []),
    ({"package.json": PACKAGE_JSON}, lock_fifo, []),
], ids=["deep-manifest", "bom-manifest", "deep-lock", "invalid-utf8-lock", "crlf-lock", "directory-lock",
        "fifo-lock"])
def test_hostile_manifests_and_lock_files_only_drop_the_package(tmp_path, files, extra, expected):
    write_tree(tmp_path, files)
    if extra:
        extra(tmp_path)
    assert [d["resolved_version"] for d in graph(str(tmp_path))["manifest_deps"]] == expected


# What each real lock file pins for the catalogue's SDK packages that its manifest
# declares, read from the files by hand: (package manager, package, declared, pinned).
REAL_LOCK_FILES = {
    "aicommits-npm-v2": [("npm", "openai", "^3.1.0", "3.1.0")],
    "opencommit-npm-v3": [("npm", "openai", "^4.57.0", "4.57.0"), ("npm", "@anthropic-ai/sdk", "^0.19.2", "0.19.2")],
    "aicommits-pnpm-v5.4": [("pnpm", "openai", "^3.2.1", "3.2.1")],
    "aicommits-pnpm-v6.0": [("pnpm", "openai", "^3.2.1", "3.3.0")],
    "nextjs-subscription-payments-pnpm-v5.4": [("pnpm", "stripe", "^11.13.0", "11.13.0")],
    "nextjs-subscription-payments-pnpm-v6.0": [("pnpm", "stripe", "^14.25.0", "14.25.0")],
    "saas-starter-pnpm-v9.0": [("pnpm", "stripe", "^18.1.0", "18.1.0")],
    "nextjs-subscription-payments-yarn-v1": [("yarn", "stripe", "8.201.0", "8.201.0")],
    "danger-js-yarn-v1": [("yarn", "@octokit/rest", "^20.1.2", "20.1.2")],
    "electron-forge-yarn-berry": [("yarn", "@octokit/rest", "^20.1.2", "20.1.2")],
    # Its one SDK crate, async-openai, is not a catalogue package: no node.
    "gptcommit-cargo": [],
}


@pytest.mark.parametrize("folder", sorted(REAL_LOCK_FILES))
def test_real_lock_files_resolve_to_their_pins(folder):
    g = graph(os.path.join(require_corpus(CORPUS, "the lock-file folders"), folder))
    found = [(d["package_manager"], d["package_name"], d["declared_version"], d["resolved_version"])
             for d in g["manifest_deps"]]
    assert found == REAL_LOCK_FILES[folder]
    manifest = "Cargo.toml" if folder.endswith("cargo") else "package.json"
    assert all(d["manifest_path"] == manifest for d in g["manifest_deps"])
