"""ast_polyglot_rewrite: the three rewrite rules, their order, the import probes, where the
import line goes, the `$` rules of the templates and Unicode white space, as exact texts;
then random texts against a slow backtracking second path, and large bad inputs."""

import os
import random
import sys

import pytest

import tolvane._core as core

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _rewrite_cases as cases  # noqa: E402
import _rewrite_reference as reference  # noqa: E402

IMPORT_S = "import { S } from './s';\n"
THEN_DONE = ".then(res => res.json()).then(data => S.parse(data))"


def rewrite(source, endpoint="", schema_name="S", import_path="./s"):
    return core.ast_polyglot_rewrite(source, "ts", endpoint, schema_name, import_path)


@pytest.mark.parametrize("endpoint, applies", [
    ("\"'/users'\"", True),       # single quotes inside double quotes: /users
    ("'\"/users\"'", False),      # double quotes stay inside single quotes
    ('""/users""', True),         # every double quote at the ends goes
    ("''/users'", True),
    ("/users", True),
    ("' /users '", False),        # white space is kept
    ("", True),                   # an empty needle is in every text
    ('"""', True),
    ("'''", True),
    ("/orders", False),
    ("/Users", False),            # case counts
])
def test_endpoint_needle_selects_the_then_rule(endpoint, applies):
    source = "fetch('/users').then(res => res.json());\n"
    expected = IMPORT_S + "fetch('/users')" + THEN_DONE + ";\n" if applies else source
    assert rewrite(source, endpoint) == expected


def test_the_needle_is_looked_for_in_the_whole_text():
    source = "// '/users'\nget(a).then(r => r.json());\nget(b).then((x) => y.json());\n"
    assert rewrite(source, "'/users'") == IMPORT_S + (
        "// '/users'\nget(a).then(r => r.json()).then(data => S.parse(data));\n"
        "get(b).then(x => y.json()).then(data => S.parse(data));\n")


RULE_CASES = [
    # (name, source, expected without the import line put first)
    ("then bare parameter", "f().then(res => res.json())", "f()" + THEN_DONE),
    ("then parameter in parentheses", "f().then((res) => res.json())", "f()" + THEN_DONE),
    ("then loose spacing", "f().then ( ( r )  =>\n  r.json ( )\n )", "f().then(r => r.json()).then(data => S.parse(data))"),
    ("then other object", "f().then(r => body.json())", "f().then(r => body.json()).then(data => S.parse(data))"),
    ("then dollar names", "f().then($r => $r.json())", "f().then($r => $r.json()).then(data => S.parse(data))"),
    ("then needs the call closed", "f().then(res => res.json();", None),
    ("const", "const body = await res.json();", "const body = S.parse(await res.json());"),
    ("let", "let body = await res.json()", "let body = S.parse(await res.json())"),
    ("var spaced", "var  b\t=\n await   r.json( );", "var b = S.parse(await r.json());"),
    ("return", "return await res.json();", "return S.parse(await res.json());"),
    ("return spaced", "return\n  await r.json\t(\n);", "return S.parse(await r.json());"),
    ("return without await", "return res.json();", None),
    ("assignment without await", "const b = res.json();", None),
    ("case counts", "Return await r.json(); Let b = await r.json();", None),
    ("every match is replaced", "const a = await x.json(); let b = await y.json();",
     "const a = S.parse(await x.json()); let b = S.parse(await y.json());"),
    ("then first, with the needle", "f().then(r => r.json()); const a = await r.json(); return await r.json();",
     "f().then(r => r.json()).then(data => S.parse(data)); const a = await r.json(); return await r.json();"),
    ("assignment before return", "return await r.json(); const a = await r.json();",
     "return await r.json(); const a = S.parse(await r.json());"),
]


@pytest.mark.parametrize("name, source, expected", RULE_CASES, ids=[c[0] for c in RULE_CASES])
def test_rules(name, source, expected):
    assert rewrite(source) == (source if expected is None else IMPORT_S + expected)


def test_without_the_needle_the_later_rules_see_the_unchanged_text():
    source = "f().then(r => r.json()); const a = await r.json();"
    assert rewrite(source, "/x") == IMPORT_S + "f().then(r => r.json()); const a = S.parse(await r.json());"


