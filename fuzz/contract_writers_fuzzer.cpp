// Fuzzes the contract-test writers: the file written case by case equals the one written
// from the whole suite, and a small tokenizer of the generated source shows that every
// value stays inside its literal, docstring or comment and reads back as the value, that
// no pytest name is written twice in its scope or holds a character Python would read
// otherwise, and that no file holds a raw line separator (vitest), direction control or
// source-map directive (vitest).
//
// Input: UTF-8 text; records split at 0x1E, values of a record at 0x1F. The first record
// is the header (api name, old version, new version); every later one is a spec
// (endpoint, method, then the fields to verify).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "contracts/contract_suite.hpp"
#include "contracts/contract_writers.hpp"
#include "fuzz_fields.hpp"
#include "model/plan.hpp"
#include "text/python_names.hpp"
#include "text/unicode.hpp"

namespace {

using tolvane::model::VerificationSpec;

// Names the check that failed before stopping, so that a crash input explains itself.
using tolvane::fuzzing::require;

std::vector<std::string_view> split(std::string_view s, char at) {
    std::vector<std::string_view> out;
    for (;;) {
        const std::size_t end = s.find(at);
        out.push_back(s.substr(0, end));
        if (end == std::string_view::npos) return out;
        s.remove_prefix(end + 1);
    }
}

struct input {
    std::string header[3];
    std::vector<VerificationSpec> specs;
};

input decode(std::string_view text) {
    input in;
    const std::vector<std::string_view> records = split(text, '\x1e');
    const std::vector<std::string_view> head = split(records[0], '\x1f');
    for (std::size_t i = 0; i < 3 && i < head.size(); ++i) in.header[i] = std::string(head[i]);
    for (std::size_t r = 1; r < records.size(); ++r) {
        const std::vector<std::string_view> values = split(records[r], '\x1f');
        VerificationSpec spec;
        spec.endpoint = std::string(values[0]);
        if (values.size() > 1) spec.method = std::string(values[1]);
        for (std::size_t i = 2; i < values.size(); ++i) spec.fields_to_verify.emplace_back(values[i]);
        in.specs.push_back(std::move(spec));
    }
    return in;
}

// What each assertion's literal must read back as, in file order.
struct expected_case {
    std::string title;  // METHOD, blank, endpoint
    std::vector<std::string> messages;
    std::vector<std::string> names;  // the field, its prefix cut off
    std::vector<bool> request;       // a request parameter check
};

std::vector<expected_case> expectations(const std::vector<VerificationSpec>& specs) {
    std::vector<expected_case> out;
    for (const VerificationSpec& spec : specs) {
        expected_case c;
        tolvane::text::append_upper(c.title, spec.method);
        c.title += ' ';
        c.title += spec.endpoint;
        for (const std::string& field : spec.fields_to_verify) {
            std::string_view f = field;
            if (f.starts_with("parameters.")) {
                f.remove_prefix(11);
                c.messages.push_back("parameter '" + std::string(f) + "' must be present in request");
                c.request.push_back(true);
            } else if (f.starts_with("response.")) {
                f.remove_prefix(9);
                c.messages.push_back("response field '" + std::string(f) + "' must exist in new schema");
                c.request.push_back(false);
            } else {
                c.messages.push_back("field '" + std::string(f) + "' must be verified");
                c.request.push_back(false);
            }
            c.names.emplace_back(f);
        }
        out.push_back(std::move(c));
    }
    return out;
}

// Reads a quoted literal that opens at line[at] (the quote itself) with `quote` of one
// or three characters; backslash escapes decoded by `decode_escape`. Returns the value
// and moves `at` past the closing quote; nothing when it does not close on this line.
template <class Decode>
std::optional<std::string> read_literal(std::string_view line, std::size_t& at, std::string_view quote,
                                        Decode decode_escape) {
    if (line.substr(at, quote.size()) != quote) return std::nullopt;
    std::size_t i = at + quote.size();
    std::string value;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '\\') {
            // A backslash at the end of a line would continue the literal on the next one.
            if (i + 1 >= line.size()) return std::nullopt;
            std::size_t used = 0;
            if (!decode_escape(line.substr(i + 1), value, used)) return std::nullopt;
            i += 1 + used;
            continue;
        }
        if (line.substr(i, quote.size()) == quote) {
            at = i + quote.size();
            return value;
        }
        // A quote character inside a triple-quoted docstring must be escaped too: one
        // before the closing quotes would close early.
        if (c == quote[0]) return std::nullopt;
        value += c;
        ++i;
    }
    return std::nullopt;
}

