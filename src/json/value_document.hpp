// The memory behind document values: a bump arena and the document that owns a tree.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "json/value.hpp"

namespace tolvane::json {

namespace detail {

// Hands out memory from large chunks; everything is freed at once with the arena.
// Values in it are never destroyed one by one: they are views, not owners.
class arena {
public:
    explicit arena(std::size_t first_chunk) : m_next_size(first_chunk < 4096 ? 4096 : first_chunk) {}

    void* allocate(std::size_t bytes, std::size_t align) {
        std::size_t offset = (align - reinterpret_cast<std::uintptr_t>(m_cursor) % align) % align;
        if (m_cursor == nullptr || static_cast<std::size_t>(m_end - m_cursor) < offset + bytes) {
            grow(bytes + align);
            offset = (align - reinterpret_cast<std::uintptr_t>(m_cursor) % align) % align;
        }
        std::byte* p = m_cursor + offset;
        m_cursor = p + bytes;
        return p;
    }

    const char* copy_chars(std::string_view s);

private:
    void grow(std::size_t at_least);

    std::vector<std::unique_ptr<std::byte[]>> m_chunks;
    std::byte* m_cursor = nullptr;
    std::byte* m_end = nullptr;
    std::size_t m_next_size;
};

// Owns one tree: the root (a view into the arena) and the arena. Trees of other
// documents that this tree took over without copying are kept in `adopted`.
struct document {
    explicit document(std::size_t first_chunk) : memory(first_chunk) {}

    value root;
    arena memory;
    std::vector<value> adopted;

    // Wraps a root built in this document: an owning value, or the root itself when it
    // needs no memory (a scalar or an empty string or container); `doc` is then freed.
    static value adopt_root(std::unique_ptr<document> doc, value root);
};

}  // namespace detail

// The parser's and the constructors' access to a value's layout.
class value_builder {
public:
    using payload = value::payload;

    static value string_view_of(const char* chars, std::size_t size) noexcept {
        payload p{};
        p.chars = chars;
        return value(value::kind::string, size, p);
    }
    static value array_view_of(const value* elements, std::size_t size) noexcept {
        payload p{};
        p.elements = elements;
        return value(value::kind::array, size, p);
    }
    static value object_view_of(const member* members, std::size_t size) noexcept {
        payload p{};
        p.members = members;
        return value(value::kind::object, size, p);
    }
    // The view of `v`'s tree (v itself, or its document's root), as plain bits.
    static value view_of(const value& v) noexcept {
        const value& d = v.data();
        return value(d.type(), d.size(), d.m_payload);
    }
    // Sorts members by key (bytewise, stable) and keeps the last of equal keys; the
    // result is written to `out` (room for `members.size()`); returns the count kept.
    static std::size_t sort_members(std::span<member> members, member* out);
};

}  // namespace tolvane::json
