"""Placements of the rewriter's import line that once broke a file or hid the import, with
their counterparts that must stay as they were: (name, source, expected). Every source
is valid TypeScript, and every expected text imports S from './s' at the top level; the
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
    ("object literal after ?", "const c = x ? {} / 2 : 0; const s = '/';"),
    ("object literal after a comma", "f(0, {} / 2); const s = '/';"),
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

# TypeScript's bodies after a return type or a generic, and labelled and case blocks: a
# `{` after `void`, `>` or `:` opens a block.
TYPESCRIPT_BLOCK_LINES = [
    ("function body after a return type", "function f(): void {}\n/'/.test(s);"),
    ("body after a generic return type", "async function f(): Promise<void> {}\n/'/.test(s);"),
    ("class body after a generic", "class K extends Array<number> {}\n/'/.test(s);"),
    ("labelled block", "lbl: {}\n/'/.test(s);"),
    ("case block", "switch (x) { case 1: {}\n/'/.test(s); }"),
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

# The same read as a TypeScript body would be, so an object literal there that is then
# divided (NaN in any real code) leaves the rest of its line a literal: the import then
# goes by the last import line before that place, the head.
MISREAD_LINES = [
    ("object literals after ? and :", "const c = x ? {} : {} / 2;"),
    ("object literal in an object literal", "f({ a: {} / 2 });"),
]

# An import line in a template literal: a regular expression misread before it would
# leave a literal open, and the pattern's match in the template would count.
TEMPLATE_TRAP = "\nconst t = `\nimport b from 'b';\n`;\nconst d = await r.json();\n"
TEMPLATE_TRAP_DONE = "\nconst t = `\nimport b from 'b';\n`;\nconst d = S.parse(await r.json());\n"

# Code that begins on the last import's line and runs on over later lines: the import
# goes after the first line feed outside every literal, comment and bracket, also for an
# import that is no declaration and for a `#!` line (which any line terminator ends).
RUN_ON_LINES = [
    ("template over lines", "import a from 'a'; const t = `x\ny`;"),
    ("substitution over lines", "import a from 'a'; const t = `x${\n1}y`;"),
    ("substitution closed on the next line", "import a from 'a'; const t = `x${1\n}y`;"),
    ("string continued on the next line", "import a from 'a'; const s = 'p\\\nq';"),
    ("string continued after a carriage return", "import a from 'a'; const s = 'p\\\r\nq';"),
    ("call over lines", "import a from 'a'; f(\n1);"),
    ("object literal over lines", "import a from 'a'; const o = {\n k: 1 };"),
    ("multi-line import, then a call over lines", "import {\n a,\n} from 'a'; f(\n1);"),
    ("call over lines after a comment over lines", "import a from 'a'; /* note\n */ f(\n1);"),
    ("dynamic import, then a comment over lines", "import ('./m.mjs').then(f); /* note\n more */"),
    ("import of a require over lines", "import x = require(\n'y');"),
    ("import alone on its line, then a require", "import\nx = require('y');"),
    ("hashbang ended by a carriage return, then a comment over lines", "#!/usr/bin/env node\r/* note\n more */"),
    ("hashbang ended by a line separator, then a call over lines", "#!/usr/bin/env node\u2028f(\n1);"),
    ("byte-order mark before a hashbang", "\ufeff#!/usr/bin/env node"),
]

# Counterparts that keep their placement: (name, line, the part of it the import follows).
KEPT_LINES = [
    ("template closed on the import's line", "import a from 'a'; const t = `x`;", None),
    ("call closed on the import's line", "import a from 'a'; f(1);", None),
    ("code on the next line that opens a bracket", "import a from 'a';\nf(\n1);", "import a from 'a';"),
    ("hashbang, then an open call on the next line", "#!/usr/bin/env node\nf(\n1);", "#!/usr/bin/env node"),
]


def runs_on(name, line, head=None):
    """The line, and the code after it or after an import line in a comment after it; the
    import goes after `head`, the whole line unless given."""
    at = len(head if head is not None else line)
    return [(name + suffix, line + tail, line[:at] + "\n" + IMPORT_S + line[at:] + done)
            for suffix, tail, done in [("", "\nconst d = await r.json();\n", "\nconst d = S.parse(await r.json());\n"),
                                       (", then an import in a comment", TRAP, TRAP_DONE)]]


def runs_on_to_the_head(name, line):
    """The import goes after the head however the line is read after it."""
    return (name, HEAD + line + "\nconst d = await r.json();\n",
            HEAD + IMPORT_S + "\n" + line + "\nconst d = S.parse(await r.json());\n")


PLACEMENT_CASES = [after_head(name, line) for name, line in BRACE_LINES + TYPESCRIPT_BLOCK_LINES + NUMBER_LINES] + [
    runs_on_to_the_head(name, line) for name, line in MISREAD_LINES] + [
    (name + ", before an import in a template", HEAD + line + TEMPLATE_TRAP,
     HEAD + IMPORT_S + "\n" + line + TEMPLATE_TRAP_DONE) for name, line in TYPESCRIPT_BLOCK_LINES] + [
    case for name, line in RUN_ON_LINES for case in runs_on(name, line)] + [
    case for name, line, head in KEPT_LINES for case in runs_on(name, line, head)] + [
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