// The code point of the `digits` hexadecimal digits after rest[0] ("x" or "u"), appended
// to value; false when they are not all there.
bool hex_escape(std::string_view rest, std::size_t digits, std::string& value, std::size_t& used) {
    if (rest.size() < 1 + digits) return false;
    char32_t c = 0;
    for (std::size_t k = 1; k <= digits; ++k) {
        const char d = rest[k];
        const int v = d >= '0' && d <= '9'   ? d - '0'
                      : d >= 'A' && d <= 'F' ? d - 'A' + 10
                      : d >= 'a' && d <= 'f' ? d - 'a' + 10
                                             : -1;
        if (v < 0) return false;
        c = c * 16 + static_cast<char32_t>(v);
    }
    if (c >= 0x80) {
        tolvane::text::append_utf8(value, c);
    } else {
        value += static_cast<char>(c);
    }
    used = 1 + digits;
    return true;
}

bool javascript_escape(std::string_view rest, std::string& value, std::size_t& used) {
    used = 1;
    switch (rest[0]) {
        case '\\': value += '\\'; return true;
        case '\'': value += '\''; return true;
        case 'n': value += '\n'; return true;
        case 'r': value += '\r'; return true;
        case 'u': return hex_escape(rest, 4, value, used);
        case 'x': return hex_escape(rest, 2, value, used);
        default: return false;
    }
}

bool python_escape(std::string_view rest, std::string& value, std::size_t& used) {
    used = 1;
    switch (rest[0]) {
        case '\\': value += '\\'; return true;
        case '\'': value += '\''; return true;
        case '"': value += '"'; return true;
        case 'n': value += '\n'; return true;
        case 'r': value += '\r'; return true;
        case 'x': return hex_escape(rest, 2, value, used);
        case 'u': return hex_escape(rest, 4, value, used);
        default: return false;
    }
}

// The text-direction controls, which no file may hold raw.
constexpr std::string_view direction_controls[] = {
    "\u061C", "\u200E", "\u200F", "\u202A", "\u202B", "\u202C",
    "\u202D", "\u202E", "\u2066", "\u2067", "\u2068", "\u2069",
};

bool holds_direction_control(std::string_view file) {
    for (const std::string_view control : direction_controls) {
        if (file.find(control) != std::string_view::npos) return true;
    }
    return false;
}

// Whether the whole line is `before`, a literal that reads back as `value`, then `after`.
template <class Decode>
bool literal_line(std::string_view line, std::string_view before, std::string_view quote, std::string_view after,
                  std::string_view value, Decode decode_escape) {
    if (!line.starts_with(before)) return false;
    std::size_t at = before.size();
    const std::optional<std::string> read = read_literal(line, at, quote, decode_escape);
    return read && *read == value && line.substr(at) == after;
}

// A docstring keeps line breaks as text: a line feed reads back as a backslash and n, a
// carriage return as a backslash and r.
std::string docstring_value(std::string_view s) {
    std::string out;
    for (const char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Whether every Python from 3.9 on reads s, after a first letter, as this very name:
// ASCII letters, digits and "_", other characters of the name set, its own NFKC order.
bool python_name_tail(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            if (!tolvane::text::is_python_name_character(tolvane::text::decode_utf8(s, i))) return false;
            continue;
        }
        if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
        ++i;
    }
    std::string ordered(s);
    tolvane::text::order_python_name_marks(ordered, 0);
    return ordered == s;
}

// The lines of a generated file, taken one at a time; running past the end is a fault.
class line_cursor {
public:
    explicit line_cursor(const std::string& file) : m_lines(split(file, '\n')) {}
    std::string_view next() {
        require(m_next < m_lines.size());
        return m_lines[m_next++];
    }
    // Whether only the empty piece after the file's last line feed is left.
    bool at_final_empty_line() const { return m_next + 1 == m_lines.size() && m_lines[m_next].empty(); }

private:
    std::vector<std::string_view> m_lines;
    std::size_t m_next = 0;
};

void check_vitest(const std::string& file, const input& in, const std::vector<expected_case>& cases) {
    require(file.find("@vitest-environment") == std::string::npos);
    require(file.find("@jest-environment") == std::string::npos);
    require(file.find('\r') == std::string::npos);
    // Nothing that displays otherwise than it runs, and no directive the runner follows.
    require(file.find("\u2028") == std::string::npos && file.find("\u2029") == std::string::npos);
    require(!holds_direction_control(file));
    require(file.find("sourceMappingURL=") == std::string::npos && file.find("sourceURL=") == std::string::npos);
    line_cursor lines(file);
    const auto next = [&] { return lines.next(); };
    // Header: two comment lines that nothing can end early.
    const std::string_view first = next();
    require(first.starts_with("// Auto-generated contract tests for "));
    require(first.find("\u2028") == std::string_view::npos && first.find("\u2029") == std::string_view::npos);
    require(next() == "// Generated by Quarrix FixWeave");
    require(next() == "import { describe, it, expect } from 'vitest';");
    require(next().empty());
    for (const expected_case& c : cases) {
        require(literal_line(next(), "describe(", "'", ", () => {", c.title + " contract", javascript_escape));
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            require(literal_line(next(), "  it(", "'", ", () => {", c.messages[i], javascript_escape));
            const std::string_view object =
                c.request[i] ? "    expect(requestParams).toHaveProperty(" : "    expect(response).toHaveProperty(";
            require(literal_line(next(), object, "'", ");", c.names[i], javascript_escape));
            require(next() == "  });");
        }
        require(next() == "});");
        require(next().empty());
    }
    require(lines.at_final_empty_line());
    (void)in;
}

