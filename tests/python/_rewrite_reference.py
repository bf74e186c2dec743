"""A slow second path for ast_polyglot_rewrite, on Python's backtracking `re`.

Its results are what the rewriter must give: matches chosen the way a backtracking
matcher chooses them, `\\s` as the Unicode White_Space property, and the `$` rules of
the replacement templates. Used by the tests on random texts and by the benchmark.
Python's own `\\s` is not White_Space (it also holds U+001C to U+001F), so the class
is spelt out.
"""

import re

WHITE_SPACE = "[\t-\r \x85\xa0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000]"

THEN = r"\.then\s*\(\s*(?:\(?\s*([a-zA-Z0-9_$]+)\s*\)?)\s*=>\s*([a-zA-Z0-9_$]+)\.json\s*\(\s*\)\s*\)"
ASSIGN = r"(const|let|var)\s+([a-zA-Z0-9_$]+)\s*=\s*await\s+([a-zA-Z0-9_$]+)\.json\s*\(\s*\)"
RETURN = r"return\s+await\s+([a-zA-Z0-9_$]+)\.json\s*\(\s*\)"
IMPORT_LINE = r"(?m)^import\s+.*?;?\s*$"

# (pattern, template with {} for the schema name, whether the endpoint must occur)
RULES = [
    (THEN, ".then($1 => $2.json()).then(data => {}.parse(data))", True),
    (ASSIGN, "$1 $2 = {}.parse(await $3.json())", False),
    (RETURN, "return {}.parse(await $1.json())", False),
]


def spell(pattern):
    return pattern.replace(r"\s", WHITE_SPACE)


_NAME = re.compile(r"[A-Za-z0-9_]+")


def expand(template, match):
    """The template for one match, by the `$` rules."""
    def group(name):
        if name.isdigit() and name.isascii():
            number = int(name)
            return (match.group(number) or "") if number <= match.re.groups else ""
        index = match.re.groupindex.get(name)
        return (match.group(index) or "") if index is not None else ""

    out = []
    i = 0
    while i < len(template):
        c = template[i]
        if c != "$":
            out.append(c)
            i += 1
            continue
        nxt = template[i + 1:i + 2]
        if nxt == "$":
            out.append("$")
            i += 2
            continue
        if nxt == "{":
            close = template.find("}", i + 2)
            if close >= 0:
                out.append(group(template[i + 2:close]))
                i = close + 1
                continue
        else:
            name = _NAME.match(template, i + 1)
            if name:
                out.append(group(name.group()))
                i = name.end()
                continue
        out.append("$")
        i += 1
    return "".join(out)


def rewrite(source, endpoint, schema_name, import_path):
    needle = endpoint.strip('"').strip("'")
    text = source
    applied = False
    for pattern, template, needs_endpoint in RULES:
        regex = re.compile(spell(pattern))
        if applied or (needs_endpoint and needle not in text) or not regex.search(text):
            continue
        filled = template.replace("{}", schema_name)
        text = regex.sub(lambda m: expand(filled, m), text)
        applied = True
    if not applied and schema_name not in text:
        return text
    line = "import { " + schema_name + " } from '" + import_path + "';\n"
    if "import { " + schema_name + " }" in text or "import {" + schema_name + "}" in text:
        return text
    last = None
    for m in re.finditer(spell(IMPORT_LINE), text):
        last = m.end()
    if last is None:
        return line + text
    return text[:last] + "\n" + line + text[last:]
