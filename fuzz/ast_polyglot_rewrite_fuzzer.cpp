// Fuzzes the response-parsing rewriter over all five arguments: no crash, no failure, and
// whole characters only.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engines/ast/literal_set.hpp"
#include "module/bodies.hpp"
#include "text/unicode.hpp"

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
    return 0;
}
