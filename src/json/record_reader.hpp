// Reads typed records straight from JSON text in one pass, from tables that describe them,
// and writes them back from the same tables.
//
// A record is described once, by a table of its fields in declaration order (that order
// is also the element order of its array form), and read from either form:
//
//   struct shape { std::string name; std::vector<std::string> tags; std::uint64_t size = 0; };
//   struct marking {                    // a variant: Plain, or Labelled with one field
//       enum class tag : std::uint8_t { plain, labelled };
//       tag kind = tag::plain;
//       std::string label;              // the field of Labelled
//   };
//
//   constexpr json::field_desc label_fields[] = {json::field<&marking::label>("label")};
//   constexpr json::record_desc<marking> labelled{"struct variant Mark::Labelled", label_fields};
//   constexpr json::variant_case<marking> marking_cases[] = {{"Plain"}, {"Labelled", &labelled}};
//   constexpr json::variant_desc<marking> marking_desc{
//       marking_cases, [](marking& m, std::size_t i) { m.kind = marking::tag(i); }};
//
//   constexpr json::field_desc shape_fields[] = {
//       json::field<&shape::name>("name"),
//       json::field<&shape::tags>("tags", json::defaulted),      // absent: stays empty
//       json::field<&shape::size>("size", json::defaulted, &json::uint64_word),
//   };
//   constexpr json::record_desc<shape> shape_desc{"struct Shape", shape_fields};
//
//   outcome<shape> s = json::read_document<shape>(text, &shape_desc);
//   outcome<std::vector<shape>> all = json::read_document<std::vector<shape>>(text, &shape_desc);
//
// The third argument of field() says how to read what the field holds at its core:
// nothing for texts (and lists or optionals of texts), the count's type word for
// unsigned counts (and lists of them), a record_desc for records, a variant_desc for
// enumerations and variants (an enum class numbered in declaration order needs no
// select function). Wrapping is taken from the member's type: std::vector<X> is a list
// of X, std::optional<X> is null or X (declare it nullable, or defaulted when the
// array form may leave it off too).
//
// A defaulted field that is left out keeps the value the record started with: the
// member's initialiser, or what record_desc::initial returns when it is given (for
// defaults that are not a plain initialiser, such as a default list of texts).
//
// Writing: write_document<T>(value, inner) pretty-prints a value as every record is
// written, an object with all of its keys in declaration order: texts as strings, counts
// as numbers, lists as arrays, none as null, enumerations by their variant's name.
// Variants with fields are read only. A std::variant whose alternatives are types of
// their own is written only, by an alternatives_desc: each alternative by its name, in
// a string when it has no fields, else as an object whose only key is the name and
// whose value is the alternative's record. Flags (bool) and signed numbers (std::int64_t),
// which only the reports hold, and views of texts (std::string_view), which only refer
// to texts kept elsewhere, are written only: reading one is a broken invariant. Records
// that hold views in place of texts are best made from one template with their owning
// twins (as the plan records are), so that both are written alike.
//
// Failures: every reading failure is the reader's message followed by
// " at line {} column {}"; the first error in text order wins, and a missing field is
// noticed at the closing brace or bracket of its record.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "common/enum_text.hpp"
#include "common/internal_failure.hpp"
#include "common/outcome.hpp"
#include "json/input.hpp"
#include "json/pretty_writer.hpp"

