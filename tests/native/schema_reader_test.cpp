// OpenAPI reading: defaults, operation discovery, parameters, statuses and flattening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/schema/openapi_reader.hpp"
#include "engines/schema/response_flattening.hpp"
#include "schema_test_support.hpp"

namespace tolvane::schema {
namespace {

using testing::read;
using testing::texts;

// Keys come out as method:path, for example get:/a, in the spec's stored operation order.
texts keys_of(const ParsedSpec& spec) {
    texts keys;
    for (const SpecOperation& op : spec.operations) keys.push_back(operation_key(op.method, op.path));
    return keys;
}

// The single operation of a document with one path "/p" whose get member is `operation`.
SpecOperation only_operation(const std::string& operation) {
    // The operation text is spliced in raw, so callers must pass valid JSON for the get member.
    ParsedSpec spec = read(R"({"paths":{"/p":{"get":)" + operation + "}}}");
    // Returning an empty operation after recording the failure avoids calling front() on an empty
    // vector.
    if (spec.operations.size() != 1) {
        ADD_FAILURE() << "expected one operation, got " << spec.operations.size();
        return {};
    }
    return spec.operations.front();
}

texts parameters_of(const SpecOperation& op) {
    texts out;
    for (const SpecParameter& p : op.parameters) {
        // Each parameter is rendered as name|location|schema_type|required, so a whole parameter
        // list compares as one vector.
        out.push_back(p.name + "|" + p.location + "|" + p.schema_type + "|" + (p.required ? "true" : "false"));
    }
    return out;
}

texts fields_of(const std::vector<ResponseField>& fields) {
    texts out;
    for (const ResponseField& f : fields) out.push_back(f.path + ":" + f.schema_type);
    return out;
}

// A responses member with one status 200 whose JSON body schema is `schema`.
std::string body(const std::string& schema) {
    // Only status 200 with the exact media type application/json is set, the one form whose schema
    // the reader flattens.
    return R"({"responses":{"200":{"content":{"application/json":{"schema":)" + schema + "}}}}}";
}

struct summary_case {
    const char* label;
    std::string text;
    std::string title;
    std::string version;
};

const summary_case summary_cases[] = {
    {"empty object", "{}", "unknown", "0.0.0"},
    {"array root", "[1,2]", "unknown", "0.0.0"},
    {"number root", "3", "unknown", "0.0.0"},
    {"string root", R"("openapi")", "unknown", "0.0.0"},
    {"info not object", R"({"info":"x"})", "unknown", "0.0.0"},
    {"numeric title and version", R"({"info":{"title":7,"version":2}})", "unknown", "0.0.0"},
    {"fractional version", R"({"info":{"title":"T","version":1.0}})", "T", "0.0.0"},
    {"strings kept as written", R"({"info":{"title":" Pet\tStore ","version":"v1 "}})", " Pet\tStore ", "v1 "},
    {"repeated key keeps last", R"({"info":{"title":"a","title":"b","version":"1"}})", "b", "1"},
    {"escapes resolved", R"({"info":{"title":"caf\u00e9","version":""}})", "caf\xC3\xA9", ""},
};

TEST(schema_reader, summary_defaults) {
    for (const summary_case& c : summary_cases) {
        SCOPED_TRACE(c.label);
        ParsedSpec spec = read(c.text);
        EXPECT_EQ(spec.title, c.title);
        EXPECT_EQ(spec.version, c.version);
        // None of these documents has paths, so the count stays zero.
        EXPECT_EQ(spec.endpoint_count, 0u);
        EXPECT_TRUE(spec.operations.empty());
    }
}

struct operations_case {
    const char* label;
    std::string paths;  // the value of "paths"
    texts keys;
};

// A paths member or path item that is not an object yields nothing, but an operation member of any
// JSON kind, even null, counts. Only the seven lower-case method names are read, so GET, Post and
// trace are ignored. Keys sort method first, and paths are not normalised: ' /a' sorts first
// because a space is below '/'.
const operations_case operations_cases[] = {
    {"paths not object", R"([{"get":{}}])", {}},
    {"item not object", R"({"/a":[],"/b":"get","/c":null})", {}},
    {"null and scalar operations count", R"({"/a":{"get":null,"put":3,"head":"x"}})", {"get:/a", "head:/a", "put:/a"}},
    {"only the seven lower-case words",
     R"({"/a":{"GET":{},"trace":{},"Post":{},"parameters":[],"summary":"s","servers":[]}})",
     {}},
    {"all seven methods in key order",
     R"({"/a":{"options":{},"head":{},"delete":{},"patch":{},"put":{},"post":{},"get":{}}})",
     {"delete:/a", "get:/a", "head:/a", "options:/a", "patch:/a", "post:/a", "put:/a"}},
    {"key order is method first", R"({"/b":{"get":{}},"/a":{"post":{},"get":{}}})", {"get:/a", "get:/b", "post:/a"}},
    {"paths exactly as written",
     R"({"/a/":{"get":{}}," /a":{"get":{}},"/a/{id}":{"get":{}}})",
     {"get: /a", "get:/a/", "get:/a/{id}"}},
    {"repeated path keeps last item", R"({"/a":{"get":{}},"/a":{"put":{}}})", {"put:/a"}},
};

TEST(schema_reader, operations) {
    for (const operations_case& c : operations_cases) {
        SCOPED_TRACE(c.label);
        ParsedSpec spec = read(R"({"paths":)" + c.paths + "}");
        EXPECT_EQ(keys_of(spec), c.keys);
        // The endpoint count equals the number of stored operations.
        EXPECT_EQ(spec.endpoint_count, c.keys.size());
        // Each stored operation must be found again by its own method and path.
        for (const SpecOperation& op : spec.operations) EXPECT_NE(find_operation(spec, op.method, op.path), nullptr);
    }
}

TEST(schema_reader, null_operation_is_empty) {
    ParsedSpec spec = read(R"({"paths":{"/pets":{"get":null}}})");
    ASSERT_EQ(spec.operations.size(), 1u);
    const SpecOperation& op = spec.operations.front();
    EXPECT_EQ(op.path, "/pets");
    EXPECT_EQ(op.method, "get");
    EXPECT_TRUE(op.parameters.empty());
    EXPECT_TRUE(op.response_statuses.empty());
    EXPECT_TRUE(op.response_fields.empty());
    EXPECT_EQ(spec.endpoint_count, 1u);
    // Lookup needs both method and path to match exactly, so a trailing slash makes a different
    // path.
    EXPECT_EQ(find_operation(spec, "put", "/pets"), nullptr);
    EXPECT_EQ(find_operation(spec, "get", "/pets/"), nullptr);
}

struct parameters_case {
    const char* label;
    std::string parameters;  // the value of the operation's "parameters"
    texts expected;          // name|location|schema_type|required
};

// Missing fields default to query, any and false. Parameters are keyed by name alone, so a later
// element with the same name replaces an earlier one even in another location. Names sort
// bytewise, putting B before a. Elements without a non-empty string name, references and
// non-objects are skipped. required counts only when it is JSON true, and a schema type counts
// only when it is a string, kept exactly as written.
const parameters_case parameters_cases[] = {
    {"not an array", R"({"name":"id"})", {}},
    {"defaults", R"([{"name":"id"}])", {"id|query|any|false"}},
    {"full parameter",
     R"([{"name":"id","in":"path","required":true,"schema":{"type":"integer"}}])",
     {"id|path|integer|true"}},
    {"later element wins across locations",
     R"([{"name":"id","in":"path","required":true,"schema":{"type":"string"}},
         {"name":"id","in":"query","schema":{"type":"integer"}}])",
     {"id|query|integer|false"}},
    {"sorted by name bytewise",
     R"([{"name":"b"},{"name":"B"},{"name":"a"},{"name":"aa"}])",
     {"B|query|any|false", "a|query|any|false", "aa|query|any|false", "b|query|any|false"}},
    {"nameless, empty and reference elements skipped",
     R"([{"in":"query"},{"name":""},{"name":5},{"$ref":"#/components/parameters/id"},"id",null,[]])",
     {}},
    {"required only when true",
     R"([{"name":"a","required":"true"},{"name":"b","required":1},{"name":"c","required":false}])",
     {"a|query|any|false", "b|query|any|false", "c|query|any|false"}},
    {"location only when a string", R"([{"name":"a","in":3}])", {"a|query|any|false"}},
    {"schema types",
     R"([{"name":"a","schema":{"type":["string","null"]}},{"name":"b","schema":{"type":1}},
         {"name":"c","schema":"string"},{"name":"d","schema":{"$ref":"#/x"}},{"name":"e","schema":{"type":"Integer "}},
         {"name":"f","schema":{"type":null}}])",
     {"a|query|any|false", "b|query|any|false", "c|query|any|false", "d|query|any|false", "e|query|Integer |false",
      "f|query|any|false"}},
};

