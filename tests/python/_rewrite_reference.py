"""A slow second path for ast_polyglot_rewrite, on Python's backtracking `re`.

Its results are what the rewriter must give: matches chosen the way a backtracking
matcher chooses them, `\\s` as the Unicode White_Space property, and the `$` rules of
the replacement templates. The tests compare the module with it on random texts, and
the benchmark takes its patterns. Python's own `\\s` is not White_Space (it also holds
U+001C to U+001F), so the class is spelt out.

Where the import line goes is read three times over, each way written apart from the
others so that one reading's slip shows against the rest:

- the module's own lexer (src/engines/rewriter/script_lexer.cpp, read token by token
  by import_statements.cpp): the reading the module runs, in one pass, linear in the
  text;
- the fuzz harness's plain reading (fuzz/ast_polyglot_rewrite_fuzzer.cpp, namespace
  `plain`), in C++ over marks: it checks the lexer's reading of the statements and the
  whole result on whatever bytes the fuzzer makes, broken UTF-8 included;
- this one, in Python over marks: it checks the module's whole result, on the random
  texts and the case tables of the tests.

Here each character is marked as code, blank (white space and comments) or literal,
and whether a `/` begins a regular expression, and whether a `{` opens a block or an
object literal, is decided by looking back over the marks; where a statement's line
ends is found by walking the marks forward from it.
"""

import bisect
import re

WHITE_SPACE = "[\t-\r \x85\xa0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000]"
WHITE_SPACE_CHARS = frozenset("\t\n\v\f\r \x85\xa0\u1680\u2028\u2029\u202f\u205f\u3000"
                              + "".join(chr(c) for c in range(0x2000, 0x200B)))

THEN = r"\.then\s*\(\s*(?:\(?\s*([a-zA-Z0-9_$]+)\s*\)?)\s*=>\s*([a-zA-Z0-9_$]+)\.json\s*\(\s*\)\s*\)"
ASSIGN = r"(const|let|var)\s+([a-zA-Z0-9_$]+)\s*=\s*await\s+([a-zA-Z0-9_$]+)\.json\s*\(\s*\)"
RETURN = r"return\s+await\s+([a-zA-Z0-9_$]+)\.json\s*\(\s*\)"
IMPORT_LINE = r"(?m)^import\s+.*?;?\s*$"
# What the import-line pattern covers after some place in its line.
REST_OF_IMPORT_LINE = r"(?m).*?;?\s*$"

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
        filled = template.replace("{}", schema_name.replace("$", "$$"))
        text = regex.sub(lambda m: expand(filled, m), text)
        applied = True
    if not applied and schema_name not in text:
        return text
    line = "import { " + schema_name + " } from '" + javascript_string(import_path) + "';\n"
    if "import { " + schema_name + " }" in text or "import {" + schema_name + "}" in text:
        return text
    last = insertion_point(text)
    if last is None:
        return line + text
    return text[:last] + "\n" + line + text[last:]


# The escapes of a single-quoted JavaScript string literal.
_ESCAPES = {"\\": "\\\\", "'": "\\'", "\n": "\\n", "\r": "\\r", "\u2028": "\\u2028", "\u2029": "\\u2029"}
_ESCAPES.update({c: "\\u%04x" % ord(c) for c in "\u061c\u200e\u200f\u202a\u202b\u202c\u202d\u202e"
                 "\u2066\u2067\u2068\u2069"})


def javascript_string(s):
    out = []
    for i, c in enumerate(s):
        if c == "@" and (s.startswith("vitest-environment", i + 1) or s.startswith("jest-environment", i + 1)):
            out.append("\\u0040")
        elif c == "=" and (s.endswith("sourceMappingURL", 0, i) or s.endswith("sourceURL", 0, i)):
            out.append("\\x3d")
        else:
            out.append(_ESCAPES.get(c, c))
    return "".join(out)


# The marks of the reading: a character of code is itself, a blank or a comment is " ",
# and the characters of a literal are these.
STRING, TEMPLATE, REGEX = "\x01", "\x02", "\x03"
LINE_ENDS = "\n\r\u2028\u2029"
EXPRESSION_KEYWORDS = {"return", "typeof", "instanceof", "in", "of", "new", "delete", "void", "throw", "case", "do",
                       "else", "yield", "await"}
# After these a statement begins: a regular expression may, and a `{` opens a block.
STATEMENT_KEYWORDS = {"do", "else"}
CONDITION_KEYWORDS = {"if", "while", "for", "with"}


def is_blank(c):
    return c in WHITE_SPACE_CHARS or c == "\ufeff"


