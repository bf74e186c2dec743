// Fuzzes the response-parsing rewriter over its four texts: no crash, whole characters
// only, and the same matches whether patterns are tried only where a match can begin
// or searched for over every byte. The patterns are fixed, so they are compiled once
// here (the module compiles them on every call; that does not depend on the input)
// and each input runs the rewrite itself.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engines/rewriter/compiled_pattern.hpp"
#include "engines/rewriter/response_rewriter.hpp"
#include "engines/rewriter/rewrite_rules.hpp"
#include "text/match.hpp"
#include "text/unicode.hpp"

namespace {

using tolvane::rewriter::compiled_pattern;

compiled_pattern compile(std::string_view pattern, tolvane::rewriter::match_starts starts) {
    auto p = compiled_pattern::compile(pattern, std::move(starts));
    if (!p.ok()) __builtin_trap();
    return std::move(p).value();
}

// Each fixed pattern compiled with its match starts and without them.
struct pattern_pair {
    compiled_pattern fast;
    compiled_pattern plain;
};

const std::vector<pattern_pair>& rule_pairs() {
    static const std::vector<pattern_pair> pairs = [] {
        std::vector<pattern_pair> out;
        for (const auto& rule : tolvane::rewriter::rewrite_rules)
            out.push_back({compile(rule.pattern, rule.where_matches_start()), compile(rule.pattern, {})});
        return out;
    }();
    return pairs;
}

const pattern_pair& import_pair() {
    static const pattern_pair pair{
        compile(tolvane::rewriter::import_line_pattern, tolvane::rewriter::import_line_starts()),
        compile(tolvane::rewriter::import_line_pattern, {})};
    return pair;
}

const tolvane::rewriter::rewrite_patterns& patterns() {
    static const tolvane::rewriter::rewrite_patterns compiled = [] {
        auto p = tolvane::rewriter::compile_rewrite_patterns();
        // The patterns are fixed, so they always compile.
        if (!p.ok()) __builtin_trap();
        return std::move(p).value();
    }();
    return compiled;
}

// Each fixed pattern gives the same result with its match starts as without them.
void check_match_starts(const std::string& text, const std::string& schema_name) {
    for (std::size_t i = 0; i < tolvane::rewriter::rewrite_rules.size(); ++i) {
        const auto& rule = tolvane::rewriter::rewrite_rules[i];
        const std::string replacement = std::string(rule.before_name) + schema_name + std::string(rule.after_name);
        if (rule_pairs()[i].fast.replace_all(text, replacement) != rule_pairs()[i].plain.replace_all(text, replacement))
            __builtin_trap();
    }
    if (import_pair().fast.end_of_last_match(text) != import_pair().plain.end_of_last_match(text)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string endpoint = input.ConsumeRandomLengthString(64);
    const std::string schema_name = input.ConsumeRandomLengthString(32);
    const std::string import_path = input.ConsumeRandomLengthString(32);
    (void)input.ConsumeRandomLengthString(8);  // the extension, which the module ignores
    const std::string source = input.ConsumeRemainingBytesAsString();

    const std::string out = tolvane::rewriter::rewrite_with(patterns(), source, endpoint, schema_name, import_path);
    // Any change either adds the import line or rewrites with a template holding the
    // name, or stops short of the import because a probe holding the name is there.
    if (out != source && tolvane::text::find(out, schema_name) == std::string::npos) __builtin_trap();
    // Matches and the insertion point fall between characters, so valid text stays valid.
    using tolvane::text::is_valid_utf8;
    if (is_valid_utf8(source) && is_valid_utf8(schema_name) && is_valid_utf8(import_path) && !is_valid_utf8(out)) {
        __builtin_trap();
    }
    check_match_starts(source, schema_name);
    return 0;
}
