"""scripts/check-layering holds every #include of src/ to the layering table of CONTRIBUTING.md."""

import os
import shutil
import subprocess
import sys

import pytest

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(TOP, "scripts", "check-layering")

TABLE = """\
# Working on it

| folder | layer | may include |
|---|---|---|
| `module/` | frame | anything |
| `engines/plan/` | engine | the shared layers, `engines/read/`, `module/bodies.hpp` from `*_body.cpp` |
| `engines/read/` | engine | the shared layers |
| `json/` | shared | `common/` |
| `common/` | shared | nothing |

After the table.
"""

# Every include that the table above allows, once.
FILES = {
    "module/bodies.hpp": ["common/outcome.hpp"],
    "module/frame.cpp": ["module/bodies.hpp", "engines/plan/plan.hpp", "json/value.hpp"],
    "engines/plan/plan.hpp": ["engines/read/read.hpp", "json/value.hpp", "common/outcome.hpp"],
    "engines/plan/plan_body.cpp": ["module/bodies.hpp", "engines/plan/plan.hpp"],
    "engines/read/read.hpp": ["json/value.hpp"],
    "json/value.hpp": ["common/outcome.hpp"],
    "common/outcome.hpp": [],
}


def run(top):
    return subprocess.run([sys.executable, SCRIPT, str(top)], capture_output=True, text=True, timeout=60)


def write_source(src, path, includes):
    file = src / path
    file.parent.mkdir(parents=True, exist_ok=True)
    file.write_text("// " + path + "\n" + "".join(f"{line}\n" for line in includes) + "#include <string>\n")


@pytest.fixture
def tree(tmp_path):
    """A small tree that follows its table: every layer, an engine using another, a body."""
    (tmp_path / "CONTRIBUTING.md").write_text(TABLE)
    for path, includes in FILES.items():
        write_source(tmp_path / "src", path, [f'#include "{i}"' for i in includes])
    return tmp_path


def problems(done):
    """The problem lines of a failed run, without the count at the end."""
    assert done.returncode == 1, done.stdout + done.stderr
    assert done.stdout == ""
    lines = done.stderr.splitlines()
    assert lines[-1] == f"check-layering: {len(lines) - 1} problem(s)"
    return lines[:-1]


@pytest.mark.parametrize("top", [TOP, None], ids=["this checkout", "the small tree"])
def test_a_tree_that_follows_its_table_passes(tree, top):
    done = run(top or tree)
    assert done.returncode == 0, done.stderr
    assert done.stderr == ""
    assert done.stdout.startswith("check-layering: ") and done.stdout.endswith(" follow the table\n")


@pytest.mark.parametrize("path, include, reason", [
    ("common/outcome.hpp", '"json/value.hpp"',
     "common/ (a shared layer) may include only its own folder; json/ is a shared layer"),
    ("json/value.hpp", '"engines/read/read.hpp"',
     "json/ (a shared layer) may include only its own folder and common/; engines/read/ is an engine"),
    ("engines/read/read.hpp", '"engines/plan/plan.hpp"',
     "engines/read/ (an engine) may include only its own folder and the shared layers; engines/plan/ is an engine"),
    ("engines/plan/plan.hpp", '"module/bodies.hpp"',
     "engines/plan/ (an engine) may include only its own folder and the shared layers, engines/read/, "
     "module/bodies.hpp from *_body.cpp; module/ is the frame"),
    ("engines/read/read_body.cpp", '"module/bodies.hpp"',
     "engines/read/ (an engine) may include only its own folder and the shared layers; module/ is the frame"),
    ("json/value.hpp", "<engines/plan/plan.hpp>",
     "json/ (a shared layer) may include only its own folder and common/; engines/plan/ is an engine"),
], ids=["shared above shared", "shared on an engine", "engine not named", "bodies outside a body file",
        "bodies not named", "angle brackets"])
def test_an_include_the_table_forbids_is_named_with_its_line_and_rule(tree, path, include, reason):
    write_source(tree / "src", path, [f"#include {include}"])
    assert problems(run(tree)) == [
        f'src/{path}:2: #include {include} breaks the layering: {reason} (CONTRIBUTING.md, "The layers of src/")']


@pytest.mark.parametrize("include, complaint", [
    ('"outcome.hpp"', 'names no file of src/'),
    ('"json/../common/outcome.hpp"', 'names no file of src/'),
    ('"json/missing.hpp"', 'names no file of src/'),
    ("COMMON_HEADER", "cannot check #include COMMON_HEADER"),
])
def test_an_include_that_cannot_be_placed_fails(tree, include, complaint):
    write_source(tree / "src", "common/outcome.hpp", [f"#include {include}"])
    [line] = problems(run(tree))
    assert line.startswith("src/common/outcome.hpp:2: ") and complaint in line


@pytest.mark.parametrize("old, new, complaint", [
    ("| `common/` | shared | nothing |", "| `common/` | shared | nothing |\n| `gone/` | shared | nothing |",
     "CONTRIBUTING.md:10: gone/ is no folder of src/"),
    ("| `json/` | shared | `common/` |", "| `json/` | shared | `common/`, `engines/read/` |",
     "CONTRIBUTING.md:8: a shared layer includes only shared layers, not engines/read/ (engine)"),
    ("| `common/` | shared | nothing |", "| `common/` | shared | `json/` |",
     "CONTRIBUTING.md: the table lets folders include each other in a cycle: common/ -> json/ -> common/"),
    ("| `engines/read/` | engine | the shared layers |", "| `engines/read/` | engine | anything |",
     "CONTRIBUTING.md:7: only the frame may include anything, not engines/read/ (engine)"),
    ("| `engines/read/` | engine | the shared layers |", "| `engines/read/` | engine | the shared layers and more |",
     'CONTRIBUTING.md:7: cannot read "the shared layers and more"'),
    ("| folder | layer | may include |", "| directory | layer | may include |",
     "CONTRIBUTING.md: expected one table whose columns begin"),
], ids=["missing folder", "shared on an engine", "cycle", "engine takes anything", "unreadable cell", "no table"])
def test_a_broken_table_fails(tree, old, new, complaint):
    contributing = tree / "CONTRIBUTING.md"
    assert old in contributing.read_text()
    contributing.write_text(contributing.read_text().replace(old, new))
    lines = problems(run(tree))
    assert any(line.startswith(complaint) for line in lines), lines


def test_a_source_file_outside_every_row_fails(tree):
    write_source(tree / "src", "engines/extra/extra.hpp", ['#include "common/outcome.hpp"'])
    assert problems(run(tree)) == [
        'src/engines/extra/extra.hpp: its folder has no row in the layering table '
        '(CONTRIBUTING.md, "The layers of src/")']


def test_this_checkouts_table_forbids_a_shared_layer_including_an_engine(tmp_path):
    shutil.copy(os.path.join(TOP, "CONTRIBUTING.md"), tmp_path)
    shutil.copytree(os.path.join(TOP, "src"), tmp_path / "src")
    header = tmp_path / "src" / "common" / "outcome.hpp"
    lines = header.read_text().splitlines(keepends=True)
    header.write_text("".join(lines[:1] + ['#include "engines/ast/callsite.hpp"\n'] + lines[1:]))
    [line] = problems(run(tmp_path))
    assert line.startswith('src/common/outcome.hpp:2: #include "engines/ast/callsite.hpp" breaks the layering: ')