def is_digit(c):
    return c.isascii() and c.isdigit()


def is_word(c):
    """A character of a name or number (in the marks: literals are no names)."""
    if c.isascii():
        return c.isalnum() or c in "_$#\\"
    return not is_blank(c)


def keyword_before(marks, end):
    """The name that ends at `end` in the marks, as far as it can be a keyword: "" for a
    number or the end of one (`1.of` is one number), and for a property name after a `.`
    that is not a number's."""
    start = end
    while start > 0 and is_word(marks[start - 1]):
        start -= 1
    if start == end or is_digit(marks[start]):
        return ""
    if start > 0 and marks[start - 1] == "." and is_number_dot(marks, start - 1):
        return ""
    before = last_mark(marks, start)
    if before >= 0 and marks[before] == "." and not is_number_dot(marks, before):
        return ""
    return "".join(marks[start:end])


def last_mark(marks, i):
    """The place of the last mark before i that is not blank, or -1."""
    j = i - 1
    while j >= 0 and marks[j] == " ":
        j -= 1
    return j


def is_number_dot(marks, j):
    """Whether the `.` at j ends a number (`1.`, `1_0.`): the name just before it begins
    with a digit and has no `.` of its own before it (as `1.5` and `.5` have)."""
    start = j
    while start > 0 and is_word(marks[start - 1]):
        start -= 1
    return start < j and is_digit(marks[start]) and (start == 0 or marks[start - 1] != ".")


def brace_opens_block(marks, i):
    """Whether the `{` at i opens a block or a body rather than an object literal."""
    j = last_mark(marks, i)
    if j < 0:
        return True
    c = marks[j]
    if c in (STRING, TEMPLATE, REGEX) or c in ")]};{":
        return True
    if c in ":>":
        # A body after a return type (`): T {`, `): Promise<T> {`), a class body after a
        # type's arguments (`extends A<T> {`), a labelled or `case` block, the body of an
        # arrow function. The object literals of `x ? {} : {}` and `{ a: {} }` are misread
        # so, and a `/` after them taken for a regular expression: that is rare.
        return True
    if c == ".":
        return is_number_dot(marks, j)
    if is_word(c):
        word = keyword_before(marks, j + 1)
        # `void` as a return type: `(): void {}`.
        return word == "void" or word not in EXPRESSION_KEYWORDS - STATEMENT_KEYWORDS
    return False


def opening_of(marks, j):
    """The place of the bracket that the `)` or `}` at j closes."""
    close = marks[j]
    opening = {")": "(", "}": "{"}[close]
    depth = 0
    while True:
        depth += {close: 1, opening: -1}.get(marks[j], 0)
        if depth == 0:
            return j
        j -= 1


def regex_may_begin(marks, i):
    j = last_mark(marks, i)
    if j < 0:
        return True
    c = marks[j]
    if c in (STRING, TEMPLATE, REGEX, "]"):
        return False
    if c == "}":
        return brace_opens_block(marks, opening_of(marks, j))
    if c == ".":
        return not is_number_dot(marks, j)
    if c == ")":
        k = opening_of(marks, j) - 1
        while k >= 0 and marks[k] == " ":
            k -= 1
        return keyword_before(marks, k + 1) in CONDITION_KEYWORDS
    if c in "+-":
        run = 0
        while j - run >= 0 and marks[j - run] == c:
            run += 1
        return run % 2 == 1
    if is_word(c):
        return keyword_before(marks, j + 1) in EXPRESSION_KEYWORDS
    return True


