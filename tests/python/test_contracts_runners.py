"""Generated contract tests run by the real runners: vitest (the pinned copy installed
under build/node/vitest) and pytest (this interpreter's, in a subprocess). A file must
pass for a response that has every field, fail naming the field for one that lacks it,
and no value from a hostile document may run: every payload below would create its
marker file if it reached the code; the control tests show that each one does when
it is put into the test source unescaped."""

import json
import os
import pathlib
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

import pytest

import tolvane._core as core

REPO = pathlib.Path(__file__).resolve().parents[2]
VITEST_PACKAGES = REPO / "build" / "node" / "vitest" / "node_modules"
VITEST = VITEST_PACKAGES / ".bin" / "vitest"
FIXTURE_VARIABLE = "TOLVANE_CONTRACT_FIXTURE"


@pytest.fixture(scope="module")
def vitest():
    if not VITEST.exists():
        if os.environ.get("TOLVANE_REQUIRE_NODE_TOOLS") == "1":
            pytest.fail(f"vitest is not installed at {VITEST}")
        pytest.skip("vitest is not installed under build/node/vitest")
    return VITEST


def child_environment(fixture):
    # The runners get neither the sanitizer preload of a sanitized test run nor
    # options of the outer pytest.
    env = {k: v for k, v in os.environ.items()
           if k not in ("LD_PRELOAD", "ASAN_OPTIONS", "UBSAN_OPTIONS", "PYTEST_ADDOPTS", "PYTHONPATH")}
    env.update({FIXTURE_VARIABLE: str(fixture), "CI": "1", "NO_COLOR": "1", "PYTHONDONTWRITEBYTECODE": "1"})
    return env


# --- payloads --------------------------------------------------------------------

def js_statement(marker):
    return f"process.getBuiltinModule('fs').writeFileSync('{marker}', '')"


def py_statement(marker):
    return f"__import__('pathlib').Path('{marker}').touch()"


def utf7(text):
    """The text with each single quote written as UTF-7 writes it ('+ACc-')."""
    return text.replace("'", "+ACc-")


# Each payload: where it goes, its text for a marker, and the unescaped line of source
# it would land in (for the control).
PAYLOADS = {
    "js-property": lambda m: f"x'); {js_statement(m)}; ('",
    "js-backslash": lambda m: f"y\\'); {js_statement(m)}; ('",
    "js-title": lambda m: f"/e', () => {{}}); {js_statement(m)}; describe('",
    "js-header": lambda m: f"API\n{js_statement(m)};\n//",
    "js-header-separator": lambda m: f"1\u2028{js_statement(m)};\u2029//",
    "js-environment": lambda m: "@vitest-environment tolvane-no-such-environment",
    "py-literal": lambda m: f"x' or 1; {py_statement(m)}; assert 'x",
    "py-docstring": lambda m: f'/d"""; {py_statement(m)}; """',
    "py-doctest": lambda m: f"z\n>>> {py_statement(m)}\n",
    "py-header": lambda m: f"API\n{py_statement(m)}\n#",
    "py-encoding": lambda m: utf7(f"u' or 1; {py_statement(m)}; assert 'u"),
}


