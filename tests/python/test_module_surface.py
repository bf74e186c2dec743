"""The module as the interpreter sees it: registration, __all__, signatures."""

import ctypes
import importlib.util
import inspect

import pytest

import tolvane._core as core

NAMES = [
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

SIGNATURES = {
    "sandbox_apply": "(worktree_path, block_network)",
    "sandbox_check_supported": "()",
    "schema_diff": "(old_json, new_json)",
    "ast_locate_callsites": "(root_dir, config_json)",
    "fixweave_plan": "(old_json, new_json, repo_root, config_json)",
    "synthesize_contracts": "(api_name, old_ver, new_ver, specs_json, lang)",
    "render_report_markdown": "(plan_json)",
    "workflow_validate": "(workflow_json)",
    "workflow_execution_order": "(workflow_json)",
    "inventory_scan": "(repo_root)",
    "trust_report_render": "(plan_json)",
    "dependency_graph_build": '(repo_root=".")',
    "dependency_graph_audit": '(repo_root=".")',
    "ast_polyglot_rewrite": "(source_code, _ext, endpoint, schema_name, import_path)",
}


def test_all_lists_the_fourteen_functions_in_registration_order():
    assert core.__all__ == NAMES
    assert set(NAMES) <= set(dir(core))


def test_module_doc_is_empty_and_name_is_the_dotted_path():
    assert core.__doc__ == ""
    assert core.__name__ == "tolvane._core"


@pytest.mark.parametrize("name", NAMES)
def test_function_attributes(name):
    function = getattr(core, name)
    assert function.__text_signature__ == SIGNATURES[name]
    assert function.__doc__ is None
    assert function.__self__ is core
    assert function.__module__ == "tolvane._core"
    assert function.__name__ == name


@pytest.mark.parametrize("name", ["dependency_graph_build", "dependency_graph_audit"])
def test_inspect_shows_the_only_default(name):
    parameter = inspect.signature(getattr(core, name)).parameters["repo_root"]
    assert parameter.default == "."


def test_module_carries_nothing_but_the_functions():
    public = {n for n in dir(core) if not n.startswith("__")}
    assert public == set(NAMES)
    assert not hasattr(core, "InternalFailure")


def _fresh_module():
    spec = importlib.util.find_spec("tolvane._core")
    return spec, importlib.util.module_from_spec(spec)


def _run_exec_step_again(module):
    # The import machinery runs the step once per module object; the interpreter's
    # PyModule_ExecDef runs the definition's step on demand.
    api = ctypes.pythonapi
    api.PyModule_GetDef.restype = ctypes.c_void_p
    api.PyModule_GetDef.argtypes = [ctypes.py_object]
    api.PyModule_ExecDef.restype = ctypes.c_int
    api.PyModule_ExecDef.argtypes = [ctypes.py_object, ctypes.c_void_p]
    assert api.PyModule_ExecDef(module, api.PyModule_GetDef(module)) == 0


def test_exec_step_run_twice_appends_the_names_again():
    spec, module = _fresh_module()
    spec.loader.exec_module(module)
    first = module.schema_diff
    _run_exec_step_again(module)
    assert module.__all__ == NAMES + NAMES
    assert module.schema_diff is not first


def test_exec_step_refuses_an_all_that_is_not_a_list():
    spec, module = _fresh_module()
    module.__all__ = ("x",)
    with pytest.raises(TypeError) as caught:
        spec.loader.exec_module(module)
    assert str(caught.value) == "'tuple' object is not an instance of 'list'"
    assert not hasattr(module, "sandbox_apply")


def test_exec_step_accepts_a_list_subclass():
    class Names(list):
        pass

    spec, module = _fresh_module()
    module.__all__ = Names(["x"])
    spec.loader.exec_module(module)
    assert module.__all__ == ["x"] + NAMES
