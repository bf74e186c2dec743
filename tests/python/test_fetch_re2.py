"""scripts/fetch-re2 names a missing tool and its Debian package on one line, before fetching anything."""

import os
import subprocess

import pytest

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def path_without(tmp_path, hidden):
    """A folder of links to every command on the path (and in /usr/bin and /bin) but `hidden`."""
    farm = tmp_path / "bin"
    farm.mkdir()
    for folder in os.environ.get("PATH", "").split(os.pathsep) + ["/usr/bin", "/bin"]:
        if not os.path.isdir(folder):
            continue
        for name in os.listdir(folder):
            if name != hidden and not (farm / name).exists():
                (farm / name).symlink_to(os.path.join(folder, name))
    return str(farm)


@pytest.mark.parametrize("tool, package", [
    ("apt-get", "apt"),
    ("dpkg-source", "dpkg-dev"),
    ("perl", "perl"),
])
def test_a_missing_tool_is_named_with_its_package(tmp_path, tool, package):
    dest = tmp_path / "re2"
    done = subprocess.run([os.path.join(TOP, "scripts", "fetch-re2"), str(dest)], capture_output=True, text=True,
                          env=dict(os.environ, PATH=path_without(tmp_path, tool)), timeout=60)
    assert done.returncode == 1
    assert done.stdout == ""
    lines = done.stderr.splitlines()
    assert len(lines) == 1, done.stderr
    assert lines[0].startswith("fetch-re2: missing ")
    assert f"{tool} (Debian package {package})" in lines[0]
    assert package in lines[0].split("; install with: apt-get install ")[1].split()
    assert not dest.exists()
