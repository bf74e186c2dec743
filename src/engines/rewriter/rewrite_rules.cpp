// The fixed rewrite rules and the import-line pattern, with where their matches begin.
#include "engines/rewriter/rewrite_rules.hpp"

namespace tolvane::rewriter {

match_starts rewrite_rule::where_matches_start() const {
    match_starts out;
    for (const std::string_view literal : starts) {
        if (!literal.empty()) out.literals.push_back(literal);
    }
    return out;
}

match_starts import_line_starts() { return match_starts{{"import"}, true}; }

}  // namespace tolvane::rewriter
