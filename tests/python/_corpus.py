"""The shared corpus, found as the benchmarks find it (bench/corpus.py): beside this checkout
or beside any folder above it, so that the tests that read it run from a worktree too.

A test over the corpus skips where it is absent (a user's clone), except when
TOLVANE_REQUIRE_CORPUS=1 (CI, where it is always there): then it fails."""

import importlib.util
import os
from pathlib import Path

import pytest

_SPEC = importlib.util.spec_from_file_location("_bench_corpus",
                                               Path(__file__).resolve().parents[2] / "bench" / "corpus.py")
_MODULE = importlib.util.module_from_spec(_SPEC)
_SPEC.loader.exec_module(_MODULE)

corpus_dir = _MODULE.corpus_dir
openapi_pairs = _MODULE.openapi_pairs


def require_corpus(found, what):
    """found, when it is there; else the test skips, or fails when the corpus is required."""
    if not found:
        message = f"{what} not found in shared/corpus beside the checkout"
        if os.environ.get("TOLVANE_REQUIRE_CORPUS") == "1":
            pytest.fail(f"{message} (TOLVANE_REQUIRE_CORPUS=1)", pytrace=False)
        pytest.skip(message)
    return found


def corpus_cases(items):
    """Parameters for a test over corpus items, named by their file names; without any, the
    one case None, which the test hands to require_corpus."""
    return [pytest.param(item, id=item.name) for item in items] or [pytest.param(None, id="absent")]
