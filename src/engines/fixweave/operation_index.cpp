// The SDK operation index: every operation of a document filed under SDK-style method names.
#include "engines/fixweave/operation_index.hpp"

#include <algorithm>
#include <initializer_list>

#include "text/ascii.hpp"

namespace tolvane::fixweave {

namespace {

// A linear scan over ACTION_VERBS that ignores ASCII case, so "Capture" counts as an action verb
// as well as "capture".
bool is_action_verb(std::string_view segment) {
    return std::any_of(ACTION_VERBS.begin(), ACTION_VERBS.end(),
                       [&](std::string_view verb) { return text::ascii_lower_equals(segment, verb); });
}

// Only whole-piece matches count: "V2" or "API" are dropped, while "v10" or "v1beta" stay as
// significant segments.
bool is_version_piece(std::string_view piece) {
    for (std::string_view word : {"v1", "v2", "v3", "api"}) {
        if (text::ascii_lower_equals(piece, word)) return true;
    }
    return false;
}

// Only the "20" prefix and one hyphen are checked, so "20a-b" is dropped as a date piece, while
// "200" stays because it has no hyphen.
bool is_date_piece(std::string_view piece) {
    return piece.starts_with("20") && piece.find('-') != std::string_view::npos;
}

// The verbs an operation that is not an action path gets.
std::vector<std::string_view> verbs_for(std::string_view method, bool last_is_parameter) {
    // The method must already be upper case, which build_operation_index ensures. POST on a path
    // ending in a parameter gives "update"; on one ending in a resource it gives "create" and
    // "new".
    if (method == "POST")
        return last_is_parameter ? std::vector<std::string_view>{"update"}
                                 : std::vector<std::string_view>{"create", "new"};
    if (method == "GET")
        return last_is_parameter ? std::vector<std::string_view>{"retrieve", "get"}
                                 : std::vector<std::string_view>{"list", "all"};
    if (method == "PUT" || method == "PATCH") return {"update", "modify"};
    if (method == "DELETE") return {"del", "delete", "cancel"};
    // An empty list makes build_operation_index skip the operation.
    return {};  // HEAD and OPTIONS
}

// Joins the chain two ways. {"payment_intents", "line-items"} gives "paymentIntents.lineItems"
// when camel, and "payment_intents.line-items" otherwise.
std::string join_chain(const std::vector<std::string_view>& resources, bool camel) {
    std::string chain;
    for (std::size_t i = 0; i < resources.size(); ++i) {
        if (i > 0) chain += '.';
        chain += camel ? camel_form(resources[i]) : text::ascii_lower(resources[i]);
    }
    return chain;
}

// insert_or_assign replaces any earlier target, so the operation visited last owns a key shared by
// several.
void insert(OperationIndex& index, std::string key, const RouteTarget& target) {
    index.insert_or_assign(std::move(key), target);
}

}  // namespace

bool is_parameter_segment(std::string_view segment) { return segment.starts_with('{') && segment.ends_with('}'); }

// Looping while start <= size also examines the piece after the last "/", even when it is empty.
// The step to end + 1 then ends the loop. "/v1/charges.json" yields only "charges".
std::vector<std::string_view> path_segments(std::string_view path) {
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view piece = path.substr(start, end - start);
        while (piece.ends_with(".json")) piece.remove_suffix(5);
        if (!piece.empty() && !is_version_piece(piece) && !is_date_piece(piece)) segments.push_back(piece);
        start = end + 1;
    }
    return segments;
}

// "Line-Items" gives "lineItems". A leading separator is skipped with after_separator set, so "_x"
// gives "X" rather than a lower-cased first character. Characters not after a separator keep their
// case.
std::string camel_form(std::string_view segment) {
    std::string out;
    out.reserve(segment.size());
    bool after_separator = false;
    for (std::size_t i = 0; i < segment.size(); ++i) {
        const char c = segment[i];
        if (c == '-' || c == '_') {
            after_separator = true;
            continue;
        }
        if (after_separator) {
            out += text::ascii_upper(c);
        } else if (i == 0) {
            out += text::ascii_lower(c);
        } else {
            out += c;
        }
        after_separator = false;
    }
    return out;
}

OperationIndex build_operation_index(const schema::ParsedSpec& spec) {
    OperationIndex index;
    // `operations` is already in ascending key order, which decides who owns a shared key.
    for (const schema::SpecOperation& op : spec.operations) {
        const std::vector<std::string_view> segments = path_segments(op.path);
        // Paths with no significant segment, such as "/" or "/v1", are never filed.
        if (segments.empty()) continue;
        // Upper-casing here lets verbs_for match a method written as "get" or "Post".
        const RouteTarget target{text::ascii_upper(op.method), op.path};
        const std::string_view last = segments.back();
        const bool last_is_parameter = is_parameter_segment(last);

        std::vector<std::string_view> resources;
        std::vector<std::string_view> verbs;
        // Action path: POST /charges/{charge}/capture gives resources {"charges"} and the verb
        // "capture" as written, case kept. Every segment equal to the last is left out, not just
        // the final one.
        if (is_action_verb(last)) {
            for (std::string_view s : segments) {
                if (!is_parameter_segment(s) && s != last) resources.push_back(s);
            }
            verbs.push_back(last);
        } else {
            // The nested-resource rule looks at the opening brace alone, not at
            // is_parameter_segment: a piece such as "{open" that never closes still
            // makes what follows it the resource, and the keys filed so must not change.
            if (segments.size() >= 2 && segments[segments.size() - 2].starts_with('{')) {
                // Nested resource: GET /customers/{customer}/sources files only "sources", giving
                // "sources.list" and "sources.all".
                resources.push_back(last);
            } else {
                // Otherwise every non-parameter segment is kept. GET /customers/{customer} gives
                // {"customers"} with "retrieve" and "get".
                for (std::string_view s : segments) {
                    if (!is_parameter_segment(s)) resources.push_back(s);
                }
            }
            verbs = verbs_for(target.method, last_is_parameter);
        }
        // Paths made only of parameters and methods without verbs, such as HEAD, are not filed.
        if (resources.empty() || verbs.empty()) continue;

        const std::string camel = join_chain(resources, true);
        const std::string lower = join_chain(resources, false);
        // Each verb is filed under both chains. When the two forms are equal, the second insert
        // only reassigns the same target.
        for (std::string_view verb : verbs) {
            std::string camel_key = camel;
            camel_key += '.';
            camel_key += verb;
            insert(index, std::move(camel_key), target);
            std::string lower_key = lower;
            lower_key += '.';
            lower_key += verb;
            insert(index, std::move(lower_key), target);
        }
    }
    return index;
}

}  // namespace tolvane::fixweave