namespace tolvane::json {

// The type words that stand as the expected text when a count is refused.
inline constexpr std::string_view size_word = "size_t";      // every count of the plan records
inline constexpr std::string_view uint64_word = "uint64_t";  // a workflow step's timeout_s

// What happens when a field is left out of an object or off the end of an array:
// required fails; defaulted keeps the starting value; nullable (for std::optional
// fields) is none when left out of an object, but the array form must hold it, null
// standing for none.
enum class presence : std::uint8_t { required, defaulted, nullable };
inline constexpr presence required = presence::required;
inline constexpr presence defaulted = presence::defaulted;
inline constexpr presence nullable = presence::nullable;

class record_reader;

// One field of a record: its key, whether it may be left out, and how its value is read
// and written (`read` is null for what is written only, `write` for what is read only).
struct field_desc {
    std::string_view key;
    presence when_absent = presence::required;
    bool (*read)(record_reader& reader, void* record, const void* inner) = nullptr;
    const void* inner = nullptr;
    void (*write)(pretty_writer& out, const void* record, const void* inner) = nullptr;
};

// A record: the text by which messages name it, and its fields in declaration order.
// A short array form is refused with that text and the number of fields ("struct
// WorkflowStep with 5 elements"), built from the table where the failure is met.
template <class T>
struct record_desc {
    std::string_view expecting = {};  // "struct WorkflowStep"; empty for a record only ever written
    std::span<const field_desc> fields;
    T (*initial)() = nullptr;  // the record's starting value when T{} will not do
};

// One variant of an enumeration; `fields` is null for a variant without fields, else
// the record of its fields, read into the same object.
template <class T>
struct variant_case {
    std::string_view name;
    const record_desc<T>* fields = nullptr;
};

// An enumeration or a variant type: its variants in declaration order, and how the
// chosen one (by its 0-based number) is stored. `select` may be null for an enum.
template <class T>
struct variant_desc {
    std::span<const variant_case<T>> cases;
    void (*select)(T& target, std::size_t index) = nullptr;
};

// A std::variant written by its alternatives' names: one case per alternative, in the
// variant's order, `fields` null for an alternative without fields.
template <class V>
struct alternatives_desc;
template <class... Alts>
struct alternatives_desc<std::variant<Alts...>> {
    std::tuple<variant_case<Alts>...> cases;
};

// The cases of an enumeration whose variants all come without fields, from its names.
template <class T, std::size_t N>
constexpr std::array<variant_case<T>, N> unit_variants(const std::string_view (&names)[N]) {
    std::array<variant_case<T>, N> cases{};
    for (std::size_t i = 0; i < N; ++i) cases[i] = variant_case<T>{names[i], nullptr};
    return cases;
}

// The core of a field that holds a text (or a list or optional of texts).
struct plain_kind {};

namespace detail {
template <auto Member>
struct member_of;
template <class R, class V, V R::*Member>
struct member_of<Member> {
    using record = R;
    using type = V;
};

template <auto Member, class Inner>
bool read_member(record_reader& reader, void* record, const void* inner);
template <auto Member, class Inner>
void write_member(pretty_writer& out, const void* record, const void* inner);

// Whether values read with `Inner` can be written: all but variants with fields.
template <class Inner>
inline constexpr bool writable = true;
template <class T>
inline constexpr bool writable<variant_desc<T>> = std::is_enum_v<T>;

// Whether a member of type V can be read: all but flags, signed numbers, views of texts
// (and lists or optionals of them) and variants of separate types.
template <class V>
inline constexpr bool readable = true;
template <>
inline constexpr bool readable<bool> = false;
template <>
inline constexpr bool readable<std::int64_t> = false;
template <>
inline constexpr bool readable<std::string_view> = false;
template <class X>
inline constexpr bool readable<std::vector<X>> = readable<X>;
template <class X>
inline constexpr bool readable<std::optional<X>> = readable<X>;
template <class... Alts>
inline constexpr bool readable<std::variant<Alts...>> = false;
}  // namespace detail

// Describes one field: field<&Record::member>(key, presence, inner).
template <auto Member, class Inner = plain_kind>
constexpr field_desc field(std::string_view key, presence when_absent = presence::required,
                           const Inner* inner = nullptr) {
    field_desc f{key, when_absent, nullptr, inner};
    if constexpr (detail::readable<typename detail::member_of<Member>::type>) {
        f.read = &detail::read_member<Member, Inner>;
    }
    if constexpr (detail::writable<Inner>) f.write = &detail::write_member<Member, Inner>;
    return f;
}

// The cursor over one text. Readers of values use its primitives; each primitive
// returns false once it has recorded the first failure, and reading stops there.
class record_reader {
public:
    explicit record_reader(std::string_view text) : m_in(text) {}

    // Scalars: a JSON string, an unsigned count named by `word` in its messages.
    bool read_text(std::string& out);
    bool read_count(std::uint64_t& out, std::string_view word);

    // Reads a null when one stands next; `found` tells whether it did.
    bool read_null_if_present(bool& found);

    // Lists: begin_list consumes "[" (or fails with the type message against
    // "a sequence"); next_element tells whether another element follows (`first` for
    // the first call of a list), consuming the "," before it or the closing "]".
    bool begin_list();
    bool next_element(bool first, bool& more);