def control_sources(directory):
    """Each payload in the one line of source it targets, unescaped (as if the values
    went into the source as stored), with markers named control-*."""
    p = {name: make(directory / f"control-{name}") for name, make in PAYLOADS.items()}
    vitest_files = {
        "property.test.js": "import { it, expect } from 'vitest';\n"
                            f"it('t', () => {{\n  expect({{}}).not.toHaveProperty('{p['js-property']}');\n}});\n",
        "title.test.js": "import { describe, it } from 'vitest';\n"
                         f"describe('GET {p['js-title']} contract', () => {{\n  it('t', () => {{}});\n}});\n",
        "header.test.js": f"// Auto-generated contract tests for {p['js-header']} (1 \u2192 2)\n"
                          "import { it } from 'vitest';\nit('t', () => {});\n",
        "separator.test.js": f"// Auto-generated contract tests for A ({p['js-header-separator']} \u2192 2)\n"
                             "import { it } from 'vitest';\nit('t', () => {});\n",
        # Not code: the runner reads the words anywhere in a file and fails to load the
        # environment they name.
        "environment.test.js": f"import {{ it }} from 'vitest';\nit('{p['js-environment']}', () => {{}});\n",
    }
    pytest_files = {
        "test_literal.py": f"def test_t(response):\n    assert '{p['py-literal']}' in response\n",
        "test_docstring.py": f'class TestT:\n    """Contract tests for GET {p["py-docstring"]}"""\n',
        "test_doctest.py": f'def test_t():\n    """field \'{p["py-doctest"]}\' must be verified"""\n',
        "test_header.py": f"# Auto-generated contract tests for {p['py-header']} (1 -> 2)\n",
        "test_encoding.py": "# Auto-generated contract tests for A (1 -> 2 coding: utf-7)\n"
                            f"def test_t(request_params):\n    assert '{p['py-encoding']}' in request_params\n",
    }
    return vitest_files, pytest_files


def hostile_plan(directory):
    """A plan whose values carry every payload, with markers named pwned-*."""
    p = {name: make(directory / f"pwned-{name}") for name, make in PAYLOADS.items()}
    specs = [
        {"endpoint": p["js-title"], "method": "get",
         "fields_to_verify": ["response." + p["js-property"], "parameters." + p["js-backslash"],
                              "parameters." + p["js-environment"], "parameters." + p["py-literal"],
                              "response." + p["py-doctest"], "parameters." + p["py-encoding"], "id"]},
        {"endpoint": p["py-docstring"], "method": "post'\"\\\n",
         "fields_to_verify": ["response.amount"]},
    ]
    return {"api_name": p["js-header"] + p["py-header"] + " " + p["js-environment"],
            "old_ver": p["js-header-separator"], "new_ver": "2 coding: utf-7", "specs": specs}


ORDINARY_PLAN = {
    "api_name": "Payments API", "old_ver": "2023-10-16", "new_ver": "2024-06-20",
    "specs": [
        {"endpoint": "/v1/charges/{charge}", "method": "get",
         "fields_to_verify": ["parameters.limit", "response.data.id", "id", "amount"]},
        {"endpoint": "/v1/caf\u00E9s/{id}/r\u00E9sum\u00E9-v2.1", "method": "post",
         "fields_to_verify": ["response.\u00C9TAT", "parameters.\u0663"]},
        {"endpoint": "/customers/{customer}", "method": "delete", "fields_to_verify": []},
    ],
}


# Names that collide once named (classes across the file, methods within a class), names
# of characters Python would refuse or read otherwise, and values the runner would read
# as directives or that would display otherwise than they run.
NAMES_PLAN = {
    "api_name": "Names \u202eAPI", "old_ver": "1\u2066", "new_ver": "//# sourceMappingURL=/nonexistent/contracts.map",
    "specs": [
        {"endpoint": "/repos/{owner}/{repo}/compare/{basehead}", "method": "get",
         "fields_to_verify": ["parameters.nextToken", "parameters.NextToken", "StartTime<", "StartTime>",
                              "amount", "amount"]},
        {"endpoint": "/repos/{owner}/{repo}/compare/{base}...{head}", "method": "get",
         "fields_to_verify": ["x\u00b2", "x\u2460", "x\ufdfa", "\u24d0", "\u05d0\u05b4\u05b0"]},
        {"endpoint": "/x\u00b2 //# sourceMappingURL=/nonexistent/endpoint.map\u2028", "method": "get\u200f",
         "fields_to_verify": ["response.a\u2067b", "parameters.//# sourceURL=/nonexistent/p.js"]},
        {"endpoint": "/x", "method": "get\u00b2", "fields_to_verify": ["x"]},
    ],
}


def synthesize(plan, lang):
    return core.synthesize_contracts(plan["api_name"], plan["old_ver"], plan["new_ver"],
                                     json.dumps(plan["specs"]), lang)


