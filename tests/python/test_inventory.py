"""inventory_scan: which built-in providers a repository uses, how often and where."""

import json

import pytest

import tolvane._core as core
from _locator_support import locate, write_tree

GUIDES = {
    "Stripe": ("2026-02-15", "", "https://docs.stripe.com/upgrades"),
    "OpenAI": ("v2", "", "https://platform.openai.com/docs/deprecations"),
    "Anthropic": ("2024-10-22", "", "https://docs.anthropic.com/en/api/versioning"),
    "Twilio": ("5.x", "2026-04-28", "https://www.twilio.com/docs/libraries/node/usage-guide"),
    "GitHub": ("2022-11-28", "", "https://docs.github.com/en/rest/about-the-rest-api/api-versions"),
}


def inventory(root):
    text = core.inventory_scan(str(root))
    report = json.loads(text)
    assert text == json.dumps(report, indent=2, ensure_ascii=False)
    return report


def entry(provider, count, files):
    latest, deadline, guide = GUIDES[provider]
    return {
        "provider": provider,
        "detected_version": "detected",
        "latest_version": latest,
        "health": "Deprecated" if deadline else "Behind",
        "callsite_count": count,
        "affected_files": files,
        "deprecation_deadline": deadline,
        "migration_guide_url": guide,
    }


def counts(report):
    return {d["provider"]: d["callsite_count"] for d in report["dependencies"]}


@pytest.mark.parametrize("tree", [{}, {"README.md": "import stripe\n", "a.txt": "openai"}])
def test_no_source_files_give_an_empty_inventory(tmp_path, tree):
    write_tree(tmp_path, tree)
    assert inventory(tmp_path) == {"repo_root": str(tmp_path), "dependencies": [], "files_scanned": 0,
                                   "total_callsites": 0}


def test_missing_root_is_an_empty_inventory(tmp_path):
    root = str(tmp_path / "nope")
    assert inventory(root) == {"repo_root": root, "dependencies": [], "files_scanned": 0, "total_callsites": 0}


def test_single_python_import(tmp_path):
    write_tree(tmp_path, {"app.py": "import stripe\n"})
    path = str(tmp_path / "app.py")
    assert inventory(tmp_path) == {"repo_root": str(tmp_path), "dependencies": [entry("Stripe", 1, [path])],
                                   "files_scanned": 1, "total_callsites": 1}


def test_twilio_is_deprecated(tmp_path):
    write_tree(tmp_path, {"sms.js": "const twilio = require('twilio');\nclient.calls.create({to})\n"})
    report = inventory(tmp_path)
    assert report["dependencies"] == [entry("Twilio", 2, [str(tmp_path / "sms.js")])]


def test_files_are_sorted_by_bytes_and_listed_once(tmp_path):
    write_tree(tmp_path, {"r/a/x.ts": "stripe.charges.create()\nstripe.refunds.create()\n",
                          "r/B/x.ts": "stripe.customers.create()\n", "r/a/y.ts": "nothing\n"})
    report = inventory(tmp_path / "r")
    root = str(tmp_path / "r")
    assert report["dependencies"] == [entry("Stripe", 3, [root + "/B/x.ts", root + "/a/x.ts"])]
    assert (report["files_scanned"], report["total_callsites"]) == (3, 3)


def test_shared_patterns_count_for_every_provider_that_has_them(tmp_path):
    write_tree(tmp_path, {"chat.ts": "openai.chat.completions.create(req)\n",
                          "sms.py": "client.messages.create(body=text)\n"})
    report = inventory(tmp_path)
    assert counts(report) == {"OpenAI": 2, "Anthropic": 2, "Twilio": 1}
    assert report["total_callsites"] == 5
    assert [d["provider"] for d in report["dependencies"]] == ["OpenAI", "Anthropic", "Twilio"]


@pytest.mark.parametrize("line, provider", [
    ("type T = RestEndpointMethods\n", "GitHub"),
    ("const x: Sdk = make()\n", "Anthropic"),
    ("fetch('https://api.github.com/repos')\n", "GitHub"),
    ("from github import Github  # PyGithub\n", "GitHub"),  # a trailing comment is still code
    ("// Rest and Sdk in a comment\n", None),
])
def test_class_names_and_hosts_count(tmp_path, line, provider):
    write_tree(tmp_path, {"a.ts": line})
    report = inventory(tmp_path)
    assert counts(report) == ({provider: 1} if provider else {})


def test_every_rule_counts_and_totals_add_up(tmp_path):
    write_tree(tmp_path, {
        "src/bot.ts": "import Anthropic from '@anthropic-ai/sdk';\n"
                      "const claude = new Anthropic();\n"
                      "await claude.messages.create({model});\n"
                      "await claude.beta.run();\n"
                      "// https://api.anthropic.com/v1\n",
        "src/gh.ts": "import { Octokit } from '@octokit/rest';\nconst gh = new Octokit();\ngh.repos.get()\n",
    })
    report = inventory(tmp_path)
    # Anthropic: the import, two type references, the method call, the alias call, the URL.
    # Twilio: the shared pattern messages.create.  GitHub: the import, two type references
    # of Octokit (the class name of octokit), the alias call.
    assert counts(report) == {"Anthropic": 6, "Twilio": 1, "GitHub": 4}
    assert report["total_callsites"] == 11


def test_files_scanned_equals_the_locator_count(tmp_path):
    write_tree(tmp_path, {"a.ts": "stripe\n", "b.py": "", "c.go": "x", "d.md": "x", "node_modules/e.js": "x",
                          "bad.ts": b"\xff", "f.rs": "openai"})
    assert inventory(tmp_path)["files_scanned"] == locate(tmp_path, "")["files_scanned"] == 4
