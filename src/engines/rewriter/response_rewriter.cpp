// Rewrites TypeScript or JavaScript so that `.json()` response bodies pass through a schema's parse.
#include "engines/rewriter/response_rewriter.hpp"

#include <optional>

#include "common/concat.hpp"
#include "common/internal_failure.hpp"
#include "engines/rewriter/compiled_pattern.hpp"
#include "engines/rewriter/endpoint_needle.hpp"
#include "engines/rewriter/import_placement.hpp"
#include "engines/rewriter/replacement_template.hpp"
#include "engines/rewriter/rewrite_rules.hpp"
#include "text/match.hpp"
#include "text/source_escapes.hpp"

namespace tolvane::rewriter {

namespace {

// The source with its import line added, unless the schema is already imported. The
// import path is escaped as the content of the single-quoted literal it goes into, so
// that it stays one module string whatever it holds.
std::string add_import(const compiled_pattern& import_lines, std::string text, std::string_view schema_name,
                       std::string_view import_path) {
    std::string import_line = concat({"import { ", schema_name, " } from '"});
    text::append_javascript_string(import_line, import_path);
    import_line.append("';\n");
    if (text::contains(text, concat({"import { ", schema_name, " }"})) ||
        text::contains(text, concat({"import {", schema_name, "}"}))) {
        return text;
    }
    const std::size_t end = import_insertion_point(import_lines, text);
    if (end == std::string_view::npos) return import_line + text;
    std::string out;
    out.reserve(text.size() + 1 + import_line.size());
    out.append(text, 0, end).append("\n").append(import_line).append(text, end, std::string::npos);
    return out;
}

}  // namespace

outcome<rewrite_patterns> compile_rewrite_patterns() {
    std::vector<compiled_pattern> rules;
    rules.reserve(rewrite_rules.size());
    for (const rewrite_rule& rule : rewrite_rules) {
        auto pattern = compiled_pattern::compile(rule.pattern, rule.where_matches_start());
        if (!pattern.ok()) return std::move(pattern).take_failure();
        rules.push_back(std::move(pattern).value());
    }
    auto import_lines = compiled_pattern::compile(import_line_pattern, import_line_starts());
    TOLVANE_CHECK(import_lines.ok(), "the import-line pattern does not compile");
    return rewrite_patterns{std::move(rules), std::move(import_lines).value()};
}

std::string rewrite_with(const rewrite_patterns& patterns, std::string_view source_code, std::string_view endpoint,
                         std::string_view schema_name, std::string_view import_path) {
    const std::string_view needle = trim_endpoint(endpoint);
    // The name stands in the code exactly as given: a `$` in it is a name character, not
    // a group reference.
    const std::string name = template_literal(schema_name);
    std::optional<std::string> rewritten;
    for (std::size_t i = 0; i < rewrite_rules.size() && !rewritten; ++i) {
        const rewrite_rule& rule = rewrite_rules[i];
        if (rule.needs_endpoint && !text::contains(source_code, needle)) continue;
        rewritten = patterns.rules[i].replace_all(source_code, concat({rule.before_name, name, rule.after_name}));
    }
    if (!rewritten) {
        if (!text::contains(source_code, schema_name)) return std::string(source_code);
        rewritten.emplace(source_code);
    }
    return add_import(patterns.import_lines, std::move(*rewritten), schema_name, import_path);
}

// Every pattern is compiled before any is used, so that a rule's pattern that does not
// compile fails the call whatever the text; nothing compiled outlives the call.
outcome<std::string> rewrite_response_parsing(std::string_view source_code, std::string_view endpoint,
                                              std::string_view schema_name, std::string_view import_path) {
    auto patterns = compile_rewrite_patterns();
    if (!patterns.ok()) return std::move(patterns).take_failure();
    return rewrite_with(patterns.value(), source_code, endpoint, schema_name, import_path);
}

}  // namespace tolvane::rewriter