TEST(schema_reader, parameters) {
    for (const parameters_case& c : parameters_cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(parameters_of(only_operation(R"({"parameters":)" + c.parameters + "}")), c.expected);
    }
}

// Parameters listed on the path item rather than on the operation are ignored, so the get here has
// none.
TEST(schema_reader, path_item_parameters_are_not_read) {
    ParsedSpec spec = read(R"({"paths":{"/p/{id}":{"parameters":[{"name":"id","in":"path"}],"get":{}}}})");
    ASSERT_EQ(spec.operations.size(), 1u);
    EXPECT_TRUE(spec.operations.front().parameters.empty());
}

struct responses_case {
    const char* label;
    std::string responses;  // the value of the operation's "responses"
    texts statuses;
    texts fields;  // path:schema_type
};

// Statuses sort bytewise, putting 4XX after 404 because 'X' is above '0', and default last. A
// status whose value is null is still listed. Only the exact key application/json is read, so a
// charset parameter or different letter case gives no fields.
const responses_case responses_cases[] = {
    {"not an object", R"([{"200":{}}])", {}, {}},
    {"statuses bytewise", R"({"default":{},"404":{},"200":{},"4XX":{}})", {"200", "404", "4XX", "default"}, {}},
    {"status without body still listed", R"({"204":null,"200":{"description":"ok"}})", {"200", "204"}, {}},
    {"media type with parameters not read",
     R"({"200":{"content":{"application/json; charset=utf-8":{"schema":{"properties":{"a":{"type":"string"}}}}}}})",
     {"200"},
     {}},
    {"media type case counts",
     R"({"200":{"content":{"Application/JSON":{"schema":{"properties":{"a":{"type":"string"}}}}}}})",
     {"200"},
     {}},
    {"later status wins a shared path",
     R"({"500":{"content":{"application/json":{"schema":{"properties":{"message":{"type":"object"}}}}}},
         "200":{"content":{"application/json":{"schema":{"properties":{"message":{"type":"string"},"id":{}}}}}}})",
     {"200", "500"},
     {"id:any", "message:object"}},
    {"statuses merge their fields",
     R"({"201":{"content":{"application/json":{"schema":{"properties":{"b":{"type":"string"}}}}}},
         "200":{"content":{"application/json":{"schema":{"properties":{"a":{"type":"string"}}}}}}})",
     {"200", "201"},
     {"a:string", "b:string"}},
};