def test_a_second_rewrite_adds_one_more_then_and_nothing_else():
    once = rewrite("import a from 'a';\nf().then(res => res.json());\nconst b = await r.json();\n")
    assert once == "import a from 'a';\n" + IMPORT_S + "\nf()" + THEN_DONE + ";\nconst b = await r.json();\n"
    assert rewrite(once) == once.replace(THEN_DONE, THEN_DONE + ".then(data => S.parse(data))")
    assigned = rewrite("const b = await r.json();\nreturn await q.json();\n", "/x")
    returned = rewrite(assigned, "/x")
    assert returned == IMPORT_S + "const b = S.parse(await r.json());\nreturn S.parse(await q.json());\n"
    assert rewrite(returned, "/x") == returned


@pytest.mark.parametrize("source, expected", [
    ("const a = 1;\n", "const a = 1;\n"),                                  # no rule, no mention
    ("let u: S = load();\n", IMPORT_S + "let u: S = load();\n"),            # a mention alone
    ("let u: Sx = load();\n", IMPORT_S + "let u: Sx = load();\n"),          # a plain substring
    ("import { S } from 'x';\nconst b = await r.json();",
     "import { S } from 'x';\nconst b = S.parse(await r.json());"),
    ("import {S} from 'x';\nlet u: S;", "import {S} from 'x';\nlet u: S;"),
    ("// import { S } is done\nconst b = await r.json();",
     "// import { S } is done\nconst b = S.parse(await r.json());"),
    ("import { S, T } from 'x';\nlet u: S;", "import { S, T } from 'x';\n" + IMPORT_S + "\nlet u: S;"),
    ("import {  S  } from 'x';\nlet u: S;", "import {  S  } from 'x';\n" + IMPORT_S + "\nlet u: S;"),
    ("import type { S } from 'x';\nlet u: S;", "import type { S } from 'x';\n" + IMPORT_S + "\nlet u: S;"),
])
def test_import_probes(source, expected):
    assert rewrite(source) == expected


@pytest.mark.parametrize("source, expected", [
    ("x", "import {  } from './s';\nx"),
    ("", "import {  } from './s';\n"),
    ("import {} from 'a';", "import {} from 'a';"),
    ("import {  } from 'a';", "import {  } from 'a';"),
])
def test_empty_schema_name(source, expected):
    assert rewrite(source, schema_name="") == expected


# Each text mentions S (in `let u: S` or `import S`) so that the import is considered.
INSERTION_CASES = [
    ("code follows at once", "import a from 'a';\nlet u: S;\n", "import a from 'a';\n" + IMPORT_S + "\nlet u: S;\n"),
    ("empty lines follow", "import a;\n\n\nlet u: S", "import a;\n\n\n" + IMPORT_S + "\nlet u: S"),
    ("blank lines follow", "import a;\n \t\n  \nlet u: S", "import a;\n \t\n  \n" + IMPORT_S + "\nlet u: S"),
    ("only a line feed follows", "import S from 'a';\n", "import S from 'a';\n\n" + IMPORT_S),
    ("only white space follows", "import S;\n  \n\t", "import S;\n  \n\t\n" + IMPORT_S),
    ("no line feed at the end", "import S;", "import S;\n" + IMPORT_S),
    ("no semicolon", "import a from 'a'\nlet u: S", "import a from 'a'\n" + IMPORT_S + "\nlet u: S"),
    ("the last of several", "import a;\nimport b;\n\nimport c;\nlet u: S",
     "import a;\nimport b;\n\nimport c;\n" + IMPORT_S + "\nlet u: S"),
    ("no import line", "let u: S;\n", IMPORT_S + "let u: S;\n"),
    ("carriage returns", "import a;\r\nimport b;\r\nlet u: S\r\n",
     "import a;\r\nimport b;\r\n" + IMPORT_S + "\nlet u: S\r\n"),
    ("carriage returns, then the end", "import S;\r\n", "import S;\r\n\n" + IMPORT_S),
    ("indented import", "  import a;\nlet u: S", IMPORT_S + "  import a;\nlet u: S"),
    ("import call", "import('./a');\nlet u: S", IMPORT_S + "import('./a');\nlet u: S"),
    ("importer", "importer a;\nlet u: S", IMPORT_S + "importer a;\nlet u: S"),
    ("import mid-line", "x; import a;\nlet u: S", IMPORT_S + "x; import a;\nlet u: S"),
    ("statement over several lines", "import a;\nimport {\n  b,\n} from 'b';\nlet u: S",
     "import a;\nimport {\n  b,\n} from 'b';\n" + IMPORT_S + "\nlet u: S"),
    ("a later line of a statement", "import {\n  b,\n} from 'b';\nlet u: S",
     "import {\n  b,\n} from 'b';\n" + IMPORT_S + "\nlet u: S"),
    ("import word and a line feed", "import\n{ b } from 'b';\nlet u: S",
     "import\n{ b } from 'b';\n" + IMPORT_S + "\nlet u: S"),
    ("after a rewrite", "import a;\nconst b = await r.json();",
     "import a;\n" + IMPORT_S + "\nconst b = S.parse(await r.json());"),
]


