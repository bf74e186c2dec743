"""Time of fixweave_plan on the largest real document pair with generated trees of SDK call sites.

Run by hand: PYTHONPATH=build/<name>/pkg python3 bench/bench_fixweave_plan.py [--repeat N]
For trees of 1,000 and 10,000 call sites, times in one process fixweave_plan, schema_diff on
the same pair and ast_locate_callsites on the same tree and configuration. Targets:
fixweave_plan at most 1.5 times schema_diff + ast_locate_callsites, and linear growth in
call sites (ten times the call sites, at most about twelve times the time).
"""

import json
import shutil
from pathlib import Path

from corpus import largest_openapi_pair, read_texts
from timing import best_and_median, repeat_option

import tolvane._core as core

OUT = Path(__file__).resolve().parent / "out" / "fixweave_plan"

CONFIG = json.dumps({
    "sdk_names": ["stripe"],
    "api_base_urls": ["https://api.stripe.com/v1/balance_transactions"],
    "method_patterns": ["balanceTransactions.list", "balance.history.list", "charges.create", "customers.list",
                        "sendRequest", "client[name]"],
})

# Ten call sites per file, one of each kind of verdict: an import, a type reference,
# calls that resolve to changed and to unchanged operations, an alias call that resolves
# to nothing, a wrapper, a URL and a dynamic method chain.
FILE_TEXT = """import Stripe from 'stripe';
const client = new Stripe(process.env.KEY);
export async function run{n}(name) {{
  await client.balanceTransactions.list({{ limit: 3 }});
  await client.balance.history.list();
  await client.charges.create({{ amount: {n} }});
  await client.customers.list();
  await client.refunds.retrieve('re_{n}');
  await sendRequest('/v1/tokens', {{}});
  await fetch('https://api.stripe.com/v1/balance_transactions?limit=3');
  return client[name].list();
}}
"""
SITES_PER_FILE = 10


def make_tree(callsites):
    root = OUT / f"tree_{callsites}"
    shutil.rmtree(root, ignore_errors=True)
    files = callsites // SITES_PER_FILE
    for i in range(files):
        directory = root / f"pkg{i // 100}"
        directory.mkdir(parents=True, exist_ok=True)
        (directory / f"mod{i}.ts").write_text(FILE_TEXT.format(n=i))
    found = len(json.loads(core.ast_locate_callsites(str(root), CONFIG))["callsites"])
    assert found == callsites, found
    return str(root)


def main():
    repeat = repeat_option(__doc__, 7)

    old_path, new_path = largest_openapi_pair()
    old_text, new_text = read_texts(old_path, new_path)
    diff = json.loads(core.schema_diff(old_text, new_text))
    print(f"pair: {old_path.parent.name} ({old_path.name}, {new_path.name}), "
          f"{len(diff['endpoint_changes'])} changed endpoints, {diff['breaking_count']} breaking changes")

    medians = {}
    for callsites in (1_000, 10_000):
        root = make_tree(callsites)
        core.fixweave_plan(old_text, new_text, root, CONFIG)  # warm the page cache and the allocator
        plan_best, plan_median = best_and_median(repeat, lambda: core.fixweave_plan(old_text, new_text, root, CONFIG))
        diff_best, diff_median = best_and_median(repeat, lambda: core.schema_diff(old_text, new_text))
        scan_best, scan_median = best_and_median(repeat, lambda: core.ast_locate_callsites(root, CONFIG))
        plan_text = core.fixweave_plan(old_text, new_text, root, CONFIG)
        plan = json.loads(plan_text)
        listed = len(plan["impacted_endpoints"])
        # Every listed endpoint holds every call site once, so the plan text is several
        # times the scan's.
        scan_size = len(core.ast_locate_callsites(root, CONFIG))
        print(f"\n{callsites} call sites: {listed} endpoints listed, "
              f"{plan['total_affected_callsites']} confirmed call sites; plan text {len(plan_text) / 1e6:.1f} MB, "
              f"scan text {scan_size / 1e6:.1f} MB")
        print(f"  fixweave_plan        best {plan_best * 1e3:8.1f} ms   median {plan_median * 1e3:8.1f} ms")
        print(f"  schema_diff          best {diff_best * 1e3:8.1f} ms   median {diff_median * 1e3:8.1f} ms")
        print(f"  ast_locate_callsites best {scan_best * 1e3:8.1f} ms   median {scan_median * 1e3:8.1f} ms")
        ratio = plan_median / (diff_median + scan_median)
        print(f"  ratio fixweave_plan / (schema_diff + ast_locate_callsites), medians: {ratio:.2f}  "
              f"target <= 1.50  {'met' if ratio <= 1.5 else 'MISSED'}")
        medians[callsites] = (plan_median, diff_median)

    growth = medians[10_000][0] / medians[1_000][0]
    # What the call sites add beyond reading and diffing the pair, which does not depend on them.
    marginal = (medians[10_000][0] - medians[10_000][1]) / (medians[1_000][0] - medians[1_000][1])
    print(f"\ngrowth 1,000 -> 10,000 call sites: fixweave_plan {growth:.2f}x, "
          f"beyond schema_diff {marginal:.2f}x  target <= 12  {'met' if marginal <= 12 else 'MISSED'}")
    shutil.rmtree(OUT, ignore_errors=True)


if __name__ == "__main__":
    main()
