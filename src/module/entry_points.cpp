// Entry points of the module functions: each binds its signature to its body.
#include "module/entry_points.hpp"

#include "module/bodies.hpp"
#include "module/call_frame.hpp"

namespace tolvane::frame {
namespace {

constexpr parameter text(const char* name) { return {name, parameter_kind::text}; }

constexpr signature k_sandbox_apply{
    "sandbox_apply()", {text("worktree_path"), parameter{"block_network", parameter_kind::boolean}}, 2, 2};
constexpr signature k_schema_diff{"schema_diff()", {text("old_json"), text("new_json")}, 2, 2};
constexpr signature k_ast_locate_callsites{"ast_locate_callsites()", {text("root_dir"), text("config_json")}, 2, 2};
constexpr signature k_fixweave_plan{
    "fixweave_plan()", {text("old_json"), text("new_json"), text("repo_root"), text("config_json")}, 4, 4};
constexpr signature k_synthesize_contracts{
    "synthesize_contracts()",
    {text("api_name"), text("old_ver"), text("new_ver"), text("specs_json"), text("lang")},
    5,
    5};
constexpr signature k_render_report_markdown{"render_report_markdown()", {text("plan_json")}, 1, 1};
constexpr signature k_workflow_validate{"workflow_validate()", {text("workflow_json")}, 1, 1};
constexpr signature k_workflow_execution_order{"workflow_execution_order()", {text("workflow_json")}, 1, 1};
constexpr signature k_inventory_scan{"inventory_scan()", {text("repo_root")}, 1, 1};
constexpr signature k_trust_report_render{"trust_report_render()", {text("plan_json")}, 1, 1};
constexpr signature k_dependency_graph_build{"dependency_graph_build()", {text("repo_root")}, 1, 0};
constexpr signature k_dependency_graph_audit{"dependency_graph_audit()", {text("repo_root")}, 1, 0};
constexpr signature k_ast_polyglot_rewrite{
    "ast_polyglot_rewrite()",
    {text("source_code"), text("_ext"), text("endpoint"), text("schema_name"), text("import_path")},
    5,
    5};

PyObject* sandbox_apply(PyObject*, PyObject* args, PyObject* kwargs) {
    return call(k_sandbox_apply, args, kwargs, [](arguments& a) { return bodies::sandbox_apply(a.texts[0], a.flag); });
}

PyObject* sandbox_check_supported(PyObject*, PyObject*) {
    return run_body([] { return bodies::sandbox_check_supported(); });
}

PyObject* schema_diff(PyObject*, PyObject* args, PyObject* kwargs) {
    return call(k_schema_diff, args, kwargs, [](arguments& a) { return bodies::schema_diff(a.texts[0], a.texts[1]); });
}

PyObject* ast_locate_callsites(PyObject*, PyObject* args, PyObject* kwargs) {
    return call(k_ast_locate_callsites, args, kwargs,
                [](arguments& a) { return bodies::ast_locate_callsites(a.texts[0], a.texts[1]); });
}

PyObject* fixweave_plan(PyObject*, PyObject* args, PyObject* kwargs) {
    return call(k_fixweave_plan, args, kwargs,
                [](arguments& a) { return bodies::fixweave_plan(a.texts[0], a.texts[1], a.texts[2], a.texts[3]); });
}

PyObject* synthesize_contracts(PyObject*, PyObject* args, PyObject* kwargs) {
    return call(k_synthesize_contracts, args, kwargs, [](arguments& a) {
        return bodies::synthesize_contracts(a.texts[0], a.texts[1], a.texts[2], a.texts[3], a.texts[4]);
    });
}

PyObject* render_report_markdown(PyObject*, PyObject* args, PyObject* kwargs) {
    return call(k_render_report_markdown, args, kwargs,
                [](arguments& a) { return bodies::render_report_markdown(a.texts[0]); });
}

PyObject* workflow_validate(PyObject*, PyObject* args, PyObject* kwargs) {
    return call(k_workflow_validate, args, kwargs, [](arguments& a) { return bodies::workflow_validate(a.texts[0]); });
}

PyObject* workflow_execution_order(PyObject*, PyObject* args, PyObject* kwargs) {
    return call(k_workflow_execution_order, args, kwargs,
                [](arguments& a) { return bodies::workflow_execution_order(a.texts[0]); });
}

PyObject* inventory_scan(PyObject*, PyObject* args, PyObject* kwargs) {
    return call(k_inventory_scan, args, kwargs, [](arguments& a) { return bodies::inventory_scan(a.texts[0]); });
}

PyObject* trust_report_render(PyObject*, PyObject* args, PyObject* kwargs) {
    return call(k_trust_report_render, args, kwargs,
                [](arguments& a) { return bodies::trust_report_render(a.texts[0]); });
}

PyObject* dependency_graph_build(PyObject*, PyObject* args, PyObject* kwargs) {
    return call(k_dependency_graph_build, args, kwargs,
                [](arguments& a) { return bodies::dependency_graph_build(a.texts[0]); });
}

PyObject* dependency_graph_audit(PyObject*, PyObject* args, PyObject* kwargs) {
    return call(k_dependency_graph_audit, args, kwargs,
                [](arguments& a) { return bodies::dependency_graph_audit(a.texts[0]); });
}

PyObject* ast_polyglot_rewrite(PyObject*, PyObject* args, PyObject* kwargs) {
    return call(k_ast_polyglot_rewrite, args, kwargs, [](arguments& a) {
        return bodies::ast_polyglot_rewrite(a.texts[0], a.texts[1], a.texts[2], a.texts[3], a.texts[4]);
    });
}

template <class F>
PyCFunction as_cfunction(F f) {
    // The keyword calling convention is registered through the generic pointer type.
    return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(f));
}

// The calling conventions: a positional tuple plus a keyword dictionary, or no
// arguments at all. METH_STATIC is left out so that each function's self is the module.
constexpr int k_with_arguments = METH_VARARGS | METH_KEYWORDS;
constexpr int k_without_arguments = METH_NOARGS;

}  // namespace

