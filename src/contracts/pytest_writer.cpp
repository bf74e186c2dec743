// The pytest contract-test file: one class per test case, one method per assertion.
#include <type_traits>
#include <variant>

#include "contracts/contract_header.hpp"
#include "contracts/contract_names.hpp"
#include "contracts/contract_writers.hpp"
#include "contracts/source_escapes.hpp"
#include "text/unicode.hpp"

namespace tolvane::contracts {

namespace {

constexpr std::string_view tq = "\"\"\"";

void append_membership(std::string& out, std::string_view name, std::string_view not_, std::string_view object) {
    out += "        assert '";
    append_python_string(out, name);
    out += "' ";
    out += not_;
    out += "in ";
    out += object;
}

void append_instance_check(std::string& out, std::string_view object, std::string_view name, std::string_view type) {
    out += "        assert isinstance(";
    out += object;
    out += ".get('";
    append_python_string(out, name);
    out += "'), ";
    out += python_type_name(type);
    out += ')';
}

void append_assertion_line(std::string& out, const ContractAssertion& a) {
    std::visit(
        [&](const auto& kind) {
            using K = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<K, ResponseHasField>)
                append_membership(out, a.path, "", "response");
            else if constexpr (std::is_same_v<K, ResponseFieldType>)
                append_instance_check(out, "response", a.path, kind.type);
            else if constexpr (std::is_same_v<K, ResponseLacksField>)
                append_membership(out, a.path, "not ", "response");
            else if constexpr (std::is_same_v<K, RequestHasParam>)
                append_membership(out, kind.name, "", "request_params");
            else
                append_instance_check(out, "request_params", kind.name, kind.type);
        },
        a.kind);
}

}  // namespace

void append_pytest_header(std::string& out, std::string_view api_name, std::string_view old_version,
                          std::string_view new_version) {
    constexpr header_syntax python{"# ", &append_python_comment, " -> ", "import pytest\n\n"};
    append_contract_header(out, python, api_name, old_version, new_version);
}

void append_pytest_case(std::string& out, const ContractTestCase& test_case) {
    out += "class ";
    append_class_name(out, test_case.method, test_case.endpoint);
    out += ":\n    ";
    out += tq;
    out += "Contract tests for ";
    // Upper-cased before it is escaped, so that no escape changes case (a method
    // is short enough to stay in the string's own buffer).
    std::string method;
    text::append_upper(method, test_case.method);
    append_docstring(out, method);
    out += ' ';
    append_docstring(out, test_case.endpoint);
    out += tq;
    out += "\n\n";
    for (const ContractAssertion& a : test_case.assertions) {
        out += "    def ";
        append_test_name(out, a.message);
        out += "(self, response, request_params):\n        ";
        out += tq;
        append_docstring(out, a.message);
        out += tq;
        out += "  # noqa: E501\n";
        append_assertion_line(out, a);
        out += "\n\n";
    }
}

std::string write_pytest_file(const ContractSuite& suite) {
    std::string out;
    append_pytest_header(out, suite.api_name, suite.old_version, suite.new_version);
    for (const ContractTestCase& test_case : suite.test_cases) append_pytest_case(out, test_case);
    return out;
}

}  // namespace tolvane::contracts
