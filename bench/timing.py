"""Timing shared by the benchmark scripts: the best and the median of repeated runs, the
json.loads floor they are held against, and the --repeat option."""

import argparse
import json
import time


def best_and_median(runs, call):
    """Calls `call` `runs` times; returns the shortest and the median time in seconds."""
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        call()
        times.append(time.perf_counter() - start)
    times.sort()
    return times[0], times[len(times) // 2]


def json_loads_floor(text, runs=5):
    """Prints and returns the best time of json.loads(text), the floor a reader is held against."""
    best = best_and_median(runs, lambda: json.loads(text))[0]
    print(f"json.loads             {best * 1e3:8.1f} ms")
    return best


def repeat_option(doc, default):
    """The run count from a command line of only [--repeat N]; `doc` is the script's docstring."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--repeat", type=int, default=default)
    return parser.parse_args().repeat