std::array<PyMethodDef, k_function_count>& function_definitions() {
    static std::array<PyMethodDef, k_function_count> definitions{{
        {"sandbox_apply", as_cfunction(sandbox_apply), k_with_arguments,
         "sandbox_apply(worktree_path, block_network)\n--\n\n"},
        {"sandbox_check_supported", as_cfunction(sandbox_check_supported), k_without_arguments,
         "sandbox_check_supported()\n--\n\n"},
        {"schema_diff", as_cfunction(schema_diff), k_with_arguments, "schema_diff(old_json, new_json)\n--\n\n"},
        {"ast_locate_callsites", as_cfunction(ast_locate_callsites), k_with_arguments,
         "ast_locate_callsites(root_dir, config_json)\n--\n\n"},
        {"fixweave_plan", as_cfunction(fixweave_plan), k_with_arguments,
         "fixweave_plan(old_json, new_json, repo_root, config_json)\n--\n\n"},
        {"synthesize_contracts", as_cfunction(synthesize_contracts), k_with_arguments,
         "synthesize_contracts(api_name, old_ver, new_ver, specs_json, lang)\n--\n\n"},
        {"render_report_markdown", as_cfunction(render_report_markdown), k_with_arguments,
         "render_report_markdown(plan_json)\n--\n\n"},
        {"workflow_validate", as_cfunction(workflow_validate), k_with_arguments,
         "workflow_validate(workflow_json)\n--\n\n"},
        {"workflow_execution_order", as_cfunction(workflow_execution_order), k_with_arguments,
         "workflow_execution_order(workflow_json)\n--\n\n"},
        {"inventory_scan", as_cfunction(inventory_scan), k_with_arguments, "inventory_scan(repo_root)\n--\n\n"},
        {"trust_report_render", as_cfunction(trust_report_render), k_with_arguments,
         "trust_report_render(plan_json)\n--\n\n"},
        {"dependency_graph_build", as_cfunction(dependency_graph_build), k_with_arguments,
         "dependency_graph_build(repo_root=\".\")\n--\n\n"},
        {"dependency_graph_audit", as_cfunction(dependency_graph_audit), k_with_arguments,
         "dependency_graph_audit(repo_root=\".\")\n--\n\n"},
        {"ast_polyglot_rewrite", as_cfunction(ast_polyglot_rewrite), k_with_arguments,
         "ast_polyglot_rewrite(source_code, _ext, endpoint, schema_name, import_path)\n--\n\n"},
    }};
    return definitions;
}

}  // namespace tolvane::frame
