// The ScanResult JSON document, written by the field tables of its records.
#include "engines/ast/callsite.hpp"

#include "json/record_reader.hpp"

namespace tolvane::ast {

namespace {

// The kind is written as one of the names in detail::callsite_kind_names, each a case with no
// payload of its own.
constexpr auto callsite_kind_cases = json::unit_variants<CallsiteKind>(detail::callsite_kind_names);
constexpr json::variant_desc<CallsiteKind> callsite_kind{callsite_kind_cases};

// Each entry names a key and, where given, how its value is written: line, column and the counts
// go through json::size_word, the kind through the variant above, and alias is nullable so an
// absent alias may appear as null.
constexpr json::field_desc callsite_fields[] = {
    json::field<&Callsite::file_path>("file_path"),
    json::field<&Callsite::line_number>("line_number", json::required, &json::size_word),
    json::field<&Callsite::column>("column", json::required, &json::size_word),
    json::field<&Callsite::line_content>("line_content"),
    json::field<&Callsite::kind>("kind", json::required, &callsite_kind),
    json::field<&Callsite::matched_pattern>("matched_pattern"),
    json::field<&Callsite::alias>("alias", json::nullable),
};
constexpr json::record_desc<Callsite> callsite{.fields = callsite_fields};

// "callsites" is written with the Callsite table above as the record of each element.
constexpr json::field_desc scan_result_fields[] = {
    json::field<&ScanResult::callsites>("callsites", json::required, &callsite),
    json::field<&ScanResult::files_scanned>("files_scanned", json::required, &json::size_word),
    json::field<&ScanResult::files_with_hits>("files_with_hits", json::required, &json::size_word),
};
constexpr json::record_desc<ScanResult> scan_result{.fields = scan_result_fields};

}  // namespace

// Writing has no failure path here: the text is returned directly rather than as an outcome.
std::string write_scan_result(const ScanResult& result) { return json::write_document(result, &scan_result); }

}  // namespace tolvane::ast
