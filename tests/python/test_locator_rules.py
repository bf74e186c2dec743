"""The call-site rules, line by line, through ast_locate_callsites."""

import pytest

from _locator_support import config, locate, records, write_tree

URL = "api.stripe.com"
STRIPE = dict(sdk_names=["stripe"], method_patterns=["charges.create"], api_base_urls=[URL])

# (name, configuration, file text, records as (line, column, kind, pattern, alias))
CASES = [
    ("construction", STRIPE, "const client = new Stripe(apiConfig);\n",
     [(1, 20, "TypeReference", "Stripe", None)]),
    ("pattern_beats_alias", STRIPE, "const client = new Stripe(apiConfig);\nclient.charges.create({amount: 1})\n",
     [(1, 20, "TypeReference", "Stripe", None), (2, 8, "MethodCall", "charges.create", None)]),
    ("alias_call", STRIPE, "const client = new Stripe(apiConfig);\nclient.refunds.create(x)\n",
     [(1, 20, "TypeReference", "Stripe", None), (2, 1, "MethodCall", "stripe", "client")]),
    ("require_binds_its_own_name", STRIPE, "const stripe = require('stripe');\nstripe.refunds.create(x)\n",
     [(1, 7, "Import", "stripe", None)]),
    ("require_closed_by_either_quote", STRIPE, "const s = require('stripe\")\ns.refunds.create(x)\n",
     [(2, 1, "MethodCall", "stripe", "s")]),  # mixed quotes bind, but make no import line
    ("annotated_declaration", STRIPE, "let s: Stripe = new Stripe(k)\ns.refunds.create(k)\n",
     [(1, 8, "TypeReference", "Stripe", None)]),
    ("url_in_comment", STRIPE, f"// see {URL}\n", [(1, 8, "UrlReference", URL, None)]),
    ("pattern_in_comment", STRIPE, "// stripe.charges.create()\n", []),
    ("python_comment_import", STRIPE, "  # import stripe\n", [(1, 12, "Import", "stripe", None)]),
    ("alias_after_letter", STRIPE, "const client = new Stripe();\nmyclient.refunds.create()\n",
     [(1, 20, "TypeReference", "Stripe", None)]),
    ("alias_after_full_stop", STRIPE, "const client = new Stripe();\nx.client.refunds.create()\n",
     [(1, 20, "TypeReference", "Stripe", None), (2, 3, "MethodCall", "stripe", "client")]),
    ("class_name_is_case_sensitive", dict(sdk_names=["openai"]), "const openai = new OpenAI()\n", []),
    ("default_import", dict(sdk_names=["openai"]), "import OpenAI from 'openai';\n",
     [(1, 21, "Import", "openai", None)]),
    ("alias_bound_later", STRIPE, "x\nx\nclient.refunds.list()\n" + "x\n" * 36 + "const client = new Stripe()\n",
     [(3, 1, "MethodCall", "stripe", "client"), (40, 20, "TypeReference", "Stripe", None)]),
    ("python_alias", dict(sdk_names=["openai"]), "import openai as oa\noa.embeddings.create(x)\n",
     [(1, 8, "Import", "openai", None), (2, 1, "MethodCall", "openai", "oa")]),
    ("python_alias_with_comment", dict(sdk_names=["openai"]), "import openai as ai  # client\nai.x()\n",
     [(1, 8, "Import", "openai", None)]),
    ("import_test_per_name", dict(sdk_names=["stripe", "@stripe/stripe-node"]),
     "import { Stripe } from '@stripe/stripe-node'\n",
     [(1, 25, "Import", "@stripe/stripe-node", None), (1, 10, "TypeReference", "Stripe", None)]),
    ("byte_columns", STRIPE, "const s = '\u00e9'; client.charges.create()\n",
     [(1, 24, "MethodCall", "charges.create", None)]),
    ("empty_pattern", dict(method_patterns=[""]), "a\n// b\n\n", [(1, 1, "MethodCall", "", None),
                                                               (3, 1, "MethodCall", "", None)]),
    ("empty_class_name", dict(sdk_names=["pkg/"]), "x\n/* y\nimport pkg/\n",
     [(1, 1, "TypeReference", "", None), (3, 8, "Import", "pkg/", None)]),
    ("bom_before_comment", STRIPE, "\ufeff// Stripe\n", [(1, 7, "TypeReference", "Stripe", None)]),
    ("crlf", STRIPE, "a\r\nb.charges.create()\r\n", [(2, 3, "MethodCall", "charges.create", None)]),
    ("multibyte_alias", STRIPE, "const \u00e9client = require('stripe')\nx\u00e9client.run()\n\u00e9client.go()\n",
     [(1, 27, "Import", "stripe", None), (3, 1, "MethodCall", "stripe", "\u00e9client")]),
    ("shared_alias_first_entry_wins", dict(sdk_names=["stripe", "openai"]),
     "const b = new Openai()\nconst a = new Stripe()\na.x(); b.y()\n",
     [(1, 15, "TypeReference", "Openai", None), (2, 15, "TypeReference", "Stripe", None),
      (3, 8, "MethodCall", "openai", "b")]),
    ("duplicates", dict(method_patterns=["run", "run"], api_base_urls=["h", "h"]), "h.run()\n",
     [(1, 3, "MethodCall", "run", None), (1, 3, "MethodCall", "run", None),
      (1, 1, "UrlReference", "h", None), (1, 1, "UrlReference", "h", None)]),
]


@pytest.mark.parametrize("name, settings, text, expected", CASES, ids=[c[0] for c in CASES])
def test_records_of_one_file(tmp_path, name, settings, text, expected):
    write_tree(tmp_path, {"f.ts": text})
    result = locate(tmp_path, config(**settings))
    path = str(tmp_path / "f.ts")
    assert records(result) == [(path, *r) for r in expected]
    assert (result["files_scanned"], result["files_with_hits"]) == (1, int(bool(expected)))
    for record in result["callsites"]:
        assert record["line_content"] == text.split("\n")[record["line_number"] - 1].removesuffix("\r")


def test_files_without_records_count_only_as_scanned(tmp_path):
    write_tree(tmp_path, {"a.ts": "nothing\n", "b.ts": "", "c.ts": "import stripe\nstripe.charges.create()\n"})
    result = locate(tmp_path, config(**STRIPE))
    assert (result["files_scanned"], result["files_with_hits"]) == (3, 1)
    assert [r[1:4] for r in records(result)] == [(1, 8, "Import"), (2, 8, "MethodCall")]
