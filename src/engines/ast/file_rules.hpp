// The call-site rules for the text of one file: aliases first, then records line by line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engines/ast/alias_call_finder.hpp"
#include "engines/ast/alias_list.hpp"
#include "engines/ast/callsite.hpp"
#include "engines/ast/line_predicates.hpp"
#include "engines/ast/literal_set.hpp"
#include "engines/ast/scan_config.hpp"

namespace tolvane::ast {

// How lines are chosen for examination. The defaults are the fast path; the other
// settings exist to show that they change no record.
struct rule_options {
    bool every_line = false;  // examine every line instead of those holding a literal
    std::size_t alias_linear_limit = alias_call_finder::linear_limit;
};

// A configuration prepared once per scan: each SDK name with its class name and
// import texts, and the literals a line needs before any rule can fire on it.
class file_rules {
public:
    explicit file_rules(const ScanConfig& config);

    // The texts a whole file must hold before it can make a record: every line that can
    // make one holds one of them (an alias is only bound on a line holding its SDK name
    // or class name, and calls through aliases are searched per file). Another scan may
    // merge them with its own.
    const std::vector<std::string>& literal_texts() const noexcept { return m_literal_texts; }

    // Applies the rules to the text of one file (valid UTF-8) and appends its records
    // in production order, `file_path` left empty for the caller.
    void apply(std::string_view text, std::vector<Callsite>& out) const { apply(text, out, rule_options{}); }
    void apply(std::string_view text, std::vector<Callsite>& out, const rule_options& how) const;

    // The same over chosen lines: `lines` holds, ascending and once each, the starts of
    // at least every line that holds one of this configuration's literals (more do no
    // harm), as several configurations searching one file together can supply.
    void apply_to_lines(std::string_view text, std::vector<std::size_t> lines, std::vector<Callsite>& out,
                        const rule_options& how = rule_options{}) const;

private:
    struct sdk_rule {
        std::string name;
        std::string class_name;
        import_texts imports;
        bool name_is_identifier;
    };

    struct examined_line;
    alias_list collect_file_aliases(std::string_view text, const std::vector<std::size_t>& lines) const;
    static void add_alias_call_lines(std::string_view text, const alias_call_finder& alias_calls,
                                     std::vector<std::size_t>& lines);
    // One function per rule, applied to a line in this order.
    bool add_imports(const examined_line& line, std::vector<char>& imports, std::vector<Callsite>& out) const;
    bool add_method_calls(const examined_line& line, std::vector<Callsite>& out) const;
    void add_url_references(const examined_line& line, std::vector<Callsite>& out) const;
    void add_type_references(const examined_line& line, const std::vector<char>& imports,
                             std::vector<Callsite>& out) const;
    static void add_alias_call(const examined_line& line, const alias_list& aliases,
                               const alias_call_finder& alias_calls, std::vector<Callsite>& out);

    const ScanConfig& m_config;
    std::vector<sdk_rule> m_sdks;
    std::vector<std::string> m_literal_texts;
    literal_set m_literals;
};

}  // namespace tolvane::ast
