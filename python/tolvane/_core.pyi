from typing import Dict, List, Literal

__all__ = [
    "sandbox_apply",
    "sandbox_check_supported",
    "schema_diff",
    "ast_locate_callsites",
    "fixweave_plan",
    "synthesize_contracts",
    "render_report_markdown",
    "workflow_validate",
    "workflow_execution_order",
    "inventory_scan",
    "trust_report_render",
    "dependency_graph_build",
    "dependency_graph_audit",
    "ast_polyglot_rewrite",
]

def sandbox_apply(worktree_path: str, block_network: bool) -> Literal[True]:
    """Confine this process for the rest of its life with a Seatbelt profile: read-write
    access to worktree_path and the temporary folders, read access to the system's own,
    credentials and shell files under HOME denied; with block_network, only local TCP and
    the name-resolution socket.

    Returns True. Raises ValueError "Sandbox application failed: ..." when the profile is
    refused, and always off macOS, where the process stays unconfined."""

def sandbox_check_supported() -> Dict[str, str]:
    """The fixed statement {"supported": "true", "platform": "macos", "details": ...}, the
    same on every platform and in every state: it tests nothing."""

def schema_diff(old_json: str, new_json: str) -> str:
    """Compare two OpenAPI documents (JSON texts) and classify every change as Info,
    Warning or Breaking.

    Returns JSON: {"old_spec", "new_spec", "endpoint_changes", "breaking_count",
    "warning_count", "info_count"}. Raises ValueError "JSON parse error: ..." for a
    document that is not JSON."""

def ast_locate_callsites(root_dir: str, config_json: str) -> str:
    """Walk root_dir and locate the imports, method calls, URL references and type
    references of the SDKs that config_json (a ScanConfig: "sdk_names", "api_base_urls",
    "method_patterns", optional "extensions"; "" or "{}" for the default) names, in the
    files with those extensions.

    Returns JSON: {"callsites", "files_scanned", "files_with_hits"}. Raises ValueError with
    the reader's message for an unreadable config_json; unreadable files are skipped."""

def fixweave_plan(old_json: str, new_json: str, repo_root: str, config_json: str) -> str:
    """Plan the repair of the code under repo_root for the changes between two OpenAPI
    documents: each call site found with config_json (a ScanConfig, "" or "{}" for the
    default) is confirmed affected, provably unaffected or unresolved with a reason.

    Returns the MaintenancePlan as JSON: {"status", "api_name", "old_version",
    "new_version", "breaking_changes", "total_affected_files", "total_affected_callsites",
    "impacted_endpoints", "patch_targets", "verification_specs"}. Raises ValueError for an
    unreadable config_json (the reader's message) or a document that is not JSON
    ("JSON parse error: ...")."""

def synthesize_contracts(api_name: str, old_ver: str, new_ver: str, specs_json: str, lang: str) -> str:
    """Write contract tests for a JSON list of VerificationSpec records (a plan's
    "verification_specs"): a vitest file for lang "ts", "typescript", "js" or
    "javascript", a pytest file for "py" or "python" (any case).

    Returns the file's text. Raises ValueError for another lang ("Unsupported contract
    language: ...") or an unreadable specs_json (the reader's message)."""

def render_report_markdown(plan_json: str) -> str:
    """Render a MaintenancePlan (the JSON of fixweave_plan) as a Markdown report.

    Returns the report's text. Raises ValueError with the reader's message for a text that
    is not a valid plan."""

def workflow_validate(workflow_json: str) -> List[str]:
    """Check a WorkflowDef document: that it has steps, that no step name repeats, and that
    every name a step depends on is another step's (cycles are not looked for).

    Returns the list of the problems found, empty when it is valid. Raises ValueError
    "Workflow parse error: ..." for a text that cannot be read as a workflow."""

def workflow_execution_order(workflow_json: str) -> List[str]:
    """Order the steps of a WorkflowDef document so that each comes after those it depends
    on; of the steps ready at once, the smallest name (by bytes) comes first.

    Returns the step names in that order. Raises ValueError "Workflow parse error: ..."
    for a text that cannot be read as a workflow, and "Circular dependency detected in
    workflow" when no such order exists."""

def inventory_scan(repo_root: str) -> str:
    """Walk repo_root for the built-in SDK providers (Stripe, OpenAI, Anthropic, Twilio,
    GitHub) and report each one used: its version, health and call sites.

    Returns JSON: {"repo_root", "dependencies", "files_scanned", "total_callsites"}.
    Raises nothing of its own; unreadable folders and files are skipped."""

def trust_report_render(plan_json: str) -> str:
    """Render a MaintenancePlan (the JSON of fixweave_plan) as a plain-text trust report.

    Returns the report's text. Raises ValueError with the reader's message for a text that
    is not a valid plan."""

def dependency_graph_build(repo_root: str = ".") -> str:
    """Build the typed dependency graph of the built-in SDK providers for repo_root: its
    package manifests and npm, pnpm, yarn and cargo lock files, and its call sites.

    Returns JSON: {"providers", "versions", "contracts", "manifest_deps", "wrappers",
    "callsites", "migrations", "edges"}. Raises nothing of its own; unreadable folders,
    files and dependencies are left out."""

def dependency_graph_audit(repo_root: str = ".") -> str:
    """Audit the dependency graph of repo_root (as dependency_graph_build builds it) into
    at-risk, watch-list and healthy providers.

    Returns JSON: {"total_providers_detected", "total_callsites_mapped", "at_risk",
    "watchlist", "healthy", "total_auto_repairable"}. Raises nothing of its own."""

def ast_polyglot_rewrite(source_code: str, _ext: str, endpoint: str, schema_name: str, import_path: str) -> str:
    """Rewrite TypeScript or JavaScript source so that a response body read with .json()
    goes through schema_name's parse, and add "import { schema_name } from 'import_path';"
    unless it is there already. The import goes after the last import statement at the top
    level: after the first line feed, from the end of that statement, that stands outside
    every comment, string, template literal, substitution, regular expression and bracket.
    With none, it goes likewise after a #! line that begins the text (after a byte-order
    mark, if any; the line may end at any line terminator), else at the top. _ext is
    ignored; the .then rule applies only when the source holds endpoint.

    Returns the source, unchanged when no rule applies and schema_name does not occur.
    Raises ValueError only if a rewrite pattern fails to compile, which the fixed
    patterns do not."""
