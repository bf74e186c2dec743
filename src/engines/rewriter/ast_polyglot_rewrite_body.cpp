// The module function ast_polyglot_rewrite: rewrite response parsing in one source text.
#include "engines/rewriter/response_rewriter.hpp"
#include "module/bodies.hpp"

namespace tolvane::bodies {

// The extension is accepted as text and then ignored: the rules serve TypeScript and
// JavaScript alike.
outcome<std::string> ast_polyglot_rewrite(std::string_view source_code, std::string_view /*ext*/,
                                          std::string_view endpoint, std::string_view schema_name,
                                          std::string_view import_path) {
    return rewriter::rewrite_response_parsing(source_code, endpoint, schema_name, import_path);
}

}  // namespace tolvane::bodies