@pytest.mark.parametrize("schema_name", [
    "My$Schema", "$$S", "S$", "$2", "$1", "$01", "${2}x", "${1}a", "$1a", "$0", "$9", "$99999999999999999999999",
    "${}", "${name}", "A${B", "$_", "$-", "$\u00e9",
])
def test_dollar_in_the_schema_name(schema_name):
    # A `$` is a name character: the code calls exactly the name that the import line brings in.
    expected = "import { " + schema_name + " } from './s';\nconst b = " + schema_name + ".parse(await r.json());"
    assert rewrite("const b = await r.json();", schema_name=schema_name) == expected


def test_dollar_in_the_then_template_and_the_import_path():
    got = rewrite("f().then(r => q.json())", schema_name="$2", import_path="./$1")
    assert got == "import { $2 } from './$1';\nf().then(r => q.json()).then(data => $2.parse(data))"
    got = rewrite("return await q.json()", schema_name="${1}$$")
    assert got == "import { ${1}$$ } from './s';\nreturn ${1}$$.parse(await q.json())"


WHITE_SPACE = ["\x85", "\xa0", "\u1680", "\u2000", "\u200a", "\u2028", "\u2029", "\u202f", "\u205f", "\u3000",
               "\t", "\n", "\v", "\f", "\r"]
NOT_WHITE_SPACE = ["\u200b", "\u180e", "\x1c", "\x1f", "\ufeff", "\u2060"]


@pytest.mark.parametrize("ws", WHITE_SPACE, ids=[f"U+{ord(c):04X}" for c in WHITE_SPACE])
def test_unicode_white_space_in_every_rule(ws):
    then = f"f().then{ws}({ws}({ws}r{ws}){ws}=>{ws}r.json{ws}({ws}){ws})"
    assert rewrite(then) == IMPORT_S + "f().then(r => r.json()).then(data => S.parse(data))"
    assign = f"let{ws}b{ws}={ws}await{ws}r.json{ws}({ws})"
    assert rewrite(assign) == IMPORT_S + "let b = S.parse(await r.json())"
    ret = f"return{ws}await{ws}r.json{ws}({ws})"
    assert rewrite(ret) == IMPORT_S + "return S.parse(await r.json())"
    # The import line's white space after "import", and after the line up to its last line feed.
    line = f"import{ws}a;{ws}\n{ws}\ncode S"
    expected = f"import{ws}a;{ws}\n{ws}\n" + IMPORT_S + "\ncode S"
    if ws == "\n":
        expected = "import\na;\n\n\n\n" + IMPORT_S + "\ncode S"
    assert rewrite(line) == expected


@pytest.mark.parametrize("c", NOT_WHITE_SPACE, ids=[f"U+{ord(c):04X}" for c in NOT_WHITE_SPACE])
def test_characters_that_are_not_white_space(c):
    for source in [f"f().then({c}r => r.json())", f"let{c}b = await r.json()", f"return{c}await r.json()"]:
        assert rewrite(source) == source
    assert rewrite(f"import{c}a;\ncode S") == IMPORT_S + f"import{c}a;\ncode S"


def test_dot_stops_only_at_line_feeds():
    # U+2028, U+0085 and the carriage return are ordinary characters for `.`, so the
    # import line runs on over them.
    source = "import a;\u2028x\x85y\rz\ncode S"
    assert rewrite(source) == "import a;\u2028x\x85y\rz\n" + IMPORT_S + "\ncode S"


