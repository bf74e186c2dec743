// Entry points of the module functions: each binds its signature to its body.
#include "module/entry_points.hpp"

#include <array>
#include <cstddef>
#include <utility>

#include "module/bodies.hpp"
#include "module/call_frame.hpp"
#include "module/function_doc.hpp"

namespace tolvane::frame {
namespace {

// Builds the name, kind and default flag of one parameter. Only text parameters can be given a
// default.
constexpr parameter text(const char* name) { return {name, parameter_kind::text, false}; }
constexpr parameter text_with_default(const char* name) { return {name, parameter_kind::text, true}; }
constexpr parameter boolean(const char* name) { return {name, parameter_kind::boolean, false}; }

// Each signature has static storage, so it can serve as a reference template argument. Its
// parameter order is the positional order, and its parameter names are the accepted keywords.
constexpr signature sandbox_apply_signature{"sandbox_apply", {text("worktree_path"), boolean("block_network")}};
constexpr signature sandbox_check_supported_signature{"sandbox_check_supported", {}};
constexpr signature schema_diff_signature{"schema_diff", {text("old_json"), text("new_json")}};
constexpr signature ast_locate_callsites_signature{"ast_locate_callsites", {text("root_dir"), text("config_json")}};
constexpr signature fixweave_plan_signature{
    "fixweave_plan", {text("old_json"), text("new_json"), text("repo_root"), text("config_json")}};
constexpr signature synthesize_contracts_signature{
    "synthesize_contracts", {text("api_name"), text("old_ver"), text("new_ver"), text("specs_json"), text("lang")}};
constexpr signature render_report_markdown_signature{"render_report_markdown", {text("plan_json")}};
constexpr signature workflow_validate_signature{"workflow_validate", {text("workflow_json")}};
constexpr signature workflow_execution_order_signature{"workflow_execution_order", {text("workflow_json")}};
constexpr signature inventory_scan_signature{"inventory_scan", {text("repo_root")}};
constexpr signature trust_report_render_signature{"trust_report_render", {text("plan_json")}};
// The two dependency_graph functions are the only ones with a defaulted parameter, so either can
// be called with no arguments.
constexpr signature dependency_graph_build_signature{"dependency_graph_build", {text_with_default("repo_root")}};
constexpr signature dependency_graph_audit_signature{"dependency_graph_audit", {text_with_default("repo_root")}};
// Keyword callers must spell the second parameter "_ext", because that is the name binding matches
// against.
constexpr signature ast_polyglot_rewrite_signature{
    "ast_polyglot_rewrite",
    {text("source_code"), text("_ext"), text("endpoint"), text("schema_name"), text("import_path")}};

// Parameter I of a call as the body takes it: its text, or the one boolean.
template <const signature& Sig, std::size_t I>
auto argument(const arguments& a) {
    // Chosen at compile time: a boolean parameter reads the single flag of arguments, and a text
    // parameter reads its own text at index I.
    if constexpr (Sig.parameters[I].kind == parameter_kind::boolean) {
        return a.flag;
    } else {
        return a.texts[I];
    }
}

// Expands the index pack into one argument per parameter, so Body receives Sig.count values in
// declaration order; schema_diff, for example, gets texts[0] and texts[1].
template <const signature& Sig, auto Body, std::size_t... I>
auto run_with(const arguments& a, std::index_sequence<I...>) {
    return Body(argument<Sig, I>(a)...);
}

// The unnamed first parameter is self, which is the module here; it is not used.
template <const signature& Sig, auto Body>
PyObject* entry_with_arguments(PyObject*, PyObject* args, PyObject* kwargs) {
    // The lambda captures nothing, because the signature and the body both arrive as template
    // arguments.
    return call(Sig, args, kwargs,
                [](const arguments& a) { return run_with<Sig, Body>(a, std::make_index_sequence<Sig.count>{}); });
}

// The second parameter, which METH_NOARGS always passes as NULL, is ignored.
template <auto Body>
PyObject* entry_without_arguments(PyObject*, PyObject*) {
    return run_body(Body);
}

// Both entry shapes go through this cast. The keyword entry takes three parameters while
// PyCFunction declares two, and METH_KEYWORDS tells the interpreter which arity to call with.
template <class F>
PyCFunction as_cfunction(F f) {
    // The keyword calling convention is registered through the generic pointer type.
    return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(f));
}

// A function without parameters takes no arguments at all (the interpreter refuses
// any); the others take a positional tuple plus a keyword dictionary. METH_STATIC is
// left out so that each function's self is the module.
template <const signature& Sig, auto Body>
PyMethodDef definition() {
    // With METH_NOARGS the interpreter rejects any argument before the entry runs, so
    // sandbox_check_supported(1) raises TypeError without reaching the body.
    if constexpr (Sig.count == 0) {
        return {Sig.name, as_cfunction(&entry_without_arguments<Body>), METH_NOARGS, doc_of<Sig>.c_str()};
    } else {
        return {Sig.name, as_cfunction(&entry_with_arguments<Sig, Body>), METH_VARARGS | METH_KEYWORDS,
                doc_of<Sig>.c_str()};
    }
}

}  // namespace

std::span<PyMethodDef> function_definitions() {
    // Built on the first call only. Function objects keep pointers to these definitions, and the
    // definitions point at the docs in doc_of, so both must have static storage.
    static std::array definitions{
        definition<sandbox_apply_signature, bodies::sandbox_apply>(),
        definition<sandbox_check_supported_signature, bodies::sandbox_check_supported>(),
        definition<schema_diff_signature, bodies::schema_diff>(),
        definition<ast_locate_callsites_signature, bodies::ast_locate_callsites>(),
        definition<fixweave_plan_signature, bodies::fixweave_plan>(),
        definition<synthesize_contracts_signature, bodies::synthesize_contracts>(),
        definition<render_report_markdown_signature, bodies::render_report_markdown>(),
        definition<workflow_validate_signature, bodies::workflow_validate>(),
        definition<workflow_execution_order_signature, bodies::workflow_execution_order>(),
        definition<inventory_scan_signature, bodies::inventory_scan>(),
        definition<trust_report_render_signature, bodies::trust_report_render>(),
        definition<dependency_graph_build_signature, bodies::dependency_graph_build>(),
        definition<dependency_graph_audit_signature, bodies::dependency_graph_audit>(),
        definition<ast_polyglot_rewrite_signature, bodies::ast_polyglot_rewrite>(),
    };
    // Stops the build if the number of definitions is not fourteen.
    static_assert(definitions.size() == 14, "the module has fourteen functions");
    // The span gives writable access to the static array, and module_exec passes each entry by
    // reference to PyCFunction_NewEx.
    return definitions;
}

}  // namespace tolvane::frame
