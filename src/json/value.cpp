// Document values: access, copying, construction and release of their trees.
#include "json/value.hpp"

#include <algorithm>
#include <cstring>
#include <new>

#include "common/enum_text.hpp"
#include "json/value_document.hpp"

namespace tolvane::json {

namespace detail {

void arena::grow(std::size_t at_least) {
    const std::size_t size = std::max(m_next_size, at_least);
    m_chunks.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
    m_cursor = m_chunks.back().get();
    m_end = m_cursor + size;
    // Grow geometrically so a large tree needs few chunks, but not without bound.
    m_next_size = std::min<std::size_t>(m_next_size * 2, std::size_t{64} << 20);
}

const char* arena::copy_chars(std::string_view s) {
    if (s.empty()) return nullptr;
    char* p = static_cast<char*>(allocate(s.size(), 1));
    std::memcpy(p, s.data(), s.size());
    return p;
}

value document::adopt_root(std::unique_ptr<document> doc, value root) {
    const value::kind k = root.type();
    const bool needs_memory =
        (k == value::kind::string || k == value::kind::array || k == value::kind::object) && root.size() > 0;
    if (!needs_memory) return root;
    value owner;
    owner.m_head = root.m_head | value::owner_bit;
    doc->root = std::move(root);
    owner.m_payload.doc = doc.release();
    return owner;
}

namespace {

// Copies the tree of `v` into `memory`; the result is a view.
value copy_tree(arena& memory, const value& v);

member copy_member(arena& memory, const member& m) {
    const char* key = memory.copy_chars(m.first);
    return member{string_ref(key, m.first.size()), copy_tree(memory, m.second)};
}

value copy_tree(arena& memory, const value& v) {
    switch (v.type()) {
        case value::kind::string: {
            const string_ref s = v.as_string();
            return value_builder::string_view_of(memory.copy_chars(s), s.size());
        }
        case value::kind::array: {
            const std::span<const value> from = v.elements();
            if (from.empty()) return value_builder::array_view_of(nullptr, 0);
            auto* to = static_cast<value*>(memory.allocate(from.size() * sizeof(value), alignof(value)));
            for (std::size_t i = 0; i < from.size(); ++i) new (to + i) value(copy_tree(memory, from[i]));
            return value_builder::array_view_of(to, from.size());
        }
        case value::kind::object: {
            const std::span<const member> from = v.members();
            if (from.empty()) return value_builder::object_view_of(nullptr, 0);
            auto* to = static_cast<member*>(memory.allocate(from.size() * sizeof(member), alignof(member)));
            for (std::size_t i = 0; i < from.size(); ++i) new (to + i) member(copy_member(memory, from[i]));
            return value_builder::object_view_of(to, from.size());
        }
        case value::kind::null:
        case value::kind::boolean:
        case value::kind::unsigned_integer:
        case value::kind::signed_integer:
        case value::kind::floating: return value_builder::view_of(v);
    }
    enum_out_of_range();
}

bool key_less(const member& a, const member& b) { return std::string_view(a.first) < std::string_view(b.first); }

}  // namespace

}  // namespace detail

std::size_t value_builder::sort_members(std::span<member> members, member* out) {
    if (!std::is_sorted(members.begin(), members.end(), detail::key_less)) {
        std::stable_sort(members.begin(), members.end(), detail::key_less);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        // Of a run of equal keys only the last, the one that came last in the text, stays.
        if (i + 1 < members.size() && std::string_view(members[i].first) == std::string_view(members[i + 1].first)) {
            continue;
        }
        new (out + kept) member{members[i].first, view_of(members[i].second)};
        ++kept;
    }
    return kept;
}

value::value(const value& other) : m_head(other.m_head & ~owner_bit), m_payload(other.m_payload) {
    const kind k = other.type();
    if ((k == kind::string || k == kind::array || k == kind::object) && other.size() > 0) {
        auto doc = std::make_unique<detail::document>(0);
        value root = detail::copy_tree(doc->memory, other);
        m_head = 0;
        *this = detail::document::adopt_root(std::move(doc), std::move(root));
    }
}

value& value::operator=(const value& other) {
    if (this != &other) *this = value(other);
    return *this;
}

value& value::operator=(value&& other) noexcept {
    if (this != &other) {
        release();
        m_head = other.m_head;
        m_payload = other.m_payload;
        other.m_head = 0;
    }
    return *this;
}

value::~value() { release(); }

void value::release() noexcept {
    if (owns()) delete m_payload.doc;
    m_head = 0;
}

const value& value::data() const noexcept { return owns() ? m_payload.doc->root : *this; }

string_ref value::as_string() const noexcept {
    if (!is_string()) return {};
    const value& d = data();
    return string_ref(d.m_payload.chars, d.size());
}

std::span<const value> value::elements() const noexcept {
    if (!is_array()) return {};
    const value& d = data();
    return {d.m_payload.elements, d.size()};
}

std::span<const member> value::members() const noexcept {
    if (!is_object()) return {};
    const value& d = data();
    return {d.m_payload.members, d.size()};
}

const value* value::find(std::string_view key) const noexcept {
    const std::span<const member> all = members();
    auto it = std::lower_bound(all.begin(), all.end(), key,
                               [](const member& m, std::string_view k) { return std::string_view(m.first) < k; });
    if (it == all.end() || std::string_view(it->first) != key) return nullptr;
    return &it->second;
}

value value::make_bool(bool b) {
    payload p{};
    p.b = b;
    return value(kind::boolean, 0, p);
}

value value::make_unsigned(std::uint64_t u) {
    payload p{};
    p.u = u;
    return value(kind::unsigned_integer, 0, p);
}

value value::make_signed(std::int64_t i) {
    payload p{};
    p.i = i;
    return value(kind::signed_integer, 0, p);
}

value value::make_double(double d) {
    payload p{};
    p.d = d;
    return value(kind::floating, 0, p);
}

value value::make_string(std::string_view s) {
    auto doc = std::make_unique<detail::document>(s.size());
    value root = value_builder::string_view_of(doc->memory.copy_chars(s), s.size());
    return detail::document::adopt_root(std::move(doc), std::move(root));
}

value value::make_array(std::vector<value> elements) {
    if (elements.empty()) return value_builder::array_view_of(nullptr, 0);
    auto doc = std::make_unique<detail::document>(elements.size() * sizeof(value));
    auto* to = static_cast<value*>(doc->memory.allocate(elements.size() * sizeof(value), alignof(value)));
    for (std::size_t i = 0; i < elements.size(); ++i) {
        new (to + i) value(value_builder::view_of(elements[i]));
        // The element's tree is taken over as it is, not copied.
        if (elements[i].owns()) doc->adopted.push_back(std::move(elements[i]));
    }
    value root = value_builder::array_view_of(to, elements.size());
    return detail::document::adopt_root(std::move(doc), std::move(root));
}

value value::make_object(std::vector<member> members) {
    if (members.empty()) return value_builder::object_view_of(nullptr, 0);
    auto doc = std::make_unique<detail::document>(members.size() * sizeof(member));
    // Keys are views of the caller's texts: copy them first, and take over the values.
    std::vector<member> held;
    held.reserve(members.size());
    for (member& m : members) {
        held.push_back(
            member{string_ref(doc->memory.copy_chars(m.first), m.first.size()), value_builder::view_of(m.second)});
        if (m.second.owns()) doc->adopted.push_back(std::move(m.second));
    }
    auto* to = static_cast<member*>(doc->memory.allocate(held.size() * sizeof(member), alignof(member)));
    const std::size_t kept = value_builder::sort_members(held, to);
    value root = value_builder::object_view_of(to, kept);
    return detail::document::adopt_root(std::move(doc), std::move(root));
}

}  // namespace tolvane::json