SPACES = ["", "", " ", "  ", "\n", "\r\n", "\t", "\xa0", "\u2028", "\u3000", "\x85", "\u200b", "\x1c"]
NAMES = ["r", "res", "$", "a_1", "x$y", "\u00e9", ""]
JUNK = ["import", " ", "\n", ";", "(", ")", "{", "}", "=", "S", "'/u'", "/u", "\U0001F600", "x.", "//", "$1"]


def random_text(rng):
    """Rule-shaped pieces with random spacing, some of them damaged, among other tokens."""
    def sp():
        return rng.choice(SPACES)

    def name():
        return rng.choice(NAMES)

    pieces = []
    for _ in range(rng.randrange(0, 8)):
        kind = rng.randrange(5)
        if kind == 0:
            open_paren, close_paren = rng.choice([("", ""), ("(", ")"), ("(", ""), ("", ")")])
            piece = (".then" + sp() + "(" + sp() + open_paren + sp() + name() + sp() + close_paren + sp() + "=>"
                     + sp() + name() + ".json" + sp() + "(" + sp() + ")" + sp() + ")")
        elif kind == 1:
            piece = (rng.choice(["const", "let", "var", "Let"]) + sp() + name() + sp() + "=" + sp() + "await" + sp()
                     + name() + ".json" + sp() + "(" + sp() + ")")
        elif kind == 2:
            piece = "return" + sp() + rng.choice(["await", ""]) + sp() + name() + ".json" + sp() + "(" + sp() + ")"
        elif kind == 3:
            piece = (rng.choice(["", "", " "]) + "import" + sp() + rng.choice(["a", "{ S }", "{S}", "{", "(x)", ""])
                     + rng.choice(["", ";"]) + sp() + sp() + rng.choice(["\n", "\r\n", ""]))
        else:
            piece = "".join(rng.choice(JUNK) for _ in range(rng.randrange(1, 6)))
        if piece and rng.random() < 0.2:
            cut = rng.randrange(len(piece))
            piece = piece[:cut] + piece[cut + 1:]
        pieces.append(piece)
    return "".join(pieces)


def test_random_texts_agree_with_a_backtracking_matcher():
    rng = random.Random(14)
    for _ in range(4000):
        source = random_text(rng)
        endpoint = rng.choice(["", "'/u'", "\"/u\"", "/v", "\"'/u'\""])
        schema_name = rng.choice(["S", "", "My$Schema", "$1", "${2}", "$$", "a", "$0"])
        got = rewrite(source, endpoint, schema_name, "./p")
        assert got == reference.rewrite(source, endpoint, schema_name, "./p"), (source, endpoint, schema_name)


def test_rule_templates_from_the_reference_agree():
    source = ("import x from 'x';\r\n\r\nf().then((res)=>res.json());\nconst d = await res.json();\n"
              "return await res.json();\n")
    for endpoint in ["", "/nowhere"]:
        assert rewrite(source, endpoint) == reference.rewrite(source, endpoint, "S", "./s")


# Large bad inputs: the results the rules give, without a crash and in linear time (the
# timings over growing sizes are in bench/bench_rewriter_scaling.py).
MILLION = 1_000_000


@pytest.mark.parametrize("name, source, expected", [
    ("then openings without a close", ".then(" * MILLION, None),
    ("then with a million blanks", ".then(r => r.json()" + " " * MILLION + ";", None),
    ("then with a million blanks, closed", ".then(r => r.json()" + " " * MILLION + ")",
     IMPORT_S + ".then(r => r.json()).then(data => S.parse(data))"),
    ("assignment with a million blanks", "const a =" + "\u3000" * MILLION + "await r.json(;", None),
    ("import line with a million blanks", "import a" + " " * MILLION + "b\nS",
     "import a" + " " * MILLION + "b\n" + IMPORT_S + "\nS"),
    ("import word with a million blank lines", "import" + "\n" * MILLION + "S",
     "import" + "\n" * MILLION + "S\n" + IMPORT_S),
])
def test_large_bad_inputs(name, source, expected):
    assert rewrite(source) == (source if expected is None else expected)


