"""One scan of a small project mixing TypeScript and Python, compared as a whole document."""

import json
import os

import tolvane._core as core
from _locator_support import config, write_tree

CHECKOUT = """\
import Stripe from 'stripe';
import { logger } from '../util/log';

const stripe = new Stripe(process.env.STRIPE_KEY!);
const BASE = 'https://api.stripe.com/v1';

export async function checkout(customer: string, cents: number) {
  const charge = await stripe.charges.create({ customer, amount: cents, currency: 'eur' });
  logger.info(`charged ${charge.id} via ${BASE}`);
  return charge;
}
"""

REFUND = """\
const billing = new Stripe(apiKey);\r
export const refund = (id: string) => billing.refunds.create({ charge: id });\r
"""

SUMMARIZE = '''\
"""Summaries of support tickets."""
import openai as oa
from openai import OpenAI

client = OpenAI()

def summarize(text):
    reply = client.chat.completions.create(model="gpt-4o-mini", messages=[{"role": "user", "content": text}])
    vector = oa.embeddings.create(input=text)
    # oa.moderations.create(input=text)
    return reply, vector, oa.models.list()
'''

TREE = {
    "src/payments/checkout.ts": CHECKOUT,
    "src/jobs/refund.ts": REFUND,
    "src/ai/summarize.py": SUMMARIZE,
    "src/util/log.ts": "export const logger = console;\n",
    "tests/test_checkout.py": "# stripe.charges.create is mocked here\nimport pytest\n",
    "node_modules/stripe/index.js": "module.exports = require('stripe');\n",
    ".git/hooks/pre-commit.py": "import stripe\n",
    "README.md": "Uses stripe and openai.\n",
}

CONFIG = config(
    sdk_names=["stripe", "openai"],
    api_base_urls=["api.stripe.com", "api.openai.com"],
    method_patterns=["charges.create", "chat.completions.create", "embeddings.create"],
)

# Per file: (line, column, kind, matched_pattern, alias).
EXPECTED = {
    "src/payments/checkout.ts": [
        (1, 21, "Import", "stripe", None),
        (4, 20, "TypeReference", "Stripe", None),
        (5, 23, "UrlReference", "api.stripe.com", None),
        (8, 31, "MethodCall", "charges.create", None),
    ],
    "src/jobs/refund.ts": [
        (1, 21, "TypeReference", "Stripe", None),
        (2, 39, "MethodCall", "stripe", "billing"),
    ],
    "src/ai/summarize.py": [
        (2, 8, "Import", "openai", None),
        (3, 6, "Import", "openai", None),
        (8, 20, "MethodCall", "chat.completions.create", None),
        (9, 17, "MethodCall", "embeddings.create", None),
        (11, 27, "MethodCall", "openai", "oa"),
    ],
}


def walk_order(root):
    """Files in the order the walk visits them: listing order, depth first."""
    for entry in os.scandir(root):
        if entry.is_dir():
            if entry.name not in ("node_modules", ".git"):
                yield from walk_order(entry.path)
        else:
            yield entry.path


def test_project_scan_document(tmp_path):
    write_tree(tmp_path, TREE)
    callsites = []
    for path in walk_order(str(tmp_path)):
        relative = os.path.relpath(path, tmp_path)
        lines = TREE[relative].split("\n")
        for line, column, kind, pattern, alias in EXPECTED.get(relative, []):
            callsites.append({
                "file_path": path,
                "line_number": line,
                "column": column,
                "line_content": lines[line - 1].removesuffix("\r"),
                "kind": kind,
                "matched_pattern": pattern,
                "alias": alias,
            })
    expected = {"callsites": callsites, "files_scanned": 5, "files_with_hits": 3}
    assert core.ast_locate_callsites(str(tmp_path), CONFIG) == json.dumps(expected, indent=2)