void check_pytest(const std::string& file, const std::vector<expected_case>& cases) {
    require(file.find('\r') == std::string::npos);
    // Python compiles no source text that holds a NUL.
    require(file.find('\0') == std::string::npos);
    require(!holds_direction_control(file));
    line_cursor lines(file);
    const auto next = [&] { return lines.next(); };
    const std::string_view first = next();
    require(first.starts_with("# Auto-generated contract tests for "));
    // No source-encoding declaration on the first two lines.
    require(first.find("coding:") == std::string_view::npos && first.find("coding=") == std::string_view::npos);
    require(next() == "# Generated by Quarrix FixWeave");
    require(next() == "import pytest");
    require(next().empty());
    // Python keeps only the last definition of a name: each must be new in its scope.
    std::unordered_set<std::string_view> class_names;
    std::unordered_set<std::string_view> method_names;
    for (const expected_case& c : cases) {
        const std::string_view class_line = next();
        require(class_line.starts_with("class Test") && class_line.ends_with(":"));
        require(python_name_tail(class_line.substr(10, class_line.size() - 11)));
        require(class_names.insert(class_line.substr(6, class_line.size() - 7)).second);
        method_names.clear();
        require(literal_line(next(), "    ", "\"\"\"", "", docstring_value("Contract tests for " + c.title),
                             python_escape));
        require(next().empty());
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            const std::string_view def = next();
            const std::string_view tail = "(self, response, request_params):";
            require(def.starts_with("    def test_") && def.ends_with(tail));
            require(python_name_tail(def.substr(13, def.size() - 13 - tail.size())));
            require(method_names.insert(def.substr(8, def.size() - 8 - tail.size())).second);
            require(literal_line(next(), "        ", "\"\"\"", "  # noqa: E501", docstring_value(c.messages[i]),
                                 python_escape));
            const std::string_view object = c.request[i] ? " in request_params" : " in response";
            require(literal_line(next(), "        assert ", "'", object, c.names[i], python_escape));
            require(next().empty());
        }
    }
    require(lines.at_final_empty_line());
}

// Whether no value holds a character that any of the writers escapes or drops, so that
// the size hint has to bound the file's length.
bool ordinary(const input& in) {
    const auto plain = [](std::string_view s) {
        for (const char c : s) {
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
            if (!letter) return false;
        }
        return true;
    };
    for (const std::string& h : in.header) {
        if (!plain(h)) return false;
    }
    for (const VerificationSpec& s : in.specs) {
        if (!plain(s.endpoint) || !plain(s.method)) return false;
        for (const std::string& f : s.fields_to_verify) {
            if (!plain(f)) return false;
        }
    }
    return true;
}

std::string streamed(bool vitest, const input& in) {
    namespace c = tolvane::contracts;
    const std::unique_ptr<c::contract_writer> writer =
        c::make_contract_writer(vitest ? c::contract_language::vitest : c::contract_language::pytest);
    std::string out;
    writer->append_header(out, in.header[0], in.header[1], in.header[2]);
    c::ContractTestCase test_case;  // reused, as the module function does
    std::vector<VerificationSpec> specs = in.specs;
    for (VerificationSpec& spec : specs) {
        c::fill_test_case(test_case, std::move(spec));
        writer->append_case(out, test_case);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace c = tolvane::contracts;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!tolvane::text::is_valid_utf8(text)) return 0;
    const input in = decode(text);
    const std::vector<expected_case> cases = expectations(in.specs);
    const c::ContractSuite suite = c::build_contract_suite(in.header[0], in.header[1], in.header[2], in.specs);

    const std::string vitest = c::write_contract_file(c::contract_language::vitest, suite);
    require(vitest == streamed(true, in));
    check_vitest(vitest, in, cases);

    const std::string pytest = c::write_contract_file(c::contract_language::pytest, suite);
    require(pytest == streamed(false, in));
    check_pytest(pytest, cases);

    if (ordinary(in)) {
        // The hint leaves the header's values out.
        const std::size_t header = in.header[0].size() + in.header[1].size() + in.header[2].size();
        require(c::make_vitest_writer()->size_hint(in.specs) + header >= vitest.size());
        require(c::make_pytest_writer()->size_hint(in.specs) + header >= pytest.size());
    }
    return 0;
}
