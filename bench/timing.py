"""Timing shared by the benchmark scripts: the best and the median of repeated runs."""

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
