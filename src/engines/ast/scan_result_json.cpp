// The ScanResult JSON document.
#include "engines/ast/callsite.hpp"

#include "json/pretty_writer.hpp"

namespace tolvane::ast {

std::string write_scan_result(const ScanResult& result) {
    json::pretty_writer out;
    out.begin_object();
    out.key("callsites");
    out.begin_array();
    for (const auto& site : result.callsites) {
        out.begin_object();
        out.key("file_path");
        out.string(site.file_path);
        out.key("line_number");
        out.unsigned_integer(site.line_number);
        out.key("column");
        out.unsigned_integer(site.column);
        out.key("line_content");
        out.string(site.line_content);
        out.key("kind");
        out.string(callsite_kind_name(site.kind));
        out.key("matched_pattern");
        out.string(site.matched_pattern);
        out.key("alias");
        if (site.alias) {
            out.string(*site.alias);
        } else {
            out.null();
        }
        out.end_object();
    }
    out.end_array();
    out.key("files_scanned");
    out.unsigned_integer(result.files_scanned);
    out.key("files_with_hits");
    out.unsigned_integer(result.files_with_hits);
    out.end_object();
    return std::move(out).take();
}

}  // namespace tolvane::ast
