// Fuzzes the response-parsing rewriter over all five arguments: no crash, no failure,
// whole characters only, and the same matches whether patterns are tried only where a
// match can begin or searched for over every byte.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engines/ast/literal_set.hpp"
#include "engines/rewriter/compiled_pattern.hpp"
#include "engines/rewriter/rewrite_rules.hpp"
#include "module/bodies.hpp"
#include "text/unicode.hpp"

namespace {

using tolvane::rewriter::compiled_pattern;

compiled_pattern compile(std::string_view pattern, tolvane::rewriter::match_starts starts) {
    auto p = compiled_pattern::compile(pattern, std::move(starts));
    if (!p.ok()) __builtin_trap();
    return std::move(p).value();
}

// Each fixed pattern gives the same result with its match starts as without them.
void check_match_starts(const std::string& text, const std::string& schema_name) {
    for (const auto& rule : tolvane::rewriter::rewrite_rules) {
        const std::string replacement = std::string(rule.before_name) + schema_name + std::string(rule.after_name);
        const auto fast = compile(rule.pattern, rule.where_matches_start()).replace_all(text, replacement);
        const auto plain = compile(rule.pattern, {}).replace_all(text, replacement);
        if (fast != plain) __builtin_trap();
    }
    const auto line_starts = tolvane::rewriter::import_line_starts();
    if (compile(tolvane::rewriter::import_line_pattern, line_starts).end_of_last_match(text) !=
        compile(tolvane::rewriter::import_line_pattern, {}).end_of_last_match(text)) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string endpoint = input.ConsumeRandomLengthString(64);
    const std::string schema_name = input.ConsumeRandomLengthString(32);
    const std::string import_path = input.ConsumeRandomLengthString(32);
    const std::string ext = input.ConsumeRandomLengthString(8);
    const std::string source = input.ConsumeRemainingBytesAsString();

    auto result = tolvane::bodies::ast_polyglot_rewrite(source, ext, endpoint, schema_name, import_path);
    // The patterns are fixed, so they always compile.
    if (!result.ok()) __builtin_trap();
    const std::string& out = result.value();
    // Any change either adds the import line or rewrites with a template holding the
    // name, or stops short of the import because a probe holding the name is there.
    if (out != source && tolvane::ast::find_literal(out, schema_name) == std::string::npos) __builtin_trap();
    // Matches and the insertion point fall between characters, so valid text stays valid.
    using tolvane::text::is_valid_utf8;
    if (is_valid_utf8(source) && is_valid_utf8(schema_name) && is_valid_utf8(import_path) && !is_valid_utf8(out)) {
        __builtin_trap();
    }
    check_match_starts(source, schema_name);
    return 0;
}
