"""Python's json.loads on the same files as bench_json: the speed its parse_value must beat.

Run by hand: python3 bench/bench_json_loads.py [FILE ...]
With no argument it reads every .json file under the shared corpus's openapi folder.
"""
import json
import sys
import time
from pathlib import Path

from corpus import corpus_dir

CORPUS = corpus_dir("openapi")
files = [Path(a) for a in sys.argv[1:]] or (sorted(CORPUS.rglob("*.json")) if CORPUS else [])
for path in files:
    text = path.read_text(encoding="utf-8")
    best = min(
        (lambda t0: (json.loads(text), time.perf_counter() - t0)[1])(time.perf_counter()) for _ in range(5)
    )
    mb = len(text.encode()) / 1e6
    print(f"{path.name:60s} {mb:8.2f} MB  json.loads {mb / best:7.1f} MB/s")
