// Diffing read documents: collection order within an operation, endpoint walks and counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/schema/differ.hpp"
#include "engines/schema/openapi_reader.hpp"
#include "schema_test_support.hpp"

namespace tolvane::schema {
namespace {

using testing::read;
using testing::texts;

// Each change as "METHOD path | field_path | kind | severity | description".
texts changes_of(const SchemaDiff& diff) {
    // Lines are built in endpoint order, then in each endpoint's change order, so the comparison
    // checks order as well as content.
    texts out;
    for (const EndpointChange& e : diff.endpoint_changes) {
        // An endpoint entry is only expected when it carries at least one change.
        EXPECT_FALSE(e.changes.empty());
        for (const FieldChange& c : e.changes) {
            out.push_back(e.method + " " + e.path + " | " + c.field_path + " | " +
                          std::string(change_kind_name(c.kind)) + " | " +
                          std::string(model::severity_name(c.severity)) + " | " + c.description);
        }
    }
    return out;
}

// Within one operation the expected order is parameters removed, added, then changed; response
// fields removed, added, then type-changed; then statuses removed and added, each group sorted
// bytewise. Parameter zz and status default are unchanged and produce nothing.
TEST(schema_differ, collection_order_within_an_operation) {
    const std::string old_doc = R"({"paths":{"/p":{"get":{
        "parameters":[{"name":"gone"},{"name":"kept","schema":{"type":"string"},"required":true},{"name":"zz"}],
        "responses":{
          "200":{"content":{"application/json":{"schema":{"properties":{
             "b":{"type":"object","properties":{"x":{"type":"string"}}},"c":{"type":"string"},"old":{}}}}}},
          "404":{},"default":{}}}}}})";
    // Response fields merge across statuses, so b under 200 is compared with b under 201. 'string'
    // against 'String' counts as a type change, so type names compare case-sensitively.
    const std::string new_doc = R"({"paths":{"/p":{"get":{
        "parameters":[{"name":"a","required":true},{"name":"kept","schema":{"type":"integer"}},{"name":"zz"},{"name":"new"}],
        "responses":{
          "201":{"content":{"application/json":{"schema":{"properties":{
             "b":{"type":"array","items":{"properties":{"x":{"type":"string"}}}},"c":{"type":"String"},"a":{}}}}}},
          "500":{},"default":{}}}}}})";
    SchemaDiff diff = diff_specs(read(old_doc), read(new_doc));
    const texts expected = {
        "get /p | parameters.gone | ParameterRemoved | Breaking | Parameter 'gone' was removed",
        "get /p | parameters.a | ParameterAdded | Breaking | Parameter 'a' was added (required=true)",
        "get /p | parameters.new | ParameterAdded | Info | Parameter 'new' was added (required=false)",
        "get /p | parameters.kept | ParameterTypeChanged | Breaking | Parameter 'kept' type changed from 'string' to 'integer'",
        "get /p | parameters.kept | ParameterRequiredChanged | Info | Parameter 'kept' required changed from true to false",
        "get /p | response.b.x | ResponseFieldRemoved | Warning | Response field 'b.x' was removed",
        "get /p | response.old | ResponseFieldRemoved | Warning | Response field 'old' was removed",
        "get /p | response.a | ResponseFieldAdded | Info | Response field 'a' was added",
        "get /p | response.b[].x | ResponseFieldAdded | Info | Response field 'b[].x' was added",
        "get /p | response.b | ResponseFieldTypeChanged | Breaking | Response field 'b' type changed from 'object' to 'array'",
        "get /p | response.c | ResponseFieldTypeChanged | Breaking | Response field 'c' type changed from 'string' to 'String'",
        "get /p | responses.200 | ResponseStatusRemoved | Warning | Response status '200' was removed",
        "get /p | responses.404 | ResponseStatusRemoved | Warning | Response status '404' was removed",
        "get /p | responses.201 | ResponseStatusAdded | Info | Response status '201' was added",
        "get /p | responses.500 | ResponseStatusAdded | Info | Response status '500' was added",
    };
    EXPECT_EQ(changes_of(diff), expected);
    // Breaking: gone removed, a added as required, and the type changes of kept, b and c.
    EXPECT_EQ(diff.breaking_count, 5u);
    // Warning: the two removed fields and the two removed statuses.
    EXPECT_EQ(diff.warning_count, 4u);
    // Info: new added as optional, kept no longer required, two added fields and two added
    // statuses.
    EXPECT_EQ(diff.info_count, 6u);
}

