// Typed record reading: object and array forms, defaults, counts, variants, nesting.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record_reader.hpp"

namespace json = tolvane::json;

namespace {

// A record of every kind of field, like those of the module's documents.
struct shape {
    std::string name;
    // Stays 7 when the field is absent from an object or cut off the end of an array, as the
    // defaulted cases of both_forms_read_the_same_record show.
    std::uint64_t size = 7;
    std::vector<std::string> tags;
    std::optional<std::string> note;
    bool operator==(const shape&) const = default;
};

// Declaration order is also the array form's order, so ["a",3,[...],"n"] fills name, size, tags
// and note in turn. size reads through uint64_word, which is why its messages say expected
// uint64_t.
constexpr json::field_desc shape_fields[] = {
    json::field<&shape::name>("name"),
    json::field<&shape::size>("size", json::defaulted, &json::uint64_word),
    json::field<&shape::tags>("tags", json::defaulted),
    json::field<&shape::note>("note", json::defaulted),
};
// Messages use the name given here, as in "expected struct Shape", and "with 4 elements" counts
// the four fields of the table.
constexpr json::record_desc<shape> shape_desc{"struct Shape", shape_fields};

// Required, defaulted, required: the array form reports the position of the field.
struct gap {
    std::string a;
    std::string b = "b";
    std::string c;
};
// A defaulted field sits between two required ones, so the array form's reported length can differ
// from the number of elements given.
constexpr json::field_desc gap_fields[] = {
    json::field<&gap::a>("a"),
    json::field<&gap::b>("b", json::defaulted),
    json::field<&gap::c>("c"),
};
constexpr json::record_desc<gap> gap_desc{"struct Gap", gap_fields};

// A variant type with one variant that carries a field.
struct marking {
    // Enumerator order matches marking_cases, so the index the setter receives converts straight
    // to the tag: Plain 0, Labelled 1.
    enum class tag : std::uint8_t { plain, labelled };
    tag kind = tag::plain;
    std::string label;
    bool operator==(const marking&) const = default;
};
constexpr json::field_desc label_fields[] = {json::field<&marking::label>("label")};
constexpr json::record_desc<marking> labelled_desc{"struct variant Mark::Labelled", label_fields};
// A case without a record is a unit variant; Labelled reads its fields through labelled_desc,
// whose name its messages use.
constexpr json::variant_case<marking> marking_cases[] = {{"Plain"}, {"Labelled", &labelled_desc}};
// The setter only sets kind; label is filled by labelled_desc, so a Plain value keeps label empty.
constexpr json::variant_desc<marking> marking_desc{marking_cases,
                                                   [](marking& m, std::size_t i) { m.kind = marking::tag(i); }};

// A record holding such a variant.
struct marked {
    // Used only to build a field over a variant with fields, which the writer test shows gets no
    // writer.
    marking mark;
};

enum class hue : std::uint8_t { red, green, blue };
constexpr std::string_view hue_names[] = {"Red", "Green", "Blue"};
// unit_variants builds one case per name in enumerator order, so "Green" reads as hue::green.
constexpr auto hue_cases = json::unit_variants<hue>(hue_names);
constexpr json::variant_desc<hue> hue_desc{hue_cases};

// A tree, for the nesting limit: each node and each list of children is one level.
struct node {
    std::vector<node> children;
    hue colour = hue::red;
    std::vector<hue> colours;
};
// Declared before its definition because node_fields refers to it for children, which makes the
// table recursive.
extern const json::record_desc<node> node_desc;
// children nests node_desc; colour and colours both read hue through hue_desc, one as a single
// value and one per list element.
constexpr json::field_desc node_fields[] = {
    json::field<&node::children>("children", json::defaulted, &node_desc),
    json::field<&node::colour>("colour", json::defaulted, &hue_desc),
    json::field<&node::colours>("colours", json::defaulted, &hue_desc),
};
constexpr json::record_desc<node> node_desc{"struct Node", node_fields};

// Empty text stands for success, so case tables list an empty message for documents that must
// read.
template <class T, class Inner>
std::string failure_of(const std::string& text, const Inner* inner) {
    auto r = json::read_document<T>(text, inner);
    return r.ok() ? "" : r.message();
}

struct failure_case {
    const char* name;
    const char* text;
    const char* message;
};

// shape documents that fail, and where.
const failure_case shape_failures[] = {
    {"missing_required", "{\"size\":1}", "missing field `name` at line 1 column 10"},
    {"missing_after_unknown_keys", "{\"x\":[1,{\"y\":2}],\n\"size\":1\n}", "missing field `name` at line 3 column 1"},
    {"key_case_matters", "{\"Name\":\"a\"}", "missing field `name` at line 1 column 12"},
    {"duplicate", "{\"name\":\"a\",\"name\":\"b\"}", "duplicate field `name` at line 1 column 18"},
    {"duplicate_defaulted_null_twice", "{\"name\":\"a\",\"note\":null,\"note\":null}",
     "duplicate field `note` at line 1 column 30"},
    {"duplicate_before_bad_value", "{\"name\":\"a\",\"name\":}", "duplicate field `name` at line 1 column 18"},
    {"value_error_before_missing_field", "{\"size\":-1}",
     "invalid value: integer `-1`, expected uint64_t at line 1 column 10"},
    {"text_null", "{\"name\":null}", "invalid type: null, expected a string at line 1 column 12"},
    {"text_integer", "{\"name\":5}", "invalid type: integer `5`, expected a string at line 1 column 9"},
    {"text_boolean", "{\"name\":false}", "invalid type: boolean `false`, expected a string at line 1 column 13"},
    {"text_sequence", "{\"name\":[1]}", "invalid type: sequence, expected a string at line 1 column 8"},
    {"text_map", "{\"name\": {}}", "invalid type: map, expected a string at line 1 column 9"},
    {"text_bad_scalar_first", "{\"name\":tru}", "expected ident at line 1 column 12"},
    {"list_null", "{\"name\":\"a\",\"tags\":null}", "invalid type: null, expected a sequence at line 1 column 23"},
    {"list_text", "{\"name\":\"a\",\"tags\":\"t\"}",
     "invalid type: string \"t\", expected a sequence at line 1 column 22"},
    {"list_element", "{\"name\":\"a\",\"tags\":[\"t\",1]}",
     "invalid type: integer `1`, expected a string at line 1 column 25"},
    {"optional_number", "{\"name\":\"a\",\"note\":1.5}",
     "invalid type: floating point `1.5`, expected a string at line 1 column 22"},
    {"record_string", "\"x\"", "invalid type: string \"x\", expected struct Shape at line 1 column 3"},
    {"record_boolean", " true", "invalid type: boolean `true`, expected struct Shape at line 1 column 5"},
    {"record_null", "null", "invalid type: null, expected struct Shape at line 1 column 4"},
    {"found_string_escaped", "\"a\\\"b\\\\c\\nd\\r\\t\\u0000\\u0001\\u200b\\u00e9\"",
     "invalid type: string \"a\\\"b\\\\c\\nd\\r\\t\\0\\u{1}\\u{200b}\xC3\xA9\", expected struct Shape at line 1 column 40"},
    {"array_empty", "[]", "invalid length 0, expected struct Shape with 4 elements at line 1 column 2"},
    {"array_extra", "[\"a\",1,[],null, 5]", "trailing characters at line 1 column 17"},
    {"array_extra_comma", "[\"a\",1,[],null,]", "trailing comma at line 1 column 16"},
    {"array_comma_early", "[\"a\",]", "trailing comma at line 1 column 6"},
    {"array_separator", "[\"a\" 1]", "expected `,` or `]` at line 1 column 6"},
    {"array_cut", "[\"a\",", "EOF while parsing a value at line 1 column 5"},
    {"array_cut_after_element", "[\"a\"", "EOF while parsing a list at line 1 column 4"},
    {"object_cut", "{\"name\":\"a\"", "EOF while parsing an object at line 1 column 11"},
    {"trailing_after_record", "{\"name\":\"a\"} x", "trailing characters at line 1 column 14"},
    // Keys go through the same string rules as values; messages name them resolved.
    {"key_bad_escape", "{\"na\\qme\":\"a\"}", "invalid escape at line 1 column 6"},
    {"key_control_character", "{\"na\x01me\":\"a\"}",
     "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 5"},
    {"key_cut", "{\"name", "EOF while parsing a string at line 1 column 6"},
    {"duplicate_escaped_key", "{\"name\":\"a\",\"n\\u0061me\":\"b\"}", "duplicate field `name` at line 1 column 23"},
};

// Columns are byte offsets. A scalar is reported just past its last byte, and a sequence or map at
// its opening bracket. A duplicate key is reported just past the key, before its value is read,
// and a missing field after the closing brace. Checks run as the text is met, so the -1 for size
// fails before name is found missing.
TEST(record_reader, shape_failures) {
    for (const failure_case& c : shape_failures) {
        EXPECT_EQ(failure_of<shape>(c.text, &shape_desc), c.message) << c.name;
    }
}

// Object keys come in any order, and unknown keys are skipped whatever they hold and may repeat,
// since only declared fields are checked for duplicates. Arrays shorter than the table take
// defaults, and null gives an empty optional. Escapes in keys and values are resolved, the
// surrogate pair here becoming the four UTF-8 bytes of one character.
TEST(record_reader, both_forms_read_the_same_record) {
    const shape full{"a", 3, {"x", "y"}, "n"};
    struct {
        const char* text;
        shape expected;
    } cases[] = {
        {"{\"note\":\"n\",\"tags\":[\"x\",\"y\"],\"size\":3,\"name\":\"a\"}", full},
        {"[\"a\",3,[\"x\",\"y\"],\"n\"]", full},
        {" {\"name\" : \"a\" , \"junk\":{\"name\":1}, \"junk\":2} ", shape{"a", 7, {}, std::nullopt}},
        {"[\"a\"]", shape{"a", 7, {}, std::nullopt}},
        {"[\"a\",0,[],null]", shape{"a", 0, {}, std::nullopt}},
        {"{\"name\":\"a\",\"note\":null}", shape{"a", 7, {}, std::nullopt}},
        {"{\"n\\u0061me\":\"\\ud83d\\ude00\"}", shape{"\xF0\x9F\x98\x80", 7, {}, std::nullopt}},
        {"{\"name\":\"a\",\"size\":18446744073709551615}", shape{"a", 18446744073709551615u, {}, std::nullopt}},
    };
    for (const auto& c : cases) {
        auto r = json::read_document<shape>(c.text, &shape_desc);
        ASSERT_TRUE(r.ok()) << c.text << ": " << r.message();
        EXPECT_EQ(r.value(), c.expected) << c.text;
    }
}

// A nullable field may be left out of an object, but not off the end of an array.
struct maybe {
    std::optional<std::string> first;
    std::string second = "s";
};
constexpr json::field_desc maybe_fields[] = {
    json::field<&maybe::first>("first", json::nullable),
    json::field<&maybe::second>("second", json::defaulted),
};
constexpr json::record_desc<maybe> maybe_desc{"struct Maybe", maybe_fields};

TEST(record_reader, nullable_fields) {
    EXPECT_EQ(failure_of<maybe>("{}", &maybe_desc), "");
    EXPECT_EQ(failure_of<maybe>("[null]", &maybe_desc), "");
    EXPECT_EQ(failure_of<maybe>("[]", &maybe_desc),
              "invalid length 0, expected struct Maybe with 2 elements at line 1 column 2");
    EXPECT_EQ(json::read_document<maybe>("[\"x\"]", &maybe_desc).value().first, "x");
}

// [] reports length 0 because a is missing. One element and two elements both report 2: b may be
// omitted, so c, at position 2, is the first required field left out. Each column falls just past
// the closing bracket.
TEST(record_reader, array_form_length_names_the_first_required_field_left_out) {
    EXPECT_EQ(failure_of<gap>("[]", &gap_desc),
              "invalid length 0, expected struct Gap with 3 elements at line 1 column 2");
    EXPECT_EQ(failure_of<gap>("[\"x\"]", &gap_desc),
              "invalid length 2, expected struct Gap with 3 elements at line 1 column 5");
    EXPECT_EQ(failure_of<gap>("[\"x\",\"y\"]", &gap_desc),
              "invalid length 2, expected struct Gap with 3 elements at line 1 column 9");
    EXPECT_EQ(failure_of<gap>("[\"x\",\"y\",\"z\"]", &gap_desc), "");
}

struct count_case {
    const char* number;
    const char* message;  // empty when read
};

// A negative number within int64 fails as an invalid value. One below int64's minimum, negative
// zero, any fraction or exponent, and 2^64 are read as floating point and fail as an invalid type.
// 1e400 overflows a double, and its message names no type.
TEST(record_reader, counts) {
    const count_case cases[] = {
        {"0", ""},
        {"18446744073709551615", ""},
        {"-1", "invalid value: integer `-1`, expected uint64_t"},
        {"-9223372036854775808", "invalid value: integer `-9223372036854775808`, expected uint64_t"},
        {"-9223372036854775809", "invalid type: floating point `-9.223372036854776e+18`, expected uint64_t"},
        {"1.0", "invalid type: floating point `1.0`, expected uint64_t"},
        {"-0", "invalid type: floating point `-0.0`, expected uint64_t"},
        {"1e2", "invalid type: floating point `100.0`, expected uint64_t"},
        {"18446744073709551616", "invalid type: floating point `1.8446744073709552e+19`, expected uint64_t"},
        {"\"5\"", "invalid type: string \"5\", expected uint64_t"},
        {"null", "invalid type: null, expected uint64_t"},
        {"[5]", "invalid type: sequence, expected uint64_t"},
        {"1e400", "number out of range"},
    };
    for (const count_case& c : cases) {
        // The number fills the second element, size, after the five bytes of ["a",. For "5" the
        // expected column is 5 + 3 = 8, just past the closing quote.
        const std::string text = std::string("[\"a\",") + c.number + "]";
        std::string expected = c.message;
        if (!expected.empty()) {
            // Just after the number, or where the array opens.
            const std::size_t column = c.number[0] == '[' ? 5 : 5 + std::strlen(c.number);
            expected += " at line 1 column " + std::to_string(column);
        }
        EXPECT_EQ(failure_of<shape>(text, &shape_desc), expected) << c.number;
    }
    // A plain list of sizes reads through size_word, whose messages say size_t; 1.5 fails at
    // column 4, just past the number.
    auto r = json::read_document<std::vector<std::uint64_t>>("[1, 2,3]", &json::size_word);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value(), (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_EQ(json::read_document<std::vector<std::uint64_t>>("[1.5]", &json::size_word).message(),
              "invalid type: floating point `1.5`, expected size_t at line 1 column 4");
}

// A unit variant reads as a bare name string or as an object with one key and a null value. Names
// are case sensitive and are resolved through escapes first. An unknown key is refused as soon as
// its string ends, before any colon, and a second key is refused at its comma. Other JSON kinds
// report expected value.
TEST(record_reader, variants_without_fields) {
    const failure_case cases[] = {
        {"name", "\"Green\"", ""},
        {"object", "{\"Green\":null}", ""},
        {"object_spaced", " { \"Green\" : null } ", ""},
        {"wrong_case", "\"green\"",
         "unknown variant `green`, expected one of `Red`, `Green`, `Blue` at line 1 column 7"},
        {"unknown_key_checked_before_colon", "{\"Pink\"",
         "unknown variant `Pink`, expected one of `Red`, `Green`, `Blue` at line 1 column 7"},
        {"escaped_name", "\"Gr\\u0065en\"", ""},
        {"unknown_escaped_name", "{\"Gr\\u0065y\":null}",
         "unknown variant `Grey`, expected one of `Red`, `Green`, `Blue` at line 1 column 12"},
        {"name_bad_escape", "\"Gr\\een\"", "invalid escape at line 1 column 5"},
        {"null", "null", "expected value at line 1 column 1"},
        {"number", " 1", "expected value at line 1 column 2"},
        {"boolean", "true", "expected value at line 1 column 1"},
        {"array", "[\"Green\"]", "expected value at line 1 column 1"},
        {"empty_object", "{}", "expected value at line 1 column 2"},
        {"key_not_string", "{1:null}", "key must be a string at line 1 column 2"},
        {"value_not_null", "{\"Green\":0}", "invalid type: integer `0`, expected unit at line 1 column 10"},
        {"value_map", "{\"Green\":{}}", "invalid type: map, expected unit at line 1 column 9"},
        {"second_key", "{\"Green\":null,\"Red\":null}", "expected value at line 1 column 13"},
        {"second_key_after_space", "{\"Green\":null ,\"Red\":null}", "expected value at line 1 column 14"},
        {"no_colon", "{\"Green\" null}", "expected `:` at line 1 column 10"},
        {"cut_after_open", "{", "EOF while parsing an object at line 1 column 1"},
        {"cut_after_name", "{\"Green\"", "EOF while parsing an object at line 1 column 8"},
        {"cut_after_colon", "{\"Green\":", "EOF while parsing a value at line 1 column 9"},
        {"cut_after_value", "{\"Green\":null", "EOF while parsing an object at line 1 column 13"},
        {"cut_before", "", "EOF while parsing a value at line 1 column 0"},
    };
    for (const failure_case& c : cases) {
        EXPECT_EQ(failure_of<hue>(c.text, &hue_desc), c.message) << c.name;
    }
    EXPECT_EQ(json::read_document<hue>("{\"Blue\":null}", &hue_desc).value(), hue::blue);
}

// Labelled takes its fields as an object or array under its name. The bare name is refused as a
// unit variant, and an overlong array gives trailing characters. A string or null inside is
// reported against struct variant Mark::Labelled.
TEST(record_reader, variant_with_fields) {
    const failure_case cases[] = {
        {"plain_name", "\"Plain\"", ""},
        {"fields_object", "{\"Labelled\":{\"label\":\"x\"}}", ""},
        {"fields_array", "{\"Labelled\":[\"x\"]}", ""},
        {"bare_name", "\"Labelled\"", "invalid type: unit variant, expected struct variant at line 1 column 10"},
        {"fields_missing", "{\"Labelled\":{}}", "missing field `label` at line 1 column 14"},
        {"fields_array_empty", "{\"Labelled\":[]}",
         "invalid length 0, expected struct variant Mark::Labelled with 1 element at line 1 column 14"},
        {"fields_array_long", "{\"Labelled\":[\"x\",\"y\"]}", "trailing characters at line 1 column 18"},
        {"fields_string", "{\"Labelled\":\"x\"}",
         "invalid type: string \"x\", expected struct variant Mark::Labelled at line 1 column 15"},
        {"fields_null", "{\"Labelled\":null}",
         "invalid type: null, expected struct variant Mark::Labelled at line 1 column 16"},
        {"unknown", "{\"Fancy\":{}}",
         "unknown variant `Fancy`, expected one of `Plain`, `Labelled` at line 1 column 8"},
        {"second_key", "{\"Labelled\":[\"x\"],\"Plain\":null}", "expected value at line 1 column 17"},
    };
    for (const failure_case& c : cases) {
        EXPECT_EQ(failure_of<marking>(c.text, &marking_desc), c.message) << c.name;
    }
    EXPECT_EQ(json::read_document<marking>("{\"Labelled\":{\"label\":\"x\"}}", &marking_desc).value(),
              (marking{marking::tag::labelled, "x"}));
    EXPECT_EQ(json::read_document<marking>("{\"Plain\":null}", &marking_desc).value(),
              (marking{marking::tag::plain, ""}));
}

// k nested nodes in object form, the innermost holding `inner`.
std::string nested_nodes(std::size_t k, const std::string& inner) {
    std::string text;
    for (std::size_t i = 1; i < k; ++i) text += "{\"children\":[";
    text += "{" + inner + "}";
    for (std::size_t i = 1; i < k; ++i) text += "]}";
    return text;
}

// Levels run from 1 to 127: 127 brackets read, and the 128th fails at column 128, just past it. In
// object form node k sits at level 2k - 1. Node 63 is therefore at level 125, and its variant
// object reaches 127. Node 64 sits at 127 and pushes its variant object to 128, which fails just
// past the brace.
TEST(record_reader, nesting_limit_counts_records_lists_and_variant_objects) {
    // Array form: node, list, node, ... one level each.
    EXPECT_EQ(failure_of<node>(std::string(127, '[') + std::string(127, ']'), &node_desc), "");
    EXPECT_EQ(failure_of<node>(std::string(128, '['), &node_desc), "recursion limit exceeded at line 1 column 128");
    // The innermost node of 63 is level 125, its list 126, the variant object 127.
    EXPECT_EQ(failure_of<node>(nested_nodes(63, "\"colours\":[{\"Blue\":null}]"), &node_desc), "");
    const std::string too_deep = nested_nodes(64, "\"colour\":{\"Blue\":null}");
    const std::size_t brace = too_deep.find("{\"Blue\"");
    EXPECT_EQ(failure_of<node>(too_deep, &node_desc),
              "recursion limit exceeded at line 1 column " + std::to_string(brace + 1));
    // A variant given by name opens nothing.
    EXPECT_EQ(failure_of<node>(nested_nodes(64, "\"colour\":\"Blue\""), &node_desc), "");
    // Unknown keys are skipped without the limit, even at the deepest level.
    EXPECT_EQ(failure_of<node>(nested_nodes(64, "\"x\":" + std::string(300, '[') + std::string(300, ']')), &node_desc),
              "");
}

// The same tables write: every key in declaration order, none as null, enumerations by
// name, nested records as objects; what is written reads back equal.
TEST(record_writer, writes_by_the_reading_table_and_reads_back) {
    // The empty optional note is written as null rather than left out, and the quote in name is
    // escaped, so the text reads back to the same shape.
    const shape s{"a\"b", 3, {"x", "y"}, std::nullopt};
    const std::string written = json::write_document(s, &shape_desc);
    EXPECT_EQ(written,
              "{\n  \"name\": \"a\\\"b\",\n  \"size\": 3,\n  \"tags\": [\n    \"x\",\n    \"y\"\n  ],\n"
              "  \"note\": null\n}");
    EXPECT_EQ(json::read_document<shape>(written, &shape_desc).value(), s);
    // The child's colour is never set, so it is written by name as its default Red; empty vectors
    // are written as [].
    node tree;
    tree.colour = hue::blue;
    tree.children.resize(1);
    tree.children[0].colours = {hue::green, hue::red};
    EXPECT_EQ(json::write_document(tree, &node_desc),
              "{\n  \"children\": [\n    {\n      \"children\": [],\n      \"colour\": \"Red\",\n"
              "      \"colours\": [\n        \"Green\",\n        \"Red\"\n      ]\n    }\n  ],\n"
              "  \"colour\": \"Blue\",\n  \"colours\": []\n}");
    // A variant with fields is read only: its field has no writer, an enumeration's has.
    EXPECT_EQ(json::field<&marked::mark>("mark", json::required, &marking_desc).write, nullptr);
    EXPECT_NE(json::field<&node::colour>("colour", json::defaulted, &hue_desc).write, nullptr);
}

// Flags and signed numbers are written only, as the reports hold them: written as JSON
// booleans and integers, and a table holding one refuses to read as a broken invariant.
struct tally {
    bool on = false;
    std::int64_t delta = 0;
    std::optional<std::int64_t> left;
};
// on and delta have writers but no readers, so this table can only write.
constexpr json::field_desc tally_fields[] = {
    json::field<&tally::on>("on"),
    json::field<&tally::delta>("delta"),
    json::field<&tally::left>("left", json::nullable),
};
constexpr json::record_desc<tally> tally_desc{"struct Tally", tally_fields};

TEST(record_writer, flags_and_signed_numbers_are_written_only) {
    // The minimum is spelled -9223372036854775807 - 1 because 9223372036854775808 does not fit a
    // signed 64-bit literal before negation.
    EXPECT_EQ(json::write_document(tally{true, -9223372036854775807 - 1, std::nullopt}, &tally_desc),
              "{\n  \"on\": true,\n  \"delta\": -9223372036854775808,\n  \"left\": null\n}");
    EXPECT_EQ(json::write_document(tally{false, 0, 12}, &tally_desc),
              "{\n  \"on\": false,\n  \"delta\": 0,\n  \"left\": 12\n}");
    // Reading through this table throws internal_failure_error rather than returning a failed
    // result with a message.
    EXPECT_THROW((void)json::read_document<tally>("{\"on\": true}", &tally_desc), tolvane::internal_failure_error);
}

// A record over either text type, described by one table template: the view form is
// written alike and has no readers for its texts.
template <class Text>
struct titled {
    // Text is std::string or std::string_view, and the same template describes both through
    // titled_fields<Text>.
    Text title;
    std::vector<Text> lines;
    std::optional<Text> note;
    std::uint64_t size = 0;
};
// size names size_word explicitly, so it keeps a reader in both forms, unlike the three text
// fields of the view form.
template <class Text>
constexpr json::field_desc titled_fields[] = {
    json::field<&titled<Text>::title>("title"),
    json::field<&titled<Text>::lines>("lines"),
    json::field<&titled<Text>::note>("note", json::nullable),
    json::field<&titled<Text>::size>("size", json::required, &json::size_word),
};
template <class Text>
constexpr json::record_desc<titled<Text>> titled_desc{"struct Titled", titled_fields<Text>};

TEST(record_writer, views_of_texts_are_written_as_texts_and_not_read) {
    const titled<std::string> owned{"t\"1", {"a", "", "\xc3\xa9"}, "n", 4};
    // Each view refers into owned, which must outlive it; the vector of views is built from
    // owned's strings by iterator range.
    const titled<std::string_view> view{owned.title, {owned.lines.begin(), owned.lines.end()}, *owned.note, 4};
    EXPECT_EQ(json::write_document(view, &titled_desc<std::string_view>),
              json::write_document(owned, &titled_desc<std::string>));
    for (std::size_t i = 0; i < 3; ++i) {
        // In the view form only the first three fields, all texts, lack a reader; size at index 3
        // has one either way.
        EXPECT_EQ(titled_fields<std::string_view>[i].read, nullptr) << i;
        EXPECT_NE(titled_fields<std::string>[i].read, nullptr) << i;
    }
    EXPECT_NE(titled_fields<std::string_view>[3].read, nullptr);
}

}  // namespace
