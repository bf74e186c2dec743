"""Placements of the rewriter's import line that once broke a file or hid the import, with
their counterparts that must stay as they were: (name, source, expected). Every source
is valid JavaScript, and every expected text imports S from './s' at the top level; the
exact texts are checked in test_rewriter.py and the parse in test_rewriter_tsc.py."""

IMPORT_S = "import { S } from './s';\n"
HEAD = "import a from 'a';\n"
# An import line in a block comment: a lexer thrown off before it would take it for code
# (or the import-line pattern would, once the text stops being readable).
TRAP = "\n/*\nimport b from 'b';\n*/\nconst d = await r.json();\n"
TRAP_DONE = "\n/*\nimport b from 'b';\n*/\nconst d = S.parse(await r.json());\n"


def after_head(name, line):
    """A line of code between the last import and the trap: the import goes after the head."""
    return (name, HEAD + line + TRAP, HEAD + IMPORT_S + "\n" + line + TRAP_DONE)


# A `/` after the `}` of an object literal divides; after a block or a body, a regular
# expression begins. The quote in "'/'" or "/'/" leaves a literal open if misread.
BRACE_LINES = [
    ("object literal", "const o = {} / 2; const s = '/';"),
    ("object literal after return", "function f() { return {} / 2; } const s = '/';"),
    ("object literals after ? and :", "const c = x ? {} : {} / 2; const s = '/';"),
    ("object literal in an object literal", "f({ a: {} / 2 }); const s = '/';"),
    ("object literal in a substitution", "const t = `${ {} / 2 }`; const s = '/';"),
    ("object literal after (", "const o = ({} / 2); const s = '/';"),
    ("block of if", "if (x) {}\n/'/.test(s);"),
    ("block of else", "if (x) {} else {}\n/'/.test(s);"),
    ("function body", "function g() {}\n/'/.test(s);"),
    ("class body", "class C {}\n/'/.test(s);"),
    ("body of an arrow function", "const h = () => {}\n/'/.test(s);"),
    ("block after a block", "{}\n{}\n/'/.test(s);"),
    ("block of try and finally", "try {} finally {}\n/'/.test(s);"),
]

# A number takes its `.` whole, so a `/` after it divides.
NUMBER_LINES = [
    ("number ending in a dot", "const h = 1. / 2; const s = '/';"),
    ("zero ending in a dot", "const h = 0. / 2; const s = '/';"),
    ("separated number ending in a dot", "const h = 1_0. / 2; const s = '/';"),
    ("number with an exponent after the dot", "const h = 1.e3 / 2; const s = '/';"),
    ("fraction", "const h = .5 / 2; const s = '/';"),
    ("fraction and a member", "const h = 1.5.toFixed() / 2; const s = '/';"),
    ("number and a member", "const h = 1..toFixed() / 2; const s = '/';"),
    ("hexadecimal", "const h = 0x1F / 2; const s = '/';"),
    ("big integer", "const h = 10n / 2n; const s = '/';"),
    ("regex after a number ending in a dot", "const h = 1.; /'/.test(s);"),
    ("condition after a number ending in a dot", "const q = 0. // a note\nif (q) /'/.test(s);"),
    ("keyword after a number ending in a dot", "const h = 1. in o; const s = '/';"),
]

PLACEMENT_CASES = [after_head(name, line) for name, line in BRACE_LINES + NUMBER_LINES] + [
    # Nothing may come before a `#!` line.
    ("hashbang without imports", "#!/usr/bin/env node\nconst d = await r.json();\n",
     "#!/usr/bin/env node\n" + IMPORT_S + "\nconst d = S.parse(await r.json());\n"),
    ("hashbang and an empty line", "#!/usr/bin/env node\n\nconst d = await r.json();\n",
     "#!/usr/bin/env node\n\n" + IMPORT_S + "\nconst d = S.parse(await r.json());\n"),
    ("hashbang with carriage returns", "#!/usr/bin/env node\r\nconst d = await r.json();\r\n",
     "#!/usr/bin/env node\r\n" + IMPORT_S + "\nconst d = S.parse(await r.json());\r\n"),
    ("hashbang alone", "#!/usr/bin/env node S", "#!/usr/bin/env node S\n" + IMPORT_S),
    ("hashbang and an import", "#!/usr/bin/env node\nimport a from 'a';\nconst d = await r.json();\n",
     "#!/usr/bin/env node\nimport a from 'a';\n" + IMPORT_S + "\nconst d = S.parse(await r.json());\n"),
    ("hashbang and an import in a comment", "#!/usr/bin/env node\n/*\nimport a from 'a';\n*/\nlet u = S;\n",
     "#!/usr/bin/env node\n" + IMPORT_S + "\n/*\nimport a from 'a';\n*/\nlet u = S;\n"),
    # A block comment that begins on the line where the last import ends and closes on a
    # later line: the import goes after the line on which it closes.
    ("comment over lines after the import", "import a from 'a'; /* note\n  more */\nlet u = S;\n",
     "import a from 'a'; /* note\n  more */\n" + IMPORT_S + "\nlet u = S;\n"),
    ("two comments over lines", "import a from 'a'; /* one\n */ /* two\n */\nlet u = S;\n",
     "import a from 'a'; /* one\n */ /* two\n */\n" + IMPORT_S + "\nlet u = S;\n"),
    ("code where the comment closes", "import a from 'a'; /* note\n */ const b = 1;\nlet u = S;\n",
     "import a from 'a'; /* note\n */ const b = 1;\n" + IMPORT_S + "\nlet u = S;\n"),
    ("comment before the semicolon", "import a from 'a' /* note\n */; const b = 1;\nlet u = S;\n",
     "import a from 'a' /* note\n */; const b = 1;\n" + IMPORT_S + "\nlet u = S;\n"),
    ("comment over lines, then the end", "import a from 'a'; /* S\n */",
     "import a from 'a'; /* S\n */\n" + IMPORT_S),
    ("comment over lines in a multi-line import", "import {\n  a,\n} from 'a'; /* note\n */\nlet u = S;\n",
     "import {\n  a,\n} from 'a'; /* note\n */\n" + IMPORT_S + "\nlet u = S;\n"),
    ("comment closed on its line", "import a from 'a'; /* note */\nlet u = S;\n",
     "import a from 'a'; /* note */\n" + IMPORT_S + "\nlet u = S;\n"),
    ("comment on the next line", "import a from 'a';\n/* note\n */\nlet u = S;\n",
     "import a from 'a';\n" + IMPORT_S + "\n/* note\n */\nlet u = S;\n"),
    ("comment opener in a line comment", "import a from 'a'; // see /*\nlet u = S; // */\n",
     "import a from 'a'; // see /*\n" + IMPORT_S + "\nlet u = S; // */\n"),
    ("comment opener in a string", "import a from 'a'; const q = '/*';\nlet u = S; // */\n",
     "import a from 'a'; const q = '/*';\n" + IMPORT_S + "\nlet u = S; // */\n"),
]