// Endpoint-level changes have an empty field path, which gives the double space, and upper-case
// the method in the description.
TEST(schema_differ, endpoint_walks_and_sort) {
    // Removed, added, changed and unchanged operations, spread so that key order
    // (method first) and the output order (path first) disagree.
    const std::string old_doc = R"({"info":{"title":"Old","version":"1"},"paths":{
        "/a":{"put":{},"get":{"responses":{"200":{}}}},
        "/a/{id}":{"delete":{}},
        "/b":{"post":{"parameters":[{"name":"q"}]}},
        "/same":{"get":{"parameters":[{"name":"q","in":"query","schema":{"type":"string"}}]}}}})";
    // In /same only the parameter location moves from query to header, and the expected output has
    // no entry for it, so location is not compared.
    const std::string new_doc = R"({"info":{"title":"New","version":"2"},"paths":{
        "/a":{"get":{"responses":{"200":{}}},"options":{}},
        "/a/b":{"delete":{}},
        "/b":{"post":{"parameters":[{"name":"q","required":true}]},"get":{}},
        "/same":{"get":{"parameters":[{"name":"q","in":"header","schema":{"type":"string"}}]}}}})";
    SchemaDiff diff = diff_specs(read(old_doc), read(new_doc));
    const texts expected = {
        "options /a |  | EndpointAdded | Info | OPTIONS /a was added",
        "put /a |  | EndpointRemoved | Breaking | PUT /a was removed",
        "delete /a/b |  | EndpointAdded | Info | DELETE /a/b was added",
        "delete /a/{id} |  | EndpointRemoved | Breaking | DELETE /a/{id} was removed",
        "get /b |  | EndpointAdded | Info | GET /b was added",
        "post /b | parameters.q | ParameterRequiredChanged | Breaking | Parameter 'q' required changed from false to true",
    };
    // Output sorts by path first: /a/b precedes /a/{id} because 'b' is below '{' bytewise, and
    // within /a, options precedes put.
    EXPECT_EQ(changes_of(diff), expected);
    EXPECT_EQ(diff.breaking_count, 3u);
    EXPECT_EQ(diff.warning_count, 0u);
    EXPECT_EQ(diff.info_count, 3u);
    EXPECT_EQ(diff.old_spec.title, "Old");
    EXPECT_EQ(diff.old_spec.version, "1");
    // Five old operations: put and get on /a, delete on /a/{id}, post on /b and get on /same. The
    // new document drops put, moves the delete path, and adds options /a and get /b, giving six.
    EXPECT_EQ(diff.old_spec.endpoint_count, 5u);
    EXPECT_EQ(diff.new_spec.title, "New");
    EXPECT_EQ(diff.new_spec.endpoint_count, 6u);
}

// Both a document with content and the empty object diff to nothing against themselves.
TEST(schema_differ, identical_and_empty_documents) {
    const std::string doc = R"({"paths":{"/p":{"get":{"parameters":[{"name":"a"}],"responses":{"200":{}}}}}})";
    for (const std::string& text : {doc, std::string("{}")}) {
        SCOPED_TRACE(text);
        SchemaDiff diff = diff_specs(read(text), read(text));
        EXPECT_TRUE(diff.endpoint_changes.empty());
        EXPECT_EQ(diff.breaking_count + diff.warning_count + diff.info_count, 0u);
    }
}

TEST(schema_differ, compare_string_pair) {
    struct pair_case {
        std::pair<std::string_view, std::string_view> a, b;
        bool less;
    };
    // The path decides before the method, and a shorter path that is a prefix sorts first. Bytes
    // compare as unsigned: 0xC3 is above 'z', so the accented path sorts after /az, while /A sorts
    // before /a.
    const pair_case cases[] = {
        {{"/a", "put"}, {"/b", "delete"}, true},   {{"/b", "delete"}, {"/a", "put"}, false},
        {{"/a", "delete"}, {"/a", "get"}, true},   {{"/a", "get"}, {"/a", "get"}, false},
        {{"/a", "get"}, {"/a/b", "delete"}, true}, {{"/a/b", "get"}, {"/a/{id}", "get"}, true},
        {{"/A", "get"}, {"/a", "get"}, true},      {{"/a\xC3\xA9", "get"}, {"/az", "get"}, false},
    };
    for (const pair_case& c : cases) {
        SCOPED_TRACE(std::string(c.a.first) + " " + std::string(c.a.second) + " < " + std::string(c.b.first) + " " +
                     std::string(c.b.second));
        EXPECT_EQ(compare_string_pair(c.a, c.b), c.less);
    }
}

}  // namespace
}  // namespace tolvane::schema
