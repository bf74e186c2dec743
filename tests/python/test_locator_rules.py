"""The call-site rules, line by line, through ast_locate_callsites."""

import pytest

import _shared_tables as shared_tables
from _locator_support import config, locate, records, write_tree

# Shared with the native tests of the same rules: (name, configuration, file text,
# records as [line, column, kind, pattern, alias]).
CASES = shared_tables.load("locator_line_rules.json")["cases"]

STRIPE = dict(sdk_names=["stripe"], method_patterns=["charges.create"], api_base_urls=["api.stripe.com"])


@pytest.mark.parametrize("case", CASES, ids=[c["name"] for c in CASES])
def test_records_of_one_file(tmp_path, case):
    text = case["text"]
    write_tree(tmp_path, {"f.ts": text})
    result = locate(tmp_path, config(**case["config"]))
    path = str(tmp_path / "f.ts")
    assert records(result) == [(path, *r) for r in case["records"]]
    assert (result["files_scanned"], result["files_with_hits"]) == (1, int(bool(case["records"])))
    for record in result["callsites"]:
        assert record["line_content"] == text.split("\n")[record["line_number"] - 1].removesuffix("\r")


def test_files_without_records_count_only_as_scanned(tmp_path):
    write_tree(tmp_path, {"a.ts": "nothing\n", "b.ts": "", "c.ts": "import stripe\nstripe.charges.create()\n"})
    result = locate(tmp_path, config(**STRIPE))
    assert (result["files_scanned"], result["files_with_hits"]) == (3, 1)
    assert [r[1:4] for r in records(result)] == [(1, 8, "Import"), (2, 8, "MethodCall")]
