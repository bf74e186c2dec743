// The pytest contract-test file: one class per test case, one method per assertion.
#include <type_traits>
#include <variant>

#include "contracts/contract_header.hpp"
#include "contracts/contract_names.hpp"
#include "contracts/contract_writers.hpp"
#include "contracts/name_scope.hpp"
#include "text/source_escapes.hpp"

namespace tolvane::contracts {

namespace {

// Opens and closes every docstring.
constexpr std::string_view tq = "\"\"\"";

// Writes "        assert 'id' in response" for name "id". `not_` is "" or "not " with its own
// trailing space. No newline is written; the caller ends the line.
void append_membership(std::string& out, std::string_view name, std::string_view not_, std::string_view object) {
    out += "        assert '";
    text::append_python_string(out, name);
    out += "' ";
    out += not_;
    out += "in ";
    out += object;
}

// Writes "        assert isinstance(response.get('id'), str)" for name "id" and type "string". An
// unknown type name gives "object".
void append_instance_check(std::string& out, std::string_view object, std::string_view name, std::string_view type) {
    out += "        assert isinstance(";
    out += object;
    out += ".get('";
    text::append_python_string(out, name);
    out += "'), ";
    out += python_type_name(type);
    out += ')';
}

// Response kinds name the field through a.path, request kinds through kind.name. Because of if
// constexpr, the final else serves RequestParamType and any later alternative, which must then
// have `name` and `type` to compile.
void append_assertion_line(std::string& out, const ContractAssertion& a) {
    std::visit(
        [&](const auto& kind) {
            using alternative = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<alternative, ResponseHasField>)
                append_membership(out, a.path, "", "response");
            else if constexpr (std::is_same_v<alternative, ResponseFieldType>)
                append_instance_check(out, "response", a.path, kind.type);
            else if constexpr (std::is_same_v<alternative, ResponseLacksField>)
                append_membership(out, a.path, "not ", "response");
            else if constexpr (std::is_same_v<alternative, RequestHasParam>)
                append_membership(out, kind.name, "", "request_params");
            else
                append_instance_check(out, "request_params", kind.name, kind.type);
        },
        a.kind);
}

class pytest_writer final : public contract_writer {
public:
    void append_header(std::string& out, std::string_view api_name, std::string_view old_version,
                       std::string_view new_version) override {
        // The header lines are "# " comments escaped by append_python_comment, with " -> " between
        // the versions, followed by "import pytest" and a blank line.
        constexpr header_syntax python{"# ", &text::append_python_comment, " -> ", "import pytest\n\n"};
        append_contract_header(out, python, api_name, old_version, new_version);
    }

    // The offset of each name is taken before it is appended, so make_unique can add a suffix in
    // place. Every method takes the response and request_params fixtures.
    void append_case(std::string& out, const ContractTestCase& test_case) override {
        out += "class ";
        const std::size_t class_name = out.size();
        append_class_name(out, test_case.method, test_case.endpoint);
        // Two specs with the same method and endpoint would otherwise define one class twice; the
        // second becomes TestGet_x_2.
        m_class_names.make_unique(out, class_name);
        out += ":\n    ";
        out += tq;
        out += "Contract tests for ";
        // The method is upper-cased and escaped for the docstring, as in "Contract tests for GET
        // /charges/{id}".
        text::append_upper_escaped(out, test_case.method, &text::append_docstring);
        out += ' ';
        text::append_docstring(out, test_case.endpoint);
        out += tq;
        out += "\n\n";
        // Method names need only differ within their class, so the scope is emptied for each
        // class.
        m_method_names.clear();
        for (const ContractAssertion& a : test_case.assertions) {
            out += "    def ";
            const std::size_t method_name = out.size();
            append_test_name(out, a.message);
            // One method needs no check (the common case of one field per spec).
            if (test_case.assertions.size() > 1) m_method_names.make_unique(out, method_name);
            out += "(self, response, request_params):\n        ";
            out += tq;
            text::append_docstring(out, a.message);
            out += tq;
            // The noqa marker keeps flake8 from flagging a long docstring line.
            out += "  # noqa: E501\n";
            append_assertion_line(out, a);
            out += "\n\n";
        }
    }

    // The method and endpoint are written twice (class name, docstring), the field three
    // times (test name, docstring, assertion).
    std::size_t size_hint(const std::vector<model::VerificationSpec>& specs) const override {
        // For one spec "get" "/a" with field "response.id" (11 bytes), the hint is 200 + 60 + 2*5
        // + 200 + 3*11 = 503.
        return estimated_file_size({200, 60, 2, 200, 3}, specs);
    }

private:
    name_scope m_class_names;   // in the module
    name_scope m_method_names;  // in the class being written
};

}  // namespace

// Each call gives a writer with empty name scopes, fit for one file.
std::unique_ptr<contract_writer> make_pytest_writer() { return std::make_unique<pytest_writer>(); }

}  // namespace tolvane::contracts