TEST(schema_reader, responses) {
    // Fields from all statuses merge into one list. Statuses are walked in sorted order, so 500
    // comes after 200, and its message type object replaces string.
    for (const responses_case& c : responses_cases) {
        SCOPED_TRACE(c.label);
        SpecOperation op = only_operation(R"({"responses":)" + c.responses + "}");
        EXPECT_EQ(op.response_statuses, c.statuses);
        EXPECT_EQ(fields_of(op.response_fields), c.fields);
    }
}

struct flatten_case {
    const char* label;
    std::string schema;  // the JSON body schema of status 200
    texts fields;        // path:schema_type, in stored order
};

// Only the root's properties start the walk, so a top-level array gives nothing. Below the root, a
// property is descended only when its type is the string object. An array property gets its own
// entry and its items' properties appear under name[]. The items schema gets no entry, and items
// that are themselves an array are not walked. A type given as an array reads as any and stops
// descent.
const flatten_case flatten_cases[] = {
    {"worked example",
     R"({"type":"object","properties":{"tags":{"type":"array","items":{"properties":{"label":{"type":"string"}}}},
         "owner":{"type":"object","properties":{"name":{"type":"string"}}},"id":{"type":"integer"}}})",
     {"id:integer", "owner:object", "owner.name:string", "tags:array", "tags[].label:string"}},
    {"top-level array yields nothing", R"({"type":"array","items":{"properties":{"a":{"type":"string"}}}})", {}},
    {"properties not an object", R"({"properties":[{"a":{}}]})", {}},
    {"properties without object type not descended",
     R"({"properties":{"a":{"properties":{"b":{"type":"string"}}}}})",
     {"a:any"}},
    {"reference not followed", R"({"properties":{"a":{"$ref":"#/components/schemas/A"}}})", {"a:any"}},
    {"array without items", R"({"properties":{"a":{"type":"array"}}})", {"a:array"}},
    {"array of arrays not walked",
     R"({"properties":{"a":{"type":"array","items":{"type":"array","items":{"properties":{"b":{}}}}}}})",
     {"a:array"}},
    {"items schema itself gets no entry",
     R"({"properties":{"a":{"type":"array","items":{"type":"object","properties":{"b":{"type":"array",
         "items":{"properties":{"c":{"type":"boolean"}}}}}}}}})",
     {"a:array", "a[].b:array", "a[].b[].c:boolean"}},
    {"type array on a property", R"({"properties":{"a":{"type":["object","null"],"properties":{"b":{}}}}})", {"a:any"}},
    {"empty name stands alone below",
     R"({"properties":{"":{"type":"object","properties":{"x":{"type":"string"}}}}})",
     {":object", "x:string"}},
    {"later entry wins a path in walk order",
     R"({"properties":{"":{"type":"object","properties":{"a":{"type":"string"}}},"a":{"type":"integer"}}})",
     {":object", "a:integer"}},
    {"dotted name collides with nesting, later wins",
     R"({"properties":{"a":{"type":"object","properties":{"b":{"type":"string"}}},"a.b":{"type":"number"}}})",
     {"a:object", "a.b:number"}},
    {"order is bytewise, not walk order",
     R"({"properties":{"a":{"type":"object","properties":{"z":{}}},"a-b":{},"a0":{}}})",
     {"a:object", "a-b:any", "a.z:any", "a0:any"}},
};

