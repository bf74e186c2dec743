// The dynamic document value for documents read as a whole tree (OpenAPI, package.json).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/outcome.hpp"

namespace tolvane::json {

class value;

// An object's members, in ascending bytewise order of their keys, one member per key.
using member = std::pair<std::string, value>;

class value {
public:
    enum class kind : std::uint8_t { null, boolean, unsigned_integer, signed_integer, floating, string, array, object };

    value() = default;  // null

    kind type() const noexcept { return m_kind; }
    bool is_null() const noexcept { return m_kind == kind::null; }
    bool is_bool() const noexcept { return m_kind == kind::boolean; }
    bool is_string() const noexcept { return m_kind == kind::string; }
    bool is_array() const noexcept { return m_kind == kind::array; }
    bool is_object() const noexcept { return m_kind == kind::object; }
    bool is_number() const noexcept {
        return m_kind == kind::unsigned_integer || m_kind == kind::signed_integer || m_kind == kind::floating;
    }

    bool as_bool() const noexcept { return m_bool; }
    std::uint64_t as_unsigned() const noexcept { return m_unsigned; }
    std::int64_t as_signed() const noexcept { return m_signed; }
    double as_double() const noexcept { return m_double; }
    // Empty unless a string.
    const std::string& as_string() const noexcept { return m_string; }
    // Empty unless an array.
    const std::vector<value>& elements() const noexcept { return m_elements; }
    // Empty unless an object; sorted by key, bytewise.
    const std::vector<member>& members() const noexcept { return m_members; }

    // The member's value, or nullptr when this is no object or has no such key.
    const value* find(std::string_view key) const noexcept;

    static value make_bool(bool b);
    static value make_unsigned(std::uint64_t u);
    static value make_signed(std::int64_t i);
    static value make_double(double d);
    static value make_string(std::string s);
    static value make_array(std::vector<value> elements);
    // Members in any order, repeats allowed: sorts them and keeps the last value of a repeated key.
    static value make_object(std::vector<member> members);

private:
    kind m_kind = kind::null;
    bool m_bool = false;
    std::uint64_t m_unsigned = 0;
    std::int64_t m_signed = 0;
    double m_double = 0.0;
    std::string m_string;
    std::vector<value> m_elements;
    std::vector<member> m_members;
};

// Reads exactly one JSON value from the whole text. The failure is the reader's
// message followed by " at line {} column {}".
outcome<value> parse_value(std::string_view text);

}  // namespace tolvane::json