def read_marks(text):
    """(marks, string literal ends by start, block comments as (start, end), import line
    starts, where the text stops being readable or None)."""
    n = len(text)
    marks = [""] * n
    strings = {}
    comments = []
    starts = []
    stack = []  # (bracket, start); "`" is a template substitution, with its literal's start

    def template(i, literal_start):
        """Marks template text from i; the position after it, or None when not closed."""
        while i < n:
            if text[i] == "`":
                marks[i] = TEMPLATE
                return i + 1
            if text.startswith("${", i):
                marks[i], marks[i + 1] = TEMPLATE, "("
                stack.append(("`", literal_start))
                return i + 2
            step = 2 if text[i] == "\\" else 1
            for k in range(i, min(i + step, n)):
                marks[k] = TEMPLATE
            i += step
        return None

    # A `#!` line, after a byte-order mark too, is read as a comment.
    i = hashbang_line_terminator(text) if hashbang_start(text) is not None else 0
    marks[:i] = [" "] * i
    while i < n:
        c = text[i]
        if ((i == 0 or text[i - 1] == "\n") and not stack and text.startswith("import", i) and i + 6 < n
                and text[i + 6] in WHITE_SPACE_CHARS):
            starts.append(i)
        if is_blank(c):
            marks[i] = " "
            i += 1
        elif text.startswith("//", i):
            while i < n and text[i] not in LINE_ENDS:
                marks[i] = " "
                i += 1
        elif text.startswith("/*", i):
            close = text.find("*/", i + 2)
            if close < 0:
                return marks, strings, comments, starts, i
            for k in range(i, close + 2):
                marks[k] = " "
            comments.append((i, close + 2))
            i = close + 2
        elif c in "'\"":
            j = i + 1
            while j < n and text[j] != c and text[j] not in "\n\r":
                j += 3 if text.startswith("\\\r\n", j) else 2 if text[j] == "\\" else 1
            if j >= n or text[j] != c:
                return marks, strings, comments, starts, i
            for k in range(i, j + 1):
                marks[k] = STRING
            strings[i] = j + 1
            i = j + 1
        elif c == "`":
            marks[i] = TEMPLATE
            after = template(i + 1, i)
            if after is None:
                return marks, strings, comments, starts, i
            i = after
        elif c == "/" and regex_may_begin(marks, i):
            j = i + 1
            in_class = False
            while j < n and text[j] not in LINE_ENDS and (text[j] != "/" or in_class):
                if text[j] == "\\":
                    if j + 1 >= n or text[j + 1] in LINE_ENDS:
                        break
                    j += 1
                elif text[j] == "[":
                    in_class = True
                elif text[j] == "]":
                    in_class = False
                j += 1
            if j >= n or text[j] != "/":
                return marks, strings, comments, starts, i
            for k in range(i, j + 1):
                marks[k] = REGEX
            i = j + 1
        elif c in ")]}":
            if not stack:
                return marks, strings, comments, starts, i
            kind, start = stack[-1]
            if c == "}" and kind == "`":
                stack.pop()
                marks[i] = ")"
                after = template(i + 1, start)
                if after is None:
                    return marks, strings, comments, starts, start
                i = after
                continue
            if kind != {")": "(", "]": "[", "}": "{"}[c]:
                return marks, strings, comments, starts, i
            stack.pop()
            marks[i] = c
            i += 1
        else:
            if c in "([{":
                stack.append((c, i))
            # A control character in code is punctuation; its mark must not look like a literal's.
            marks[i] = "?" if c in (STRING, TEMPLATE, REGEX, "\0") else c
            i += 1
    return marks, strings, comments, starts, (stack[0][1] if stack else None)


def hashbang_start(text):
    """Where a `#!` line that the text begins with begins (0, or 1 after a byte-order mark),
    or None: nothing may come before that line, so the import goes after it."""
    if text.startswith("#!"):
        return 0
    if text.startswith("\ufeff#!"):
        return 1
    return None


def hashbang_line_terminator(text):
    """The place of the first line terminator of the `#!` line, or len(text)."""
    i = hashbang_start(text)
    while i < len(text) and text[i] not in LINE_ENDS:
        i += 1
    return i


UNREADABLE = object()


def read_statement(text, marks, strings, start, stop):
    """(end or None, the place last looked at) of the import statement at `start`, or
    UNREADABLE when that place is at or after `stop`."""
    n = len(text)

    def skip(p):
        while p < min(n, stop) and marks[p] == " ":
            p += 1
        return p

    def run(q):
        while q < n and q < stop and is_word(marks[q]):
            q += 1
        return q

    def word_at(p):
        """The name or number at p (a number with its one `.`: `1.`, `1.5`, `.5`), or ""."""
        if marks[p] == "." and p + 1 < min(n, stop) and is_digit(marks[p + 1]):
            q = run(p + 1)
        else:
            q = run(p)
            if q > p and is_digit(marks[p]) and q < min(n, stop) and marks[q] == ".":
                q = run(q + 1)
        return text[p:q], q

    pos = start + 6
    braces = 0
    while True:
        p = skip(pos)
        if p >= stop:
            return UNREADABLE
        if p >= n:
            return None, n
        c = marks[p]
        if p in strings:
            if braces == 0:
                end = strings[p]
                break
            pos = strings[p]
        elif c == "{":
            braces += 1
            pos = p + 1
        elif c == "}" and braces > 0:
            braces -= 1
            pos = p + 1
        elif c in "*,":
            pos = p + 1
        elif word_at(p)[0]:
            pos = word_at(p)[1]
        else:
            return None, p
    p = skip(end)
    if p >= stop:
        return UNREADABLE
    word, after_word = word_at(p) if p < n and is_word(marks[p]) else ("", p)
    if word == "with" or (word == "assert" and "\n" not in text[end:p]):
        q = skip(after_word)
        if q >= stop:
            return UNREADABLE
        if q >= n or marks[q] != "{":
            return end, q
        depth = 0
        k = q
        while True:
            if k >= stop:
                return UNREADABLE
            depth += {"{": 1, "}": -1}.get(marks[k], 0)
            if depth == 0:
                break
            k += 1
        end = k + 1
        p = skip(end)
        if p >= stop:
            return UNREADABLE
    if p < n and marks[p] == ";":
        return p + 1, p
    return end, p