// An empty name adds no dot for its children, so its x lands at the top level. When two routes
// reach one path, such as nested b and a name 'a.b', the later in walk order wins. Entries are
// stored bytewise: '-' is below '.', which is below '0'.
TEST(schema_reader, flattening) {
    for (const flatten_case& c : flatten_cases) {
        SCOPED_TRACE(c.label);
        SpecOperation op = only_operation(body(c.schema));
        EXPECT_EQ(fields_of(op.response_fields), c.fields);
        // Lookup must return the stored entry itself, which also shows that each path is stored
        // once.
        for (const ResponseField& f : op.response_fields) EXPECT_EQ(find_response_field(op, f.path), &f);
    }
}

TEST(schema_reader, flatten_with_prefix) {
    outcome<json::value> schema = json::parse_value(R"({"properties":{"a":{"type":"object","properties":{"b":{}}}}})");
    ASSERT_TRUE(schema.ok()) << schema.message();
    // The vector is seeded with the prefix's own entry; flattening appends beneath data. and keeps
    // that entry.
    std::vector<ResponseField> fields{{"data", "object"}};
    // The root here has no type, yet its properties are walked, while nested a needs type object
    // to be descended.
    flatten_properties(schema.value(), "data", fields);
    EXPECT_EQ(fields_of(fields), (texts{"data:object", "data.a:object", "data.a.b:any"}));
}

TEST(schema_reader, schema_type) {
    // Only a string type is returned, as written, including case and an empty string; arrays,
    // booleans, a missing type and a non-object schema all read as any.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type":"string"})", "string"},
        {R"({"type":"Integer"})", "Integer"},
        {R"({"type":""})", ""},
        {R"({"type":["string"]})", "any"},
        {R"({"type":true})", "any"},
        {R"({})", "any"},
        {R"("string")", "any"},
        {R"(null)", "any"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        outcome<json::value> schema = json::parse_value(text);
        ASSERT_TRUE(schema.ok()) << schema.message();
        EXPECT_EQ(schema_type(schema.value()), expected);
    }
}

TEST(schema_reader, invalid_json_carries_reader_message) {
    // Messages carry a line and a column; the empty text fails at column 0, and the text with
    // three leading non-ASCII bytes is checked only for the prefix.
    const std::pair<const char*, const char*> cases[] = {
        {"", "JSON parse error: EOF while parsing a value at line 1 column 0"},
        {"{} x", "JSON parse error: trailing characters at line 1 column 4"},
        {"{\"paths\":{\n\"/a\":}", "JSON parse error: expected value at line 2 column 6"},
        {"\xEF\xBB\xBF{}", nullptr},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        outcome<ParsedSpec> spec = parse_openapi(text);
        ASSERT_FALSE(spec.ok());
        if (expected != nullptr) {
            EXPECT_EQ(spec.message(), expected);
        } else {
            // rfind at position 0 tests that the message starts with the prefix.
            EXPECT_EQ(spec.message().rfind("JSON parse error: ", 0), 0u) << spec.message();
        }
    }
}

TEST(schema_reader, nesting_limit_is_an_error) {
    // 127 nested arrays parse, since an array root is a valid document with no operations.
    std::string deep(127, '[');
    deep += std::string(127, ']');
    EXPECT_TRUE(parse_openapi(deep).ok());
    std::string too_deep(128, '[');
    too_deep += std::string(128, ']');
    // The 128th opening bracket, at column 128, crosses the limit.
    EXPECT_EQ(parse_openapi(too_deep).message(), "JSON parse error: recursion limit exceeded at line 1 column 128");
}

}  // namespace
}  // namespace tolvane::schema
