"""Peak memory of scanning one large source file: it should stay near the file's size.

Run by hand:  PYTHONPATH=build/<name>/pkg python3 bench/bench_read_memory.py [--megabytes M]
The file is generated once under bench/out/ (git-ignored). Each scan runs in a fresh
child process, which reports its peak resident size (ru_maxrss) and its peak virtual
size (VmPeak: what was asked of the system, touched or not) after importing the module
and after the scan; the difference is what the scan cost.
"""

import argparse
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "out")

CHILD = r"""
import json, resource, sys
import tolvane._core as core

def peaks():
    with open("/proc/self/status") as f:
        fields = dict(line.split(":", 1) for line in f if ":" in line)
    virtual = int(fields["VmPeak"].split()[0]) * 1024 if "VmPeak" in fields else 0
    return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024, virtual

before = peaks()
result = json.loads(getattr(core, sys.argv[1])(sys.argv[2], *sys.argv[3:]))
after = peaks()
print(json.dumps({"before": before, "after": after, "files_scanned": result["files_scanned"]}))
"""


def ensure_file(megabytes):
    directory = os.path.join(OUT, f"one_file_{megabytes}mb")
    path = os.path.join(directory, "big.ts")
    size = megabytes * 1_000_000
    if os.path.exists(path) and os.path.getsize(path) == size:
        return directory, size
    os.makedirs(directory, exist_ok=True)
    line = b"  const handler = await client.fetch(request, { retry: 3, timeout: 2000 });\n"
    with open(path, "wb") as f:
        whole, rest = divmod(size, len(line))
        chunk = line * 10_000
        for _ in range(whole // 10_000):
            f.write(chunk)
        f.write(line * (whole % 10_000) + b"x" * rest)
    return directory, size


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--megabytes", type=int, default=200)
    args = parser.parse_args()
    root, size = ensure_file(args.megabytes)
    for call in (["ast_locate_callsites", root, ""], ["inventory_scan", root]):
        done = subprocess.run([sys.executable, "-c", CHILD] + call, capture_output=True, text=True, check=True)
        report = json.loads(done.stdout)
        (rss0, vm0), (rss1, vm1) = report["before"], report["after"]
        print(f"{call[0]}: file {size / 1e6:.0f} MB, scanned {report['files_scanned']}; "
              f"peak resident {rss1 / 1e6:.0f} MB (+{(rss1 - rss0) / 1e6:.0f} MB over the import), "
              f"peak virtual +{(vm1 - vm0) / 1e6:.0f} MB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