def test_a_million_import_lines():
    source = "import a;\n" * MILLION + "let u: S;\n"
    assert rewrite(source) == "import a;\n" * MILLION + IMPORT_S + "\nlet u: S;\n"


def test_long_lines_and_many_matches():
    line = "x" * 10_000_000
    source = line + "\nconst a = await r.json();\n" * 1000 + line
    assert rewrite(source) == IMPORT_S + line + "\nconst a = S.parse(await r.json());\n" * 1000 + line


# Where the import line goes, read as code: the last import statement at the top level
# counts, up to its end, and lines inside comments, literals and brackets do not.
STATEMENT_CASES = [
    ("a statement over several lines", "import {\n  a,\n  b,\n} from 'x';\nconst d = await r.json();\n",
     "import {\n  a,\n  b,\n} from 'x';\nimport { S } from './s';\n\nconst d = S.parse(await r.json());\n"),
    ("without a semicolon", "import {\n  a,\n} from 'a'\nlet u: S", "import {\n  a,\n} from 'a'\n" + IMPORT_S + "\nlet u: S"),
    ("the module string on a later line", "import a from\n  'a';\nlet u: S", "import a from\n  'a';\n" + IMPORT_S + "\nlet u: S"),
    ("carriage returns", "import {\r\n  a,\r\n} from 'a';\r\nlet u: S\r\n",
     "import {\r\n  a,\r\n} from 'a';\r\n" + IMPORT_S + "\nlet u: S\r\n"),
    ("attributes over lines", "import d from './d.json' with {\n  type: 'json',\n};\nlet u: S",
     "import d from './d.json' with {\n  type: 'json',\n};\n" + IMPORT_S + "\nlet u: S"),
    ("attributes on the next line", "import d from './d.json'\nwith { type: 'json' }\nlet u: S",
     "import d from './d.json'\nwith { type: 'json' }\n" + IMPORT_S + "\nlet u: S"),
    ("assert on the same line", "import {\n  d,\n} from './d.json' assert { type: 'json' };\nlet u: S",
     "import {\n  d,\n} from './d.json' assert { type: 'json' };\n" + IMPORT_S + "\nlet u: S"),
    ("quoted names in the braces", "import { 'a-b' as ab,\n  c } from 'x';\nlet u: S",
     "import { 'a-b' as ab,\n  c } from 'x';\n" + IMPORT_S + "\nlet u: S"),
    ("code after the end on its line", "import {\n  a,\n} from 'a'; const x = 1;\nlet u: S",
     "import {\n  a,\n} from 'a'; const x = 1;\n" + IMPORT_S + "\nlet u: S"),
    ("two without semicolons", "import a from 'a'\nimport b from 'b'\nlet u: S",
     "import a from 'a'\nimport b from 'b'\n" + IMPORT_S + "\nlet u: S"),
    ("not a declaration: the line as before", "import a from 'a';\nimport x = require('y');\nlet u: S",
     "import a from 'a';\nimport x = require('y');\n" + IMPORT_S + "\nlet u: S"),
    ("an import line in a doc comment", "import a from 'a';\n/**\n * Example:\nimport { b } from 'b';\n */\nlet u: S",
     "import a from 'a';\n" + IMPORT_S + "\n/**\n * Example:\nimport { b } from 'b';\n */\nlet u: S"),
    ("only a doc comment", "/*\nimport b from 'b';\n*/\nlet u: S", IMPORT_S + "/*\nimport b from 'b';\n*/\nlet u: S"),
    ("a template literal", "import a from 'a';\nconst t = `\nimport b from 'b';\n`;\nlet u: S",
     "import a from 'a';\n" + IMPORT_S + "\nconst t = `\nimport b from 'b';\n`;\nlet u: S"),
    ("nested substitutions", "import a from 'a';\nconst t = `x ${f(`\nimport c from 'c';\n${ {k: `\nimport d from 'd';\n`}.k }`)}"
     "\nimport e from 'e';\n`;\nlet u: S",
     "import a from 'a';\n" + IMPORT_S + "\nconst t = `x ${f(`\nimport c from 'c';\n${ {k: `\nimport d from 'd';\n`}.k }`)}"
     "\nimport e from 'e';\n`;\nlet u: S"),
    ("a string continued over a line", "import a from 'a';\nconst s = 'x\\\nimport b from \"b\";';\nlet u: S",
     "import a from 'a';\n" + IMPORT_S + "\nconst s = 'x\\\nimport b from \"b\";';\nlet u: S"),
    ("inside a function", "import a from 'a';\nfunction f() {\nimport b from 'b';\n}\nlet u: S",
     "import a from 'a';\n" + IMPORT_S + "\nfunction f() {\nimport b from 'b';\n}\nlet u: S"),
    ("inside an ambient module", "import a from 'a';\ndeclare module 'm' {\nimport b from 'b';\n}\nlet u: S",
     "import a from 'a';\n" + IMPORT_S + "\ndeclare module 'm' {\nimport b from 'b';\n}\nlet u: S"),
    ("after a hashbang", "#!/usr/bin/env node\nimport a from 'a';\n/*\nimport b from 'b';\n*/\nlet u: S",
     "#!/usr/bin/env node\nimport a from 'a';\n" + IMPORT_S + "\n/*\nimport b from 'b';\n*/\nlet u: S"),
    # Where the text stops being readable as code, the import-line pattern's matches from
    # there on count as they are.
    ("an unclosed comment", "import a from 'a';\n/*\nimport b from 'b';\nlet u: S",
     "import a from 'a';\n/*\nimport b from 'b';\n" + IMPORT_S + "\nlet u: S"),
    ("an unclosed template", "import a from 'a';\nconst t = `\nimport b from 'b';\nlet u: S",
     "import a from 'a';\nconst t = `\nimport b from 'b';\n" + IMPORT_S + "\nlet u: S"),
    ("a string not closed on its line", "import a from 'a';\nconst s = 'x\nimport b from 'b';\nlet u: S",
     "import a from 'a';\nconst s = 'x\nimport b from 'b';\n" + IMPORT_S + "\nlet u: S"),
    ("a bracket left open", "import a from 'a';\nfunction f() {\nimport b from 'b';\nlet u: S",
     "import a from 'a';\nfunction f() {\nimport b from 'b';\n" + IMPORT_S + "\nlet u: S"),
    ("an unclosed statement", "import {\n  a,\nlet u: S", "import {\n" + IMPORT_S + "\n  a,\nlet u: S"),
    ("read up to an unclosed comment", "import a from 'a';\n/*\nimport b from 'b';\n*/\nlet u: S\n/* open",
     "import a from 'a';\n" + IMPORT_S + "\n/*\nimport b from 'b';\n*/\nlet u: S\n/* open"),
]