def fixture_data(plans, lacking=None):
    """A response and request parameters that hold every field the plans check (by
    its full text, as both runners look a name up first), less `lacking`."""
    response, params = {}, {}
    for plan in plans:
        for spec in plan["specs"]:
            for field in spec["fields_to_verify"]:
                if field.startswith("parameters."):
                    params[field[len("parameters."):]] = 1
                else:
                    response[field[len("response."):] if field.startswith("response.") else field] = 1
    response.pop(lacking, None)
    return {"response": response, "request_params": params}


def expected_tests(plans):
    return sum(len(spec["fields_to_verify"]) for plan in plans for spec in plan["specs"])


# --- runners ---------------------------------------------------------------------

VITEST_SETUP = f"""import {{ readFileSync }} from 'node:fs';
const data = JSON.parse(readFileSync(process.env.{FIXTURE_VARIABLE}, 'utf8'));
globalThis.response = data.response;
globalThis.requestParams = data.request_params;
"""

CONFTEST = f"""import json
import os

import pytest

with open(os.environ["{FIXTURE_VARIABLE}"], encoding="utf-8") as f:
    DATA = json.load(f)


@pytest.fixture
def response():
    return DATA["response"]


@pytest.fixture
def request_params():
    return DATA["request_params"]
"""


def write_files_and_fixture(project, files, data):
    """Writes the generated files and the fixture the tests read; returns the fixture's path."""
    for name, text in files.items():
        (project / name).write_text(text, encoding="utf-8")
    fixture = project / "fixture.json"
    fixture.write_text(json.dumps(data))
    return fixture


def run_vitest(vitest_bin, project, files, data):
    """Runs the files in a project of their own; returns vitest's JSON report and its
    console output."""
    project.mkdir()
    # The test files import "vitest" from the project's own node_modules, which links
    # to the installed package; caches and the bundled config stay in the project.
    (project / "node_modules").mkdir()
    (project / "node_modules" / "vitest").symlink_to(VITEST_PACKAGES / "vitest", target_is_directory=True)
    (project / "package.json").write_text('{"private": true, "type": "module"}\n')
    (project / "setup.mjs").write_text(VITEST_SETUP)
    (project / "vitest.config.mjs").write_text(
        "export default {\n"
        f"  cacheDir: {json.dumps(str(project / '.vite'))},\n"
        "  test: { include: ['**/*.test.{ts,js}'], setupFiles: ['./setup.mjs'], environment: 'node',\n"
        "          watch: false, pool: 'threads' },\n"
        "};\n")
    fixture = write_files_and_fixture(project, files, data)
    report = project / "report.json"
    done = subprocess.run(
        [str(vitest_bin), "run", "--root", str(project), "--config", str(project / "vitest.config.mjs"),
         "--reporter=default", "--reporter=json", f"--outputFile.json={report}"],
        cwd=project, env=child_environment(fixture), capture_output=True, text=True, timeout=300)
    assert report.exists(), done.stdout + done.stderr
    return json.loads(report.read_text()), done.stdout + done.stderr


def vitest_results(report):
    """(suite failures, {title: (status, failure text)}) of a vitest report."""
    suites = [r["message"] for r in report["testResults"] if r["status"] == "failed" and not r["assertionResults"]]
    tests = {}
    for result in report["testResults"]:
        for a in result["assertionResults"]:
            title = " > ".join(a["ancestorTitles"] + [a["title"]])
            # Equal fields give equal titles: each test is counted.
            while title in tests:
                title += " (again)"
            tests[title] = (a["status"], "\n".join(a["failureMessages"]))
    return suites, tests


def run_pytest(project, files, data):
    """Runs the files with this interpreter's pytest; returns (errors, {test id: failure
    text or None})."""
    project.mkdir()
    (project / "pytest.ini").write_text("[pytest]\n")
    (project / "conftest.py").write_text(CONFTEST)
    fixture = write_files_and_fixture(project, files, data)
    junit = project / "junit.xml"
    done = subprocess.run(
        [sys.executable, "-m", "pytest", "-q", "-p", "no:cacheprovider", "--doctest-modules",
         "-c", str(project / "pytest.ini"), "--rootdir", str(project), f"--junitxml={junit}", str(project)],
        cwd=project, env=child_environment(fixture), capture_output=True, text=True, timeout=300)
    assert junit.exists(), done.stdout + done.stderr
    root = ElementTree.parse(junit).getroot()
    errors, tests = [], {}
    for case in root.iter("testcase"):
        name = f"{case.get('classname')}.{case.get('name')}"
        failure = case.find("failure")
        error = case.find("error")
        if error is not None:
            errors.append(name + ": " + (error.get("message") or ""))
        tests[name] = None if failure is None else (failure.get("message") or "") + (failure.text or "")
    return errors, tests, done.stdout


