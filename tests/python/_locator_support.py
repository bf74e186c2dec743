"""Helpers for the locator and inventory tests: building trees, reading results."""

import json
import os

import tolvane._core as core


def write_tree(root, files):
    """Creates files under root from {relative path: text or bytes}."""
    for relative, content in files.items():
        path = os.path.join(os.fsencode(root), os.fsencode(relative))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        data = content.encode() if isinstance(content, str) else content
        with open(path, "wb") as f:
            f.write(data)


def link_lattice(root, levels, text):
    """Levels level00 ... each holding f.ts and two links (a, b) to the next level: every
    route followed would reach the last level 2**(levels - 1) times from the first.
    Returns the direct path of each level's file."""
    write_tree(root, {f"level{n:02d}/f.ts": text for n in range(levels)})
    for n in range(levels - 1):
        for link in ("a", "b"):
            os.symlink(f"../level{n + 1:02d}", os.path.join(root, f"level{n:02d}", link))
    return [os.path.join(root, f"level{n:02d}", "f.ts") for n in range(levels)]


def config(sdk_names=(), api_base_urls=(), method_patterns=(), extensions=None):
    document = {
        "sdk_names": list(sdk_names),
        "api_base_urls": list(api_base_urls),
        "method_patterns": list(method_patterns),
    }
    if extensions is not None:
        document["extensions"] = list(extensions)
    return json.dumps(document)


def locate(root, config_json=""):
    """The parsed ScanResult; also checks that the text is the pretty form."""
    text = core.ast_locate_callsites(str(root), config_json)
    result = json.loads(text)
    assert text == json.dumps(result, indent=2, ensure_ascii=False)
    return result


def records(result):
    """Each call site as (file_path, line, column, kind, pattern, alias)."""
    return [
        (c["file_path"], c["line_number"], c["column"], c["kind"], c["matched_pattern"], c["alias"])
        for c in result["callsites"]
    ]
