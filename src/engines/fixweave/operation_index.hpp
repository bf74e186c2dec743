// The SDK operation index: every operation of a document filed under SDK-style method names.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engines/schema/parsed_spec.hpp"

namespace tolvane::fixweave {

// The HTTP operation an SDK method name stands for.
struct RouteTarget {
    std::string method;  // upper case, such as "POST"
    std::string path;    // the path template as written, parameter segments included
    bool operator==(const RouteTarget&) const = default;
};

// Looks keys up with a string_view without building a std::string first.
struct text_hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// Key text to target; keys compare bytewise. Only ever looked up, never iterated.
using OperationIndex = std::unordered_map<std::string, RouteTarget, text_hash, std::equal_to<>>;

// Last segments that name the SDK method themselves, compared with the ASCII-lower-cased
// segment.
inline constexpr auto ACTION_VERBS = std::to_array<std::string_view>({
    "confirm",
    "capture",
    "cancel",
    "close",
    "pay",
    "finalize",
    "expire",
    "attach",
    "detach",
});
static_assert(ACTION_VERBS.size() == 9, "nine action verbs");

// A segment that begins with "{" and ends with "}".
bool is_parameter_segment(std::string_view segment);

// The significant segments of a path, in order, each a piece of `path` itself: ".json"
// endings, empty pieces, version pieces ("v1", "v2", "v3", "api" in any ASCII case) and
// date pieces (beginning "20" and holding a "-") are left out.
std::vector<std::string_view> path_segments(std::string_view path);

// The camel form of one segment: "-" and "_" dropped, the character after each dropped
// separator ASCII-upper-cased, a first character otherwise ASCII-lower-cased.
std::string camel_form(std::string_view segment);

// Files every operation of `spec` under its keys. Operations are visited in ascending
// key order, so where two share a key the later one owns it. Never fails.
OperationIndex build_operation_index(const schema::ParsedSpec& spec);

}  // namespace tolvane::fixweave
