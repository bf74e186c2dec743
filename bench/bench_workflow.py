"""Times workflow_execution_order on generated workflows of 10,000 and 100,000 steps.

Run by hand: PYTHONPATH=build/<name>/pkg python3 bench/bench_workflow.py
The steps form chains of ten links whose heads fan in from up to five earlier steps,
with names in no particular order and the steps shuffled in the document, so both the
name index and the ready queue do real work. The cost should grow no faster than
n log n: the ratio of the two times should stay at about 12 or below.
"""

import json
import random

from timing import best_and_median
from tolvane import _core


def generate(n: int, seed: int = 7) -> str:
    rng = random.Random(seed)
    # Distinct names whose byte order has nothing to do with their position: half of
    # them random, half sharing long prefixes as generated names often do.
    names = [f"{rng.getrandbits(40):010x}-{i}" if i % 2 else f"service-stage-{rng.getrandbits(20):06d}-{i}"
             for i in range(n)]
    steps = []
    for i, name in enumerate(names):
        if i % 10:
            depends_on = [names[i - 1]]
        elif i:
            depends_on = [names[rng.randrange(i)] for _ in range(rng.randint(1, 5))]
        else:
            depends_on = []
        steps.append({"name": name, "kind": "Patch", "depends_on": depends_on, "timeout_s": 60})
    rng.shuffle(steps)
    return json.dumps({"name": "bench", "trigger": {"kind": "Manual"}, "steps": steps})



def main() -> None:
    order, read = {}, {}
    for n in (10_000, 100_000):
        text = generate(n)
        assert len(_core.workflow_execution_order(text)) == n
        order[n] = best_and_median(7, lambda: _core.workflow_execution_order(text))[0]
        # workflow_validate reads the same document and does little else, so its time
        # is close to the cost of the call frame and the reader alone.
        read[n] = best_and_median(7, lambda: _core.workflow_validate(text))[0]
        print(f"{n:>7} steps ({len(text) / 1e6:4.1f} MB): execution order {order[n] * 1e3:7.2f} ms, "
              f"validate {read[n] * 1e3:7.2f} ms, ordering beyond validate {(order[n] - read[n]) * 1e3:7.2f} ms")
    ratio = order[100_000] / order[10_000]
    print(f"ratio 100k/10k: execution order {ratio:.1f} (limit about 12), "
          f"validate {read[100_000] / read[10_000]:.1f}")


if __name__ == "__main__":
    main()
