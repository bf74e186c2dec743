// The fixed rewrite rules and the import-line pattern, with where their matches begin.
#pragma once

#include <array>
#include <string_view>

#include "engines/rewriter/compiled_pattern.hpp"

namespace tolvane::rewriter {

struct rewrite_rule {
    std::string_view pattern;                // as written for a backtracking engine; `\s` is Unicode white space
    std::array<std::string_view, 3> starts;  // every match begins with one of them (unused ones empty)
    std::string_view before_name;            // the template is before_name, schema_name, after_name
    std::string_view after_name;
    bool needs_endpoint;  // applies only when the text holds the endpoint needle

    match_starts where_matches_start() const;
};

// Tried in this order; the first one that matches is the only one applied.
inline constexpr std::array<rewrite_rule, 3> rewrite_rules{{
    {R"(\.then\s*\(\s*(?:\(?\s*([a-zA-Z0-9_$]+)\s*\)?)\s*=>\s*([a-zA-Z0-9_$]+)\.json\s*\(\s*\)\s*\))",
     {".then"},
     ".then($1 => $2.json()).then(data => ",
     ".parse(data))",
     true},
    {R"((const|let|var)\s+([a-zA-Z0-9_$]+)\s*=\s*await\s+([a-zA-Z0-9_$]+)\.json\s*\(\s*\))",
     {"const", "let", "var"},
     "$1 $2 = ",
     ".parse(await $3.json())",
     false},
    {R"(return\s+await\s+([a-zA-Z0-9_$]+)\.json\s*\(\s*\))", {"return"}, "return ", ".parse(await $1.json())", false},
}};

// A line that begins with "import" and white space; the match runs on over the white
// space after the line, up to its last line feed. It says where the import line goes
// after a statement that is not read as a declaration, and where the text cannot be
// read as code (see import_insertion_point).
inline constexpr std::string_view import_line_pattern = R"((?m)^import\s+.*?;?\s*$)";
match_starts import_line_starts();

}  // namespace tolvane::rewriter
