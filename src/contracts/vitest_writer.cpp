// The vitest contract-test file: one describe block per test case, one it per assertion.
#include <type_traits>
#include <variant>

#include "contracts/contract_header.hpp"
#include "contracts/contract_names.hpp"
#include "contracts/contract_writers.hpp"
#include "text/source_escapes.hpp"
#include "text/unicode.hpp"

namespace tolvane::contracts {

namespace {

// Whether a path segment can follow "." as a property name as it stands: "_", "$",
// letters and digits, not beginning with a digit (numbers of category No are no
// identifier characters at all). Anything else goes into brackets as a string, so
// that no name can end the expression; identifier-like names keep their plain form.
bool is_plain_property(std::string_view segment) {
    if (segment.empty()) return false;
    std::size_t i = 0;
    while (i < segment.size()) {
        const bool first = i == 0;
        const char32_t c = text::decode_utf8(segment, i);
        const bool allowed =
            c == '_' || c == '$' ||
            (is_name_character(c) && !text::is_other_number(c) && !(first && text::is_decimal_digit(c)));
        if (!allowed) return false;
    }
    return true;
}

// The member accesses of a dotted path after an object name: the first segment after
// ".", every later one after `later` ("?." or "."); a segment that is not a plain
// property name goes into brackets as a string.
void append_member_chain(std::string& out, std::string_view path, std::string_view later) {
    bool first = true;
    for (;;) {
        const std::size_t dot = path.find('.');
        const std::string_view segment = path.substr(0, dot);
        const std::string_view separator = first ? std::string_view(".") : later;
        if (is_plain_property(segment)) {
            out.append(separator);
            out.append(segment);
        } else {
            if (separator == "?.") out += "?.";
            out += "['";
            text::append_javascript_string(out, segment);
            out += "']";
        }
        if (dot == std::string_view::npos) return;
        path.remove_prefix(dot + 1);
        first = false;
    }
}

void append_has_property(std::string& out, std::string_view object, std::string_view not_, std::string_view name) {
    out += "    expect(";
    out += object;
    out += ")";
    out += not_;
    out += ".toHaveProperty('";
    text::append_javascript_string(out, name);
    out += "');";
}

void append_type_check(std::string& out, std::string_view object, std::string_view path, std::string_view later,
                       std::string_view type) {
    out += "    expect(typeof ";
    out += object;
    append_member_chain(out, path, later);
    out += ").toBe('";
    text::append_javascript_string(out, type);
    out += "');";
}

void append_assertion_line(std::string& out, const ContractAssertion& a) {
    std::visit(
        [&](const auto& kind) {
            using alternative = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<alternative, ResponseHasField>)
                append_has_property(out, "response", "", a.path);
            else if constexpr (std::is_same_v<alternative, ResponseFieldType>)
                append_type_check(out, "response", a.path, "?.", kind.type);
            else if constexpr (std::is_same_v<alternative, ResponseLacksField>)
                append_has_property(out, "response", ".not", a.path);
            else if constexpr (std::is_same_v<alternative, RequestHasParam>)
                append_has_property(out, "requestParams", "", kind.name);
            else
                append_type_check(out, "requestParams", kind.name, ".", kind.type);
        },
        a.kind);
}

class vitest_writer final : public contract_writer {
public:
    void append_header(std::string& out, std::string_view api_name, std::string_view old_version,
                       std::string_view new_version) override {
        constexpr header_syntax javascript{"// ", &text::append_javascript_comment, " \u2192 ",
                                           "import { describe, it, expect } from 'vitest';\n\n"};
        append_contract_header(out, javascript, api_name, old_version, new_version);
    }

    void append_case(std::string& out, const ContractTestCase& test_case) override {
        out += "describe('";
        text::append_upper_escaped(out, test_case.method, &text::append_javascript_string);
        out += ' ';
        text::append_javascript_string(out, test_case.endpoint);
        out += " contract', () => {\n";
        for (const ContractAssertion& a : test_case.assertions) {
            out += "  it('";
            text::append_javascript_string(out, a.message);
            out += "', () => {\n";
            append_assertion_line(out, a);
            out += "\n  });\n";
        }
        out += "});\n\n";
    }

    // The method and endpoint are written once, the field twice (title and assertion).
    std::size_t size_hint(const std::vector<model::VerificationSpec>& specs) const override {
        return estimated_file_size({200, 40, 1, 120, 2}, specs);
    }
};

}  // namespace

std::unique_ptr<contract_writer> make_vitest_writer() { return std::make_unique<vitest_writer>(); }

}  // namespace tolvane::contracts
