// Rewrites TypeScript or JavaScript so that `.json()` response bodies pass through a schema's parse.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/outcome.hpp"
#include "engines/rewriter/compiled_pattern.hpp"

namespace tolvane::rewriter {

// The three rewrite rules, tried in order (the `.then` rule only when the text holds the
// endpoint needle); the first that matches replaces all its matches and no other rule
// is applied. NAME (`schema_name`) stands in the rewritten code exactly as given. Then,
// when a rule applied or the text mentions NAME, and neither "import { NAME }" nor
// "import {NAME}" occurs in it, the line "import { NAME } from 'PATH';\n" (PATH escaped
// as a JavaScript string) goes after the last import statement at the top level of the
// code, after the line feed that ends its line for code (see import_insertion_point;
// after a `#!` line, else at the start, when there is none). Fails only with
// RE2's text when a rule's pattern does not compile.
outcome<std::string> rewrite_response_parsing(std::string_view source_code, std::string_view endpoint,
                                              std::string_view schema_name, std::string_view import_path);

// The four patterns one rewrite uses: the rules' patterns in rule order, then the
// import-line pattern.
struct rewrite_patterns {
    std::vector<compiled_pattern> rules;
    compiled_pattern import_lines;
};

// Compiles all four patterns; fails with RE2's text when a rule's pattern does not
// compile (the import-line pattern failing is a broken invariant). Every call of the
// module compiles them anew; only a caller that rewrites many texts keeps them.
outcome<rewrite_patterns> compile_rewrite_patterns();

// rewrite_response_parsing with the patterns already compiled.
std::string rewrite_with(const rewrite_patterns& patterns, std::string_view source_code, std::string_view endpoint,
                         std::string_view schema_name, std::string_view import_path);

}  // namespace tolvane::rewriter
