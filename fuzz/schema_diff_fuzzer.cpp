// Fuzzes the OpenAPI reader, the differ and the diff writer on two documents (the input
// cut at its first NUL byte, which no JSON text holds): no crash, the reader's prefix on
// failures, a document never differs from itself, the diff of B against A mirrors the
// diff of A against B, and the written diff reads back as JSON with the same counts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "engines/schema/diff_writer.hpp"
#include "engines/schema/differ.hpp"
#include "engines/schema/openapi_reader.hpp"
#include "fuzz_fields.hpp"
#include "json/value.hpp"
#include "module/bodies.hpp"

namespace {

using namespace tolvane::schema;
using tolvane::fuzzing::require;

using change_key = std::tuple<std::string, std::string, std::string, std::string>;

// One change of A-against-B as the change of B-against-A that undoes it would read.
change_key mirrored(const FieldChange& change) {
    // Each kind maps to its opposite with the same path. Changed kinds swap their from/to (or
    // was/now) slots, and status kinds keep the status in the third slot. Example: a
    // ParameterTypeChanged from "integer" to "string" gives {path, "ParameterTypeChanged",
    // "string", "integer"}. That is what plain() gives for the matching change in the reverse
    // diff.
    return std::visit(
        [&](const auto& kind) -> change_key {
            using alternative = std::decay_t<decltype(kind)>;
            const std::string& path = change.field_path;
            if constexpr (std::is_same_v<alternative, EndpointAdded>) return {path, "EndpointRemoved", "", ""};
            if constexpr (std::is_same_v<alternative, EndpointRemoved>) return {path, "EndpointAdded", "", ""};
            if constexpr (std::is_same_v<alternative, ParameterAdded>) return {path, "ParameterRemoved", "", ""};
            if constexpr (std::is_same_v<alternative, ParameterRemoved>) return {path, "ParameterAdded", "", ""};
            if constexpr (std::is_same_v<alternative, ParameterTypeChanged>)
                return {path, "ParameterTypeChanged", kind.to, kind.from};
            if constexpr (std::is_same_v<alternative, ParameterRequiredChanged>) {
                // Booleans become "1"/"0" so they fit the string tuple, with now placed before
                // was.
                return {path, "ParameterRequiredChanged", kind.now ? "1" : "0", kind.was ? "1" : "0"};
            }
            if constexpr (std::is_same_v<alternative, ResponseFieldAdded>)
                return {path, "ResponseFieldRemoved", "", ""};
            if constexpr (std::is_same_v<alternative, ResponseFieldRemoved>)
                return {path, "ResponseFieldAdded", "", ""};
            if constexpr (std::is_same_v<alternative, ResponseFieldTypeChanged>) {
                return {path, "ResponseFieldTypeChanged", kind.to, kind.from};
            }
            if constexpr (std::is_same_v<alternative, ResponseStatusAdded>)
                return {path, "ResponseStatusRemoved", kind.status, ""};
            if constexpr (std::is_same_v<alternative, ResponseStatusRemoved>)
                return {path, "ResponseStatusAdded", kind.status, ""};
        },
        change.kind);
}

// The key of a change as it stands: path, the name from change_kind_name, and the detail slots in
// the same positions mirrored() uses. Keys from the two functions compare equal only when
// change_kind_name yields the same names that mirrored() writes as literals.
change_key plain(const FieldChange& change) {
    return std::visit(
        [&](const auto& kind) -> change_key {
            using alternative = std::decay_t<decltype(kind)>;
            const std::string name(change_kind_name(change.kind));
            if constexpr (std::is_same_v<alternative, ParameterTypeChanged> ||
                          std::is_same_v<alternative, ResponseFieldTypeChanged>) {
                return {change.field_path, name, kind.from, kind.to};
            } else if constexpr (std::is_same_v<alternative, ParameterRequiredChanged>) {
                return {change.field_path, name, kind.was ? "1" : "0", kind.now ? "1" : "0"};
            } else if constexpr (std::is_same_v<alternative, ResponseStatusAdded> ||
                                 std::is_same_v<alternative, ResponseStatusRemoved>) {
                return {change.field_path, name, kind.status, ""};
            } else {
                return {change.field_path, name, "", ""};
            }
        },
        change.kind);
}

// Sorting makes the comparison ignore the order of changes within an endpoint. Duplicate changes
// stay, so their numbers must match too.
std::vector<change_key> sorted_keys(const EndpointChange& endpoint, bool mirror) {
    std::vector<change_key> keys;
    for (const auto& change : endpoint.changes) keys.push_back(mirror ? mirrored(change) : plain(change));
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Every endpoint entry must hold at least one change. Each neighbouring pair must satisfy
// compare_string_pair on (path, method). The three totals must equal the tallies taken by
// severity.
void check_diff_shape(const SchemaDiff& diff) {
    std::uint64_t counts[3] = {};
    for (std::size_t i = 0; i < diff.endpoint_changes.size(); ++i) {
        const EndpointChange& endpoint = diff.endpoint_changes[i];
        require(!endpoint.changes.empty());
        if (i > 0) {
            const EndpointChange& before = diff.endpoint_changes[i - 1];
            require(compare_string_pair({before.path, before.method}, {endpoint.path, endpoint.method}));
        }
        // The severity's numeric value indexes the tally, and the check below reads slots 0, 1 and
        // 2 as info, warning and breaking.
        for (const auto& change : endpoint.changes) ++counts[static_cast<int>(change.severity)];
    }
    require(counts[0] == diff.info_count && counts[1] == diff.warning_count && counts[2] == diff.breaking_count);
}

// Writes the diff and reads it back as a generic JSON value. It checks the endpoint list length,
// each entry's path and change count, the three totals, and one field of each spec summary.
void check_written(const SchemaDiff& diff) {
    const std::string written = write_schema_diff(diff);
    auto read = tolvane::json::parse_value(written);
    require(read.ok());
    const tolvane::json::value& root = read.value();
    const auto* changes = root.find("endpoint_changes");
    require(changes != nullptr && changes->elements().size() == diff.endpoint_changes.size());
    for (std::size_t i = 0; i < diff.endpoint_changes.size(); ++i) {
        const auto& entry = changes->elements()[i];
        require(entry.find("path") != nullptr && entry.find("path")->as_string() == diff.endpoint_changes[i].path);
        require(entry.find("changes")->elements().size() == diff.endpoint_changes[i].changes.size());
    }
    require(root.find("breaking_count")->as_unsigned() == diff.breaking_count);
    require(root.find("warning_count")->as_unsigned() == diff.warning_count);
    require(root.find("info_count")->as_unsigned() == diff.info_count);
    require(root.find("old_spec")->find("title")->as_string() == diff.old_spec.title);
    require(root.find("new_spec")->find("endpoint_count")->as_unsigned() == diff.new_spec.endpoint_count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Splits the input at '\0' into the old and the new document text.
    const auto fields = tolvane::fuzzing::split_fields(tolvane::fuzzing::as_text(data, size), '\0', 2);
    const std::string_view old_text = fields[0];
    const std::string_view new_text = fields[1];

    auto old_spec = parse_openapi(old_text);
    auto new_spec = parse_openapi(new_text);
    // Each document that fails to read must carry the JSON parse prefix and a position.
    for (const auto* spec : {&old_spec, &new_spec}) {
        if (spec->ok()) continue;
        require(spec->message().starts_with("JSON parse error: "));
        require(spec->message().find(" at line ") != std::string::npos);
    }
    // Computed before the branch so both the failure path and the success path compare against it.
    auto body = tolvane::bodies::schema_diff(old_text, new_text);
    if (!old_spec.ok() || !new_spec.ok()) {
        // The old document's message wins when both are broken.
        require(!body.ok() && body.message() == (old_spec.ok() ? new_spec : old_spec).message());
        return 0;
    }
    const ParsedSpec& a = old_spec.value();
    const ParsedSpec& b = new_spec.value();
    // The endpoint count must equal the number of operations read.
    require(a.endpoint_count == a.operations.size());
    for (const ParsedSpec* spec : {&a, &b}) {
        // Diffing a spec against itself must give no endpoint entries and all three totals zero.
        const SchemaDiff same = diff_specs(*spec, *spec);
        require(same.endpoint_changes.empty() && same.breaking_count == 0 && same.warning_count == 0 &&
                same.info_count == 0);
    }
    const SchemaDiff forward = diff_specs(a, b);
    const SchemaDiff backward = diff_specs(b, a);
    check_diff_shape(forward);
    check_diff_shape(backward);
    // Both directions must list the same endpoints at the same positions. Each forward change,
    // mirrored, must match a backward change read plainly, as sorted multisets per endpoint.
    require(forward.endpoint_changes.size() == backward.endpoint_changes.size());
    for (std::size_t i = 0; i < forward.endpoint_changes.size(); ++i) {
        const EndpointChange& there = forward.endpoint_changes[i];
        const EndpointChange& back = backward.endpoint_changes[i];
        require(there.path == back.path && there.method == back.method);
        require(sorted_keys(there, true) == sorted_keys(back, false));
    }
    // The combined body must be exactly the text write_schema_diff gives for the forward diff.
    require(body.ok() && body.value() == write_schema_diff(forward));
    check_written(forward);
    return 0;
}
