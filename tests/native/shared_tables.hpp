// Reading the case tables in tests/data that the native and the Python tests share.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "json/value.hpp"

namespace tolvane::shared_tables {

// The table tests/data/<name> as a JSON value; a table that cannot be read fails the
// test that asked for it and comes back null, so that it has no cases.
inline json::value load(std::string_view name) {
    const std::string path = std::string(TOLVANE_SOURCE_DIR) + "/tests/data/" + std::string(name);
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    outcome<json::value> table = json::parse_value(text);
    if (!table.ok()) {
        ADD_FAILURE() << path << ": " << table.message();
        return json::value();
    }
    return std::move(table).value();
}

// The cases of a table: the array under `key`.
inline std::span<const json::value> cases_of(const json::value& table, std::string_view key = "cases") {
    const json::value* cases = table.find(key);
    EXPECT_TRUE(cases != nullptr && !cases->elements().empty()) << "a shared table without cases";
    return cases == nullptr ? std::span<const json::value>() : cases->elements();
}

// The value under `key`; a key the case lacks fails the test and gives null.
inline const json::value& at(const json::value& v, std::string_view key) {
    static const json::value none;
    const json::value* found = v.find(key);
    if (found != nullptr) return *found;
    ADD_FAILURE() << "a shared case without \"" << key << "\"";
    return none;
}

// The text under `key` (empty when absent or not a string).
inline std::string text_at(const json::value& v, std::string_view key) {
    const json::value* found = v.find(key);
    return found == nullptr ? std::string() : std::string(found->as_string());
}

inline std::vector<std::string> texts_of(const json::value& list) {
    std::vector<std::string> texts;
    for (const json::value& t : list.elements()) texts.emplace_back(t.as_string());
    return texts;
}

inline std::vector<std::string> texts_at(const json::value& v, std::string_view key) {
    const json::value* found = v.find(key);
    return found == nullptr ? std::vector<std::string>() : texts_of(*found);
}

}  // namespace tolvane::shared_tables
