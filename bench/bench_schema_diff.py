"""Time and peak memory of schema_diff on the largest real document pair, against json.loads.

Run by hand: PYTHONPATH=build/<name>/pkg python3 bench/bench_schema_diff.py [--repeat N]
Targets: schema_diff (read both, diff, write) no slower than json.loads of the two texts,
and a peak memory growth of at most five times the two texts' size.
"""

import json
import subprocess
import sys

from corpus import largest_openapi_pair, read_texts
from timing import best_and_median, repeat_option

# Runs in a fresh interpreter per measurement, so that one measurement's allocations
# (and the allocator's retained pages) never colour another's. Native memory is
# invisible to tracemalloc, so the peak resident set (VmHWM) is read instead; it is
# reset after the texts are loaded, where the kernel allows that.
MEMORY_PROBE = r"""
import json, sys
from pathlib import Path

def status(field):
    for line in Path("/proc/self/status").read_text().splitlines():
        if line.startswith(field + ":"):
            return int(line.split()[1]) * 1024
    raise SystemExit("no " + field)

mode, old_path, new_path = sys.argv[1:4]
old_text = Path(old_path).read_text(encoding="utf-8")
new_text = Path(new_path).read_text(encoding="utf-8")
import tolvane._core as core
if mode == "schema_diff":
    work = lambda: core.schema_diff(old_text, new_text)
else:
    work = lambda: (json.loads(old_text), json.loads(new_text))
try:
    Path("/proc/self/clear_refs").write_text("5")
except OSError:
    pass
before = status("VmRSS")
result = work()
peak = status("VmHWM")
print(peak - before)
"""


def peak_growth(mode, old_path, new_path):
    out = subprocess.run([sys.executable, "-c", MEMORY_PROBE, mode, str(old_path), str(new_path)],
                         check=True, capture_output=True, text=True)
    return int(out.stdout.strip())


def main():
    repeat = repeat_option(__doc__, 15)

    import tolvane._core as core

    old_path, new_path = largest_openapi_pair()
    old_text, new_text = read_texts(old_path, new_path)
    size = len(old_text.encode()) + len(new_text.encode())
    print(f"pair: {old_path.parent.name} ({old_path.name}, {new_path.name}), {size / 1e6:.2f} MB together")

    core.schema_diff(old_text, new_text)  # warm up caches and the allocator
    diff_best, diff_median = best_and_median(repeat, lambda: core.schema_diff(old_text, new_text))
    loads_best, loads_median = best_and_median(repeat, lambda: (json.loads(old_text), json.loads(new_text)))
    print(f"schema_diff        best {diff_best * 1e3:8.1f} ms   median {diff_median * 1e3:8.1f} ms")
    print(f"json.loads x2      best {loads_best * 1e3:8.1f} ms   median {loads_median * 1e3:8.1f} ms")
    ratio = diff_median / loads_median
    print(f"time ratio (schema_diff / json.loads, medians): {ratio:.2f}  target <= 1.00  "
          f"{'met' if ratio <= 1.0 else 'MISSED'}")

    diff_peak = peak_growth("schema_diff", old_path, new_path)
    loads_peak = peak_growth("json.loads", old_path, new_path)
    print(f"peak memory growth: schema_diff {diff_peak / 1e6:.1f} MB ({diff_peak / size:.2f}x the texts), "
          f"json.loads x2 {loads_peak / 1e6:.1f} MB ({loads_peak / size:.2f}x)")
    print(f"memory target <= 5.00x  {'met' if diff_peak <= 5 * size else 'MISSED'}")

    result = json.loads(core.schema_diff(old_text, new_text))
    changes = sum(len(e["changes"]) for e in result["endpoint_changes"])
    print(f"diff: {len(result['endpoint_changes'])} endpoints, {changes} changes")


if __name__ == "__main__":
    main()
