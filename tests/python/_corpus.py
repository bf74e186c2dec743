"""The shared corpus, found as the benchmarks find it (bench/corpus.py): beside this checkout
or beside any folder above it, so that the tests that read it run from a worktree too."""

import importlib.util
from pathlib import Path

_SPEC = importlib.util.spec_from_file_location("_bench_corpus",
                                               Path(__file__).resolve().parents[2] / "bench" / "corpus.py")
_MODULE = importlib.util.module_from_spec(_SPEC)
_SPEC.loader.exec_module(_MODULE)

corpus_dir = _MODULE.corpus_dir
openapi_pairs = _MODULE.openapi_pairs
