"""ast_polyglot_rewrite on realistic TypeScript: every input type-checks with tsc, and so
does its rewrite.

tsc comes from tests/node/typescript (version pinned there), installed into
build/node/typescript by the node-tools installer. Without it the test is skipped, unless
TOLVANE_REQUIRE_NODE_TOOLS is "1". Everything is written to a temporary folder."""

import os
import shutil
import subprocess

import pytest

import tolvane._core as core

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TSC = os.path.join(REPO, "build", "node", "typescript", "node_modules", ".bin", "tsc")

TSCONFIG = """{
  "compilerOptions": {
    "strict": true,
    "noEmit": true,
    "target": "ES2022",
    "module": "ESNext",
    "moduleResolution": "Bundler",
    "lib": ["ES2022", "DOM"],
    "types": [],
    "skipLibCheck": true
  },
  "include": ["*.ts"]
}
"""

# Modules the inputs import from.
SUPPORT = {
    "schemas.ts": """export interface User { id: string; name: string }
export interface Order { id: string; total: number }
export const UserSchema = {
  parse(data: unknown): User {
    if (typeof data !== "object" || data === null) throw new Error("not a user");
    return data as User;
  },
};
export const OrderSchema = {
  parse(data: unknown): Order {
    if (typeof data !== "object" || data === null) throw new Error("not an order");
    return data as Order;
  },
};
""",
    "config.ts": "export interface Config { base: string; token: string }\n",
    "log.ts": "export function log(message: string): void { void message; }\n",
}

# (file name, source, schema_name, endpoint): each one valid TypeScript.
INPUTS = [
    ("then_chain.ts", """import type { Config } from './config';
import { log } from './log';

export function loadUsers(config: Config): Promise<unknown> {
  log("loading users");
  return fetch(`${config.base}/users`, { headers: { authorization: config.token } })
    .then((res) => res.json());
}

export function loadOrders(config: Config) {
  return fetch(config.base + "/orders").then(r => r.json());
}
""", "UserSchema", "\"'/users'\""),
    ("await_assign.ts", """import { log } from './log';

export async function getUser(id: string) {
  const res = await fetch(`/users/${id}`);
  const body = await res.json();
  log(`got ${id}`);
  let again = await res.json();
  return [body, again];
}

export async function getRaw(r: Response) {
  return await r.json();
}
""", "UserSchema", ""),
    ("await_return_crlf.ts", "import type { Config } from './config';\r\nimport { log } from './log';\r\n\r\n"
     "export async function getOrder(config: Config, id: string) {\r\n"
     "  const response = await fetch(`${config.base}/orders/${id}`);\r\n"
     "  log(id);\r\n"
     "  return await response.json();\r\n"
     "}\r\n", "OrderSchema", "/orders"),
    ("no_imports.ts", """export async function ping(res: Response): Promise<unknown> {
  var reply = await res.json();
  return reply;
}
""", "OrderSchema", "/ping"),
    ("already_imported.ts", """import { UserSchema } from './schemas';

export async function current() {
  const res = await fetch("/me");
  const me = await res.json();
  return UserSchema.parse(me);
}
""", "UserSchema", ""),
    ("mention_only.ts", """import { log } from './log';
// Responses here are validated with UserSchema by the caller.
export function note(): void { log("x"); }
""", "UserSchema", "/none"),
]


def tsc_or_skip():
    if os.path.exists(TSC) and shutil.which("node"):
        return TSC
    message = f"tsc not installed at {TSC} (see tests/node/typescript)"
    if os.environ.get("TOLVANE_REQUIRE_NODE_TOOLS") == "1":
        pytest.fail(message)
    pytest.skip(message)


def type_check(tsc, folder, files):
    for name, text in {**SUPPORT, **files}.items():
        with open(os.path.join(folder, name), "w", encoding="utf-8", newline="") as f:
            f.write(text)
    with open(os.path.join(folder, "tsconfig.json"), "w") as f:
        f.write(TSCONFIG)
    run = subprocess.run([tsc, "--noEmit", "-p", folder], capture_output=True, text=True, timeout=300)
    return run.returncode, run.stdout + run.stderr


def test_rewrites_of_valid_typescript_type_check(tmp_path):
    tsc = tsc_or_skip()
    originals = {name: source for name, source, _, _ in INPUTS}
    rewritten = {}
    for name, source, schema_name, endpoint in INPUTS:
        out = core.ast_polyglot_rewrite(source, "ts", endpoint, schema_name, "./schemas")
        assert out != source, name
        rewritten[name] = out
    assert ".then(data => UserSchema.parse(data))" in rewritten["then_chain.ts"]
    assert "return OrderSchema.parse(await response.json());" in rewritten["await_return_crlf.ts"]
    assert rewritten["no_imports.ts"].startswith("import { OrderSchema } from './schemas';\n")

    (tmp_path / "original").mkdir()
    (tmp_path / "rewritten").mkdir()
    code, output = type_check(tsc, str(tmp_path / "original"), originals)
    assert code == 0, "the inputs themselves do not type-check:\n" + output
    code, output = type_check(tsc, str(tmp_path / "rewritten"), rewritten)
    assert code == 0, output