# The placement of the plain rule, then where the reading of the code moves it.
@pytest.mark.parametrize("name, source, expected", INSERTION_CASES + STATEMENT_CASES,
                         ids=[c[0] for c in INSERTION_CASES + STATEMENT_CASES])
def test_where_the_import_line_goes(name, source, expected):
    assert rewrite(source) == expected
    assert reference.rewrite(source, "", "S", "./s") == expected


# A line that holds a `/` before a quote: read rightly, the text is code to its end and
# the import line goes after "import b"; read wrongly (a regular expression for a
# division, or the reverse), the quote leaves a literal open, the pattern's matches count
# from there, and the commented import line would be taken.
SLASH_LINES = [
    ("division after a parenthesis", "const r = (a + b) / 2; const s = '/';"),
    ("division after a name", "const h = total / 2; const s = '/';"),
    ("division after a number", "const h = 10 / 2; const s = '/';"),
    ("division after a bracket", "const h = xs[0] / 2; const s = '/';"),
    ("division after ++", "i++ / 2; const s = '/';"),
    ("division after a keyword as a property", "const h = o.return / 2; const s = '/';"),
    ("division after a template", "const t = `${a}` / 2; const s = '/';"),
    ("division after a regular expression's flags", "const n = /x/g / 2; const s = '/';"),
    ("regex after =", "const q = /'/;"),
    ("regex after an if condition", "if (ok) /'/.test(s);"),
    ("regex after return", "function f(s) { return /'/.test(s); }"),
    ("regex after a block", "{}\n/'/.test(s);"),
    ("regex after ? and :", "x = y ? /'/ : /\"/;"),
    ("regex after typeof", "t = typeof /'/;"),
    ("a slash in a class", "const r = /[/']/;"),
    ("an escaped slash", "const r = /\\/'/;"),
    ("slash-star in a string", "const s = \"/*\";"),
    ("slash-star in a regex", "const r = /\\/*'/;"),
]


