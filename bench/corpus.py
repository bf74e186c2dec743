"""Finding the shared corpus of real documents, for the benchmarks and the tests that read it.

The corpus is the folder shared/corpus beside the checkout or beside any folder above it, so
that a checkout, a git worktree in a folder of its own and CI's fresh clone all find it.
"""

from pathlib import Path


def corpus_dir(*parts):
    """shared/corpus/<parts...> in the nearest folder above this file that has it, else None."""
    for parent in Path(__file__).resolve().parents:
        candidate = parent.joinpath("shared", "corpus", *parts)
        if candidate.is_dir():
            return candidate
    return None


def openapi_pairs():
    """The corpus folders of OpenAPI documents that hold exactly two, by name; [] without a corpus."""
    root = corpus_dir("openapi")
    if root is None:
        return []
    return sorted(d for d in root.iterdir() if d.is_dir() and len(list(d.glob("*.json"))) == 2)


def largest_openapi_pair():
    """(old, new): the two documents of the pair largest together; ends the run when there is none."""
    pairs = [sorted(d.glob("*.json")) for d in openapi_pairs()]
    if not pairs:
        raise SystemExit(f"no document pairs under {corpus_dir('openapi') or 'shared/corpus/openapi'}")
    return tuple(max(pairs, key=lambda p: p[0].stat().st_size + p[1].stat().st_size))


def read_texts(*paths):
    """The texts of the given files, read as UTF-8."""
    return [path.read_text(encoding="utf-8") for path in paths]
