// The dynamic document value for documents read as a whole tree (OpenAPI, package.json).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/outcome.hpp"

namespace tolvane::json {

class value;
namespace detail {
struct document;
}

// A view of a text held by a document value (a string or a key). It converts to
// std::string where one is needed, so it can stand where a std::string is expected.
class string_ref : public std::string_view {
public:
    using std::string_view::string_view;
    constexpr string_ref(std::string_view s) noexcept : std::string_view(s) {}
    // The view does not own: `s` must outlive it (make_object copies keys at once).
    string_ref(const std::string& s) noexcept : std::string_view(s) {}

    operator std::string() const { return std::string(data(), size()); }

    friend std::string operator+(const std::string& a, string_ref b) { return std::string(a).append(b); }
    friend std::string operator+(string_ref a, const std::string& b) { return std::string(a).append(b); }
    friend std::string operator+(const char* a, string_ref b) { return std::string(a).append(b); }
    friend std::string operator+(string_ref a, const char* b) { return std::string(a).append(b); }
};

// One member of an object: its key and its value (pair-like: first, second).
struct member;

// A JSON value. Values made by parse_value or make_* own their whole tree in one block
// of memory; the values reached through elements(), members() and find() are views
// into it and live as long as the value they were reached from. Copying a value copies
// its tree; moving it is cheap.
class value {
public:
    enum class kind : std::uint8_t { null, boolean, unsigned_integer, signed_integer, floating, string, array, object };

    value() noexcept = default;  // null
    value(const value& other);
    value(value&& other) noexcept : m_head(other.m_head), m_payload(other.m_payload) { other.m_head = 0; }
    value& operator=(const value& other);
    value& operator=(value&& other) noexcept;
    ~value();

    kind type() const noexcept { return static_cast<kind>(m_head & kind_mask); }
    bool is_null() const noexcept { return type() == kind::null; }
    bool is_bool() const noexcept { return type() == kind::boolean; }
    bool is_string() const noexcept { return type() == kind::string; }
    bool is_array() const noexcept { return type() == kind::array; }
    bool is_object() const noexcept { return type() == kind::object; }
    bool is_number() const noexcept {
        return type() == kind::unsigned_integer || type() == kind::signed_integer || type() == kind::floating;
    }

    bool as_bool() const noexcept { return is_bool() && m_payload.b; }
    std::uint64_t as_unsigned() const noexcept { return type() == kind::unsigned_integer ? m_payload.u : 0; }
    std::int64_t as_signed() const noexcept { return type() == kind::signed_integer ? m_payload.i : 0; }
    double as_double() const noexcept { return type() == kind::floating ? m_payload.d : 0.0; }
    // Empty unless a string.
    string_ref as_string() const noexcept;
    // Empty unless an array.
    std::span<const value> elements() const noexcept;
    // Empty unless an object; sorted by key, bytewise, one member per key.
    std::span<const member> members() const noexcept;

    // The member's value, or nullptr when this is no object or has no such key.
    const value* find(std::string_view key) const noexcept;

    static value make_bool(bool b);
    static value make_unsigned(std::uint64_t u);
    static value make_signed(std::int64_t i);
    static value make_double(double d);
    static value make_string(std::string_view s);
    static value make_array(std::vector<value> elements);
    // Members in any order, repeats allowed: sorts them and keeps the last value of a repeated key.
    static value make_object(std::vector<member> members);

private:
    friend struct detail::document;
    friend class value_builder;

    // m_head: the kind in the low 7 bits, bit 7 set when this value owns a document
    // (the payload then points to it and the document holds the real tree), and the
    // length of a string or the size of a container in the upper 56 bits.
    static constexpr std::uint64_t kind_mask = 0x7F;
    static constexpr std::uint64_t owner_bit = 0x80;
    static constexpr unsigned size_shift = 8;

    union payload {
        bool b;
        std::uint64_t u;
        std::int64_t i;
        double d;
        const char* chars;
        const value* elements;
        const member* members;
        detail::document* doc;
    };

    value(kind k, std::uint64_t size, payload p) noexcept
        : m_head(static_cast<std::uint64_t>(k) | (size << size_shift)), m_payload(p) {}

    bool owns() const noexcept { return (m_head & owner_bit) != 0; }
    std::uint64_t size() const noexcept { return m_head >> size_shift; }
    // The value whose payload holds the data: itself, or the root of its document.
    const value& data() const noexcept;
    void release() noexcept;

    std::uint64_t m_head = 0;
    payload m_payload{.u = 0};
};

struct member {
    string_ref first;
    value second;
};

// Reads exactly one JSON value from the whole text. The failure is the reader's
// message followed by " at line {} column {}".
outcome<value> parse_value(std::string_view text);

}  // namespace tolvane::json