    // Records, from either form.
    bool read_record(void* target, std::string_view expecting, std::span<const field_desc> fields);

    // Variants: begin_variant reads the name (a string, or "{" and the first key of an
    // object); once the name is known to be a variant, for the object form come
    // variant_colon, the value (unit_variant_value for a variant without fields, the
    // fields' record otherwise) and end_variant, which closes the object.
    enum class variant_form : std::uint8_t { name_only, object };
    bool begin_variant(std::string& name, variant_form& form);
    bool variant_colon();
    bool unit_variant_value();
    bool end_variant();
    bool fail_unknown_variant(std::string_view name, std::span<const std::string_view> names);
    bool fail_struct_variant_as_name();

    // After the top-level value: only white space may follow.
    bool finish();

    // The first failure's message with its position; only after a primitive failed.
    failure take_failure() &&;

private:
    bool open_container();  // the depth check at "[" or "{", then consumes it
    void close_container();
    [[gnu::cold]] bool fail_type(std::string_view expected);
    bool read_record_object(void* target, std::span<const field_desc> fields);
    bool read_record_array(void* target, std::string_view expecting, std::span<const field_desc> fields);

    input m_in;
    std::size_t m_depth = 0;
    std::string m_key;  // scratch for keys with escapes
};

namespace detail {

// One overload per kind of value; declared first so that each may call the others.
template <class X, class Inner>
bool read_slot(record_reader& r, std::vector<X>& out, const Inner* inner);
template <class X, class Inner>
bool read_slot(record_reader& r, std::optional<X>& out, const Inner* inner);
template <class T>
bool read_slot(record_reader& r, T& out, const record_desc<T>* desc);
template <class T>
bool read_slot(record_reader& r, T& out, const variant_desc<T>* desc);

inline bool read_slot(record_reader& r, std::string& out, const plain_kind*) { return r.read_text(out); }

inline bool read_slot(record_reader& r, std::uint64_t& out, const std::string_view* word) {
    return r.read_count(out, *word);
}

template <class X, class Inner>
bool read_slot(record_reader& r, std::vector<X>& out, const Inner* inner) {
    if (!r.begin_list()) return false;
    out.clear();  // a list given in the text replaces the record's starting list
    for (bool first = true;; first = false) {
        bool more = false;
        if (!r.next_element(first, more)) return false;
        if (!more) return true;
        out.emplace_back();
        if (!read_slot(r, out.back(), inner)) return false;
    }
}

template <class X, class Inner>
bool read_slot(record_reader& r, std::optional<X>& out, const Inner* inner) {
    bool null = false;
    if (!r.read_null_if_present(null)) return false;
    if (null) {
        out.reset();
        return true;
    }
    out.emplace();
    return read_slot(r, *out, inner);
}

template <class T>
bool read_slot(record_reader& r, T& out, const record_desc<T>* desc) {
    if (desc->initial != nullptr) out = desc->initial();
    return r.read_record(&out, desc->expecting, desc->fields);
}

template <class T>
bool read_slot(record_reader& r, T& out, const variant_desc<T>* desc) {
    std::string name;
    record_reader::variant_form form{};
    if (!r.begin_variant(name, form)) return false;
    std::size_t index = 0;
    while (index < desc->cases.size() && desc->cases[index].name != name) ++index;
    if (index == desc->cases.size()) {
        std::vector<std::string_view> names;
        for (const variant_case<T>& c : desc->cases) names.push_back(c.name);
        return r.fail_unknown_variant(name, names);
    }
    const record_desc<T>* fields = desc->cases[index].fields;
    if (form == record_reader::variant_form::name_only) {
        if (fields != nullptr) return r.fail_struct_variant_as_name();
    } else {
        if (!r.variant_colon()) return false;
        if (fields == nullptr ? !r.unit_variant_value() : !read_slot(r, out, fields)) return false;
        if (!r.end_variant()) return false;
    }
    if constexpr (std::is_enum_v<T>) {
        if (desc->select == nullptr) {
            out = static_cast<T>(index);
            return true;
        }
    }
    desc->select(out, index);
    return true;
}

template <auto Member, class Inner>
bool read_member(record_reader& reader, void* record, const void* inner) {
    using traits = member_of<Member>;
    auto& slot = static_cast<typename traits::record*>(record)->*Member;
    return read_slot(reader, slot, static_cast<const Inner*>(inner));
}

// Writing, one overload per kind of value as for reading.
template <class X, class Inner>
void write_slot(pretty_writer& out, const std::vector<X>& value, const Inner* inner);
template <class X, class Inner>
void write_slot(pretty_writer& out, const std::optional<X>& value, const Inner* inner);
template <class T>
void write_slot(pretty_writer& out, const T& value, const record_desc<T>* desc);
template <class T>
void write_slot(pretty_writer& out, const T& value, const variant_desc<T>* desc);
template <class... Alts>
void write_slot(pretty_writer& out, const std::variant<Alts...>& value,
                const alternatives_desc<std::variant<Alts...>>* desc);

inline void write_slot(pretty_writer& out, std::string_view value, const plain_kind*) { out.string(value); }

inline void write_slot(pretty_writer& out, std::uint64_t value, const std::string_view*) {
    out.unsigned_integer(value);
}

// Exact types only, so that no text, count or enumeration is taken for a flag.
template <std::same_as<bool> B>
void write_slot(pretty_writer& out, B value, const plain_kind*) {
    out.boolean(value);
}

template <std::same_as<std::int64_t> I>
void write_slot(pretty_writer& out, I value, const plain_kind*) {
    out.signed_integer(value);
}

template <class X, class Inner>
void write_slot(pretty_writer& out, const std::vector<X>& value, const Inner* inner) {
    out.begin_array();
    for (const X& element : value) write_slot(out, element, inner);
    out.end_array();
}

template <class X, class Inner>
void write_slot(pretty_writer& out, const std::optional<X>& value, const Inner* inner) {
    if (value) {
        write_slot(out, *value, inner);
    } else {
        out.null();
    }
}

template <class T>
void write_slot(pretty_writer& out, const T& value, const record_desc<T>* desc) {
    out.begin_object();
    for (const field_desc& f : desc->fields) {
        TOLVANE_CHECK(f.write != nullptr, "writing a record with a field that is read only");
        out.key(f.key);
        f.write(out, &value, f.inner);
    }
    out.end_object();
}

template <class T>
void write_slot(pretty_writer& out, const T& value, const variant_desc<T>* desc) {
    static_assert(std::is_enum_v<T>, "only enumerations are written by name");
    TOLVANE_CHECK(desc->select == nullptr, "writing an enumeration not numbered in declaration order");
    out.string(desc->cases[enum_index(value, desc->cases.size())].name);
}

template <class A>
void write_alternative(pretty_writer& out, const A& value, const variant_case<A>& c) {
    if (c.fields == nullptr) {
        out.string(c.name);
        return;
    }
    out.begin_object();
    out.key(c.name);
    write_slot(out, value, c.fields);
    out.end_object();
}

template <class... Alts>
void write_slot(pretty_writer& out, const std::variant<Alts...>& value,
                const alternatives_desc<std::variant<Alts...>>* desc) {
    TOLVANE_CHECK(!value.valueless_by_exception(), "writing a variant that holds no alternative");
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((value.index() == I ? write_alternative(out, std::get<I>(value), std::get<I>(desc->cases)) : void()), ...);
    }
    (std::index_sequence_for<Alts...>{});
}

template <auto Member, class Inner>
void write_member(pretty_writer& out, const void* record, const void* inner) {
    using traits = member_of<Member>;
    const auto& slot = static_cast<const typename traits::record*>(record)->*Member;
    write_slot(out, slot, static_cast<const Inner*>(inner));
}

}  // namespace detail

// Reads exactly one value of type T from the whole text; `inner` says how, as for field().
template <class T, class Inner = plain_kind>
outcome<T> read_document(std::string_view text, const Inner* inner = nullptr) {
    record_reader reader(text);
    T value{};
    if (detail::read_slot(reader, value, inner) && reader.finish()) return value;
    return std::move(reader).take_failure();
}

// Writes `value` as one pretty-printed JSON document; `inner` says how, as for field().
// `size_hint`, the document's size as far as the caller can tell, spares a large
// document the copies of a text that grows.
template <class T, class Inner>
std::string write_document(const T& value, const Inner* inner, std::size_t size_hint = 0) {
    pretty_writer out;
    out.reserve(size_hint);
    detail::write_slot(out, value, inner);
    return std::move(out).take();
}

}  // namespace tolvane::json