def markers(directory, prefix):
    return sorted(p.name for p in directory.iterdir() if p.name.startswith(prefix))


# --- tests -------------------------------------------------------------------------

@pytest.mark.parametrize("lacking", [None, "id"])
def test_vitest_runs_the_generated_files(vitest, tmp_path, lacking):
    hostile = hostile_plan(tmp_path)
    plans = [ORDINARY_PLAN, hostile, NAMES_PLAN]
    files = {"contracts.test.ts": synthesize(ORDINARY_PLAN, "ts"), "hostile.test.js": synthesize(hostile, "js"),
             "names.test.js": synthesize(NAMES_PLAN, "js")}
    report, output = run_vitest(vitest, tmp_path / "project", files, fixture_data(plans, lacking))
    suites, tests = vitest_results(report)
    # A file whose environment cannot be loaded counts as passed with no tests, and
    # the run reports an unhandled error: neither may happen.
    assert suites == [] and "Unhandled" not in output, output
    assert len(tests) == expected_tests(plans)
    failed = {title: text for title, (status, text) in tests.items() if status != "passed"}
    if lacking is None:
        assert failed == {}
    else:
        # The field id is checked once in each file; each check fails, naming it.
        assert len(failed) == 2
        assert "GET /v1/charges/{charge} contract > field 'id' must be verified" in failed
        for title, text in failed.items():
            assert title.endswith(" contract > field 'id' must be verified")
            assert 'to have property "id"' in text
    assert markers(tmp_path, "pwned-") == []


@pytest.mark.parametrize("lacking", [None, "id"])
def test_pytest_runs_the_generated_files(tmp_path, lacking):
    hostile = hostile_plan(tmp_path)
    plans = [ORDINARY_PLAN, hostile, NAMES_PLAN]
    files = {"test_contracts.py": synthesize(ORDINARY_PLAN, "py"), "test_hostile.py": synthesize(hostile, "python"),
             "test_names.py": synthesize(NAMES_PLAN, "py")}
    errors, tests, output = run_pytest(tmp_path / "project", files, fixture_data(plans, lacking))
    assert errors == [], output
    assert len(tests) == expected_tests(plans), output
    failed = {name: text for name, text in tests.items() if text is not None}
    if lacking is None:
        assert failed == {}, output
    else:
        assert sorted(name.split(".")[0] for name in failed) == ["test_contracts", "test_hostile"], output
        assert "test_contracts.TestGet_v1_charges_charge.test_field__id__must_be_verified" in failed
        for name, text in failed.items():
            assert name.endswith(".test_field__id__must_be_verified")
            assert "assert 'id' in " in text
    assert markers(tmp_path, "pwned-") == []


def test_vitest_control_payloads_run_when_unescaped(vitest, tmp_path):
    vitest_files, _ = control_sources(tmp_path)
    _, output = run_vitest(vitest, tmp_path / "project", vitest_files, fixture_data([]))
    # The runner tried to load the environment that the title names.
    assert "Cannot find module" in output and "tolvane-no-such-environment" in output, output
    assert markers(tmp_path, "control-") == [f"control-{n}" for n in sorted(PAYLOADS) if n.startswith("js-")
                                             and n != "js-environment" and n != "js-backslash"]


def test_pytest_control_payloads_run_when_unescaped(tmp_path):
    _, pytest_files = control_sources(tmp_path)
    run_pytest(tmp_path / "project", pytest_files, fixture_data([]))
    assert markers(tmp_path, "control-") == [f"control-{n}" for n in sorted(PAYLOADS) if n.startswith("py-")]