def rest_of_line_from(text, comments, end):
    """Where the rest of the line on which a statement ends at `end` begins: past each
    block comment that holds the first line feed after it."""
    comment_starts = [start for start, _ in comments]
    p = end
    while True:
        q = text.find("\n", p)
        k = bisect.bisect_right(comment_starts, q) - 1
        if q < 0 or k < 0 or not comments[k][0] < q < comments[k][1]:
            return p
        p = comments[k][1]


def top_level_line_feed(text, marks, comments, anchor, stop):
    """The first line feed from `anchor` on that stands between tokens at the top level:
    white space, not a comment's, with every bracket and template substitution opened
    since `anchor` closed again (`anchor` is at the top level itself). A line feed in a
    literal, a block comment or brackets ends no line: an import line put after it would
    land inside them. len(text) when the text ends first; None when it stops being
    readable (at `stop`) first, since where the line ends is then unknown."""
    comment_starts = [start for start, _ in comments]
    depth = 0
    for p in range(anchor, min(len(text), stop)):
        mark = marks[p]
        if mark in ("(", "[", "{"):
            depth += 1
        elif mark in (")", "]", "}"):
            depth -= 1
        elif mark == " " and text[p] == "\n" and depth == 0 and not in_block_comment(comments, comment_starts, p):
            return p
    return len(text) if stop > len(text) else None


def first_token_after_word(marks, start, stop):
    """Where the code after the word `import` of the statement at `start` goes on: past the
    white space and comments after the word, which belong to the statement's first line
    (`import` alone on its line goes on on the next). len(text) at its end, `stop` where
    it stops being readable first."""
    p = start + len("import")
    while p < min(len(marks), stop) and marks[p] == " ":
        p += 1
    return p


def in_block_comment(comments, comment_starts, p):
    """Whether p lies inside one of the block comments, which are in order of place."""
    k = bisect.bisect_right(comment_starts, p) - 1
    return k >= 0 and p < comments[k][1]


def insertion_point(text):
    """Where the import line goes after a line feed of its own; None for the very start."""
    marks, strings, comments, starts, failure = read_marks(text)
    stop = len(text) + 1 if failure is None else failure
    statements = []
    readable_end = failure
    busy = 0
    for start in starts:
        if start < busy:
            continue  # a later line of the statement before
        reading = read_statement(text, marks, strings, start, stop)
        if reading is UNREADABLE:
            readable_end = start
            break
        statements.append((start, reading[0]))
        busy = reading[1]
    else:
        if failure is not None and statements and busy >= failure:
            readable_end = statements.pop()[0]
    import_line = re.compile(spell(IMPORT_LINE))
    if readable_end is not None:
        last = None
        for m in import_line.finditer(text, readable_end):
            last = m.end()
        if last is not None:
            return last
    rest_of_import_line = re.compile(spell(REST_OF_IMPORT_LINE))

    def after_line(q):
        return rest_of_import_line.match(text, q).end()

    if not statements:
        # Nothing may come before a `#!` line: after the line it ends, or, when that is
        # not known, after its first line feed.
        if hashbang_start(text) is None:
            return None
        feed = top_level_line_feed(text, marks, comments, hashbang_line_terminator(text), stop)
        return after_line(feed if feed is not None else 0)
    # After the line on which the last statement ends: from its end, or from the code
    # after its word `import` when it is no declaration.
    start, end = statements[-1]
    anchor = end if end is not None else first_token_after_word(marks, start, stop)
    feed = top_level_line_feed(text, marks, comments, anchor, stop)
    if feed is not None:
        return after_line(feed)
    # Where that line ends is not known: the placement of the plain pattern, moved past
    # the block comments that run on from the statement's end.
    if end is None:
        return import_line.match(text, start).end()
    return after_line(rest_of_line_from(text, comments, end))