@pytest.mark.parametrize("name, line", SLASH_LINES, ids=[c[0] for c in SLASH_LINES])
def test_regular_expressions_told_from_division(name, line):
    head = "import b from 'b';\n"
    tail = "\n/*\nimport c from 'c';\n*/\nlet u: S"
    assert rewrite(head + line + tail) == head + IMPORT_S + "\n" + line + tail


@pytest.mark.parametrize("name, source, expected", cases.PLACEMENT_CASES, ids=[c[0] for c in cases.PLACEMENT_CASES])
def test_placements_that_once_hid_the_import(name, source, expected):
    assert rewrite(source) == expected
    assert reference.rewrite(source, "", "S", "./s") == expected


LEXING_PIECES = ["import a from 'a';\n", "import {\n", "  b,\n", "} from 'b'", ";", "\n", "\n", "/*", "*/", "//",
                 "'", '"', "`", "${", "}", "{", "(", ")", "[", "]", "/", "/", "x", " ", "return ", "if (x) ", "import ",
                 " with { type: 'json' }", "\r\n", "\u2028", "++", "a.", "2", "\\", "#!", "S", "import\u00a0", "=",
                 "\ufeff", "\u00e9", "\x02", "\x00", "1.", "0. ", ".5", "=> ", "? ", ": ", "else ", "{}", "/* c\n */",
                 " /*\n", "\r", "\ufeff#!", "): void {}", "lbl: {}", "> {}", "(\n", "`x\ny`", "`${\n1}\n`", "`${\n}`",
                 "'p\\\nq'", "import x = require(", "import ("]


def test_random_code_agrees_with_a_reading_by_marks():
    rng = random.Random(21)
    for _ in range(4000):
        source = "".join(rng.choice(LEXING_PIECES) for _ in range(rng.randrange(1, 16))) + "\nS"
        assert rewrite(source) == reference.rewrite(source, "", "S", "./s"), source


def decode_javascript_string(content):
    """The value of a single-quoted JavaScript literal's content that holds only the escapes
    written for it, or None when it holds a raw character that it must not."""
    out = []
    i = 0
    while i < len(content):
        c = content[i]
        if c in "'\n\r\u2028\u2029" or c in BIDI_CONTROLS:
            return None
        if c != "\\":
            out.append(c)
            i += 1
            continue
        e = content[i + 1]
        if e in "u":
            out.append(chr(int(content[i + 2:i + 6], 16)))
            i += 6
        elif e == "x":
            out.append(chr(int(content[i + 2:i + 4], 16)))
            i += 4
        else:
            out.append({"n": "\n", "r": "\r"}.get(e, e))
            i += 2
    return "".join(out)


BIDI_CONTROLS = "\u061c\u200e\u200f\u202a\u202b\u202c\u202d\u202e\u2066\u2067\u2068\u2069"


@pytest.mark.parametrize("import_path", [
    "./schemas'; globalThis.evil(); '",
    "./a\\'; evil(); //",
    "a\\b",
    "a\nb\rc",
    "./x\u2028evil()\u2029",
    "./\u202eevil\u202c" + BIDI_CONTROLS,
    "./a/*b*/c",
    "@vitest-environment node",
    "//# sourceMappingURL=/p",
    "//# sourceURL=x",
    "$1${2}$$",
])
def test_the_import_path_stays_one_string(import_path):
    got = rewrite("const b = await r.json();", import_path=import_path)
    head, _, rest = got.partition("\n")
    assert rest == "const b = S.parse(await r.json());"
    assert head.startswith("import { S } from '") and head.endswith("';")
    content = head[len("import { S } from '"):-2]
    assert decode_javascript_string(content) == import_path
    assert "sourceMappingURL=" not in content and "sourceURL=" not in content


def test_an_ordinary_import_path_is_written_as_it_is():
    for path in ["./schemas", "../lib/schemas.js", "@scope/pkg/schemas", "./d\u00e9j\u00e0/\u4e2d.ts"]:
        assert rewrite("let u: S;", import_path=path) == "import { S } from '" + path + "';\nlet u: S;"
