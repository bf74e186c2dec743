// Classifying one call site against one changed endpoint: every path to each verdict, with the reasons' texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/internal_failure.hpp"
#include "engines/fixweave/callsite_classifier.hpp"
#include "engines/fixweave/pattern_groups.hpp"
#include "schema_test_support.hpp"

namespace tolvane::fixweave {
namespace {

using ast::CallsiteKind;

// The index of a document with a few operations of its own.
const OperationIndex& test_index() {
    // Built once as a function-local static and shared by every case; the index-key cases rely on
    // its three operations.
    static const OperationIndex index = build_operation_index(schema::testing::read(R"({"paths":{
        "/v1/payment_intents/{intent}/confirm":{"post":{}},
        "/v1/customers/{customer}":{"get":{}},
        "/v1/requests":{"post":{}}}})"));
    return index;
}

// "Confirmed", "OtherOperation" or "Unresolved Reason: message".
std::string show(const CallsiteOutcome& o) {
    // OtherOperation must carry no message, and only an unresolved verdict shows its reason name
    // and message, so comparing one string checks the whole outcome.
    switch (o.kind) {
        case outcome_kind::confirmed: return "Confirmed";
        case outcome_kind::other_operation: EXPECT_TRUE(o.message.empty()); return "OtherOperation";
        case outcome_kind::unresolved: break;
    }
    return "Unresolved " + std::string(model::unresolved_reason_name(o.reason)) + ": " + o.message;
}

// One parameterised case: the site's kind and matched pattern, the changed endpoint's method and
// path, and the text show() should give.
struct classify_case {
    const char* name;
    CallsiteKind kind;
    std::string pattern;
    std::string method;  // lower case, as the differ stores it
    std::string path;
    std::string verdict;
};

// Makes gtest print just the case name when a parameterised case fails, rather than the struct's
// bytes.
void PrintTo(const classify_case& c, std::ostream* os) { *os << c.name; }

class classification : public ::testing::TestWithParam<classify_case> {};

// Each case classifies one site against one endpoint using the shared index and compares the
// rendered verdict.
TEST_P(classification, gives_its_verdict) {
    const classify_case& c = GetParam();
    // File, line and padded line content are the same in every case, so verdicts differ only by
    // kind, pattern and endpoint.
    ast::Callsite site;
    site.file_path = "src/a.ts";
    site.line_number = 3;
    site.line_content = "  anything at all  ";
    site.kind = c.kind;
    site.matched_pattern = c.pattern;
    // The endpoint's third field is left empty in every case.
    schema::EndpointChange endpoint{c.path, c.method, {}};
    EXPECT_EQ(show(classify_callsite(site, endpoint, test_index())), c.verdict);
}

// Expected texts of the four fixed unresolved verdicts, reason name first, exactly as show()
// renders them.
const std::string import_text =
    "Unresolved ImportReference: Import statement only; cannot determine executed HTTP operation without "
    "callsite tracing.";
const std::string type_text =
    "Unresolved TypeReference: Type reference or interface declaration; does not execute an HTTP operation at "
    "runtime.";
const std::string dynamic_text =
    "Unresolved DynamicMethodChain: Method invocation path is resolved dynamically via variable indexing or "
    "runtime property access.";
const std::string wrapper_text =
    "Unresolved CustomWrapper: Custom wrapper function or generic transport layer obscures underlying HTTP "
    "endpoint.";

// The missing-mapping text quotes the pattern exactly as given, untrimmed, as the padded-pattern
// case checks.
std::string missing_text(const std::string& pattern) {
    return "Unresolved MissingSpecMapping: Method pattern '" + pattern +
           "' has no matching operation in OpenAPI specification or canonical routes.";
}

// After the host its pieces are v1, customers and cus_1, the last standing where a {customer}
// segment sits.
const std::string customer_url = "https://api.example.com/v1/customers/cus_1";

// As the case names state: a URL with a path is matched on its path, one with no path keeps scheme
// and host as pieces, and one with no scheme keeps its host as a piece; the query goes before
// splitting; pieces compare case-sensitively, .json and version pieces stay, and only a fully
// braced segment is a parameter. For method calls a table or index match wins; otherwise dynamic
// access is tested before wrapper words, case-sensitively, and whatever is left is
// MissingSpecMapping.
INSTANTIATE_TEST_SUITE_P(
    fixweave, classification,
    ::testing::Values(
        // Imports and type references never look at the endpoint.
        classify_case{"import", CallsiteKind::Import, "stripe", "post", "/v1/charges", import_text},
        classify_case{"type reference", CallsiteKind::TypeReference, "Stripe", "get", "/v1/charges", type_text},
        // URL references.
        classify_case{"url pieces match a parameter", CallsiteKind::UrlReference, customer_url, "get",
                      "/v1/customers/{customer}", "Confirmed"},
        classify_case{"url holds the path", CallsiteKind::UrlReference, customer_url, "post", "/v1/customers",
                      "Confirmed"},
        classify_case{"url of another path", CallsiteKind::UrlReference, customer_url, "post", "/v1/charges",
                      "OtherOperation"},
        classify_case{"url without a path keeps scheme and host as pieces", CallsiteKind::UrlReference,
                      "https://api.example.com", "post", "/v1/charges", "OtherOperation"},
        classify_case{"scheme and host pieces match two parameters", CallsiteKind::UrlReference,
                      "https://api.example.com", "get", "/{a}/{b}", "Confirmed"},
        classify_case{"no scheme: the host is a piece", CallsiteKind::UrlReference,
                      "api.example.com/v1/customers/cus_1", "get", "/v1/customers/{customer}", "OtherOperation"},
        classify_case{"no scheme, a bare path", CallsiteKind::UrlReference, "/v1/customers/cus_1?expand=x", "get",
                      "/v1/customers/{customer}", "Confirmed"},
        classify_case{"the query is cut before the pieces", CallsiteKind::UrlReference,
                      "https://h.example/v1/charges?q=/5", "get", "/v1/{a}/{b}", "OtherOperation"},
        classify_case{"letter case counts", CallsiteKind::UrlReference, "https://h.example/V1/charges", "post",
                      "/v1/charges", "OtherOperation"},
        classify_case{"no .json removed, no version skipped", CallsiteKind::UrlReference,
                      "https://h.example/2010-04-01/Accounts/AC1/Messages.json", "post",
                      "/2010-04-01/Accounts/{AccountSid}/Messages.json", "Confirmed"},
        classify_case{"a half-braced piece is no parameter", CallsiteKind::UrlReference, "https://h.example/v1/x",
                      "get", "/v1/{a", "OtherOperation"},
        classify_case{"an empty path is in every url", CallsiteKind::UrlReference, "https://h.example/v1/x", "get", "",
                      "Confirmed"},
        // Method calls that resolve.
        classify_case{"table row", CallsiteKind::MethodCall, "stripe.charges.create", "post", "/v1/charges",
                      "Confirmed"},
        classify_case{"table row, other method", CallsiteKind::MethodCall, "stripe.charges.create", "get",
                      "/v1/charges", "OtherOperation"},
        classify_case{"table row, other path", CallsiteKind::MethodCall, "stripe.charges.create", "post",
                      "/v1/charges/{charge}", "OtherOperation"},
        classify_case{"index key after trimming, parentheses and prefix", CallsiteKind::MethodCall,
                      "  await stripe.paymentIntents.confirm((  ", "post", "/v1/payment_intents/{intent}/confirm",
                      "Confirmed"},
        classify_case{"lower chain key, path compared exactly", CallsiteKind::MethodCall, "customers.get", "get",
                      "/v1/customers/{id}", "OtherOperation"},
        classify_case{"a resolved pattern is never a wrapper", CallsiteKind::MethodCall, "requests.create", "post",
                      "/v1/requests", "Confirmed"},
        // Method calls that resolve to nothing.
        classify_case{"request", CallsiteKind::MethodCall, "client.request", "post", "/v1/charges", wrapper_text},
        classify_case{"send", CallsiteKind::MethodCall, "sendEmail", "post", "/v1/charges", wrapper_text},
        classify_case{"call", CallsiteKind::MethodCall, "callback", "post", "/v1/charges", wrapper_text},
        classify_case{"indexing", CallsiteKind::MethodCall, "client[method]", "post", "/v1/charges", dynamic_text},
        classify_case{"dollar", CallsiteKind::MethodCall, "$api.get", "post", "/v1/charges", dynamic_text},
        classify_case{"getattr", CallsiteKind::MethodCall, "getattr(client, name)", "post", "/v1/charges",
                      dynamic_text},
        classify_case{"dynamic before wrapper", CallsiteKind::MethodCall, "client[request]", "post", "/v1/charges",
                      dynamic_text},
        classify_case{"tests are case-sensitive", CallsiteKind::MethodCall, "Client.Request", "post", "/v1/charges",
                      missing_text("Client.Request")},
        classify_case{"alias record", CallsiteKind::MethodCall, "openai", "post", "/v1/charges",
                      missing_text("openai")},
        classify_case{"evidence quotes the pattern as located", CallsiteKind::MethodCall, " stripe.x.y( ", "post",
                      "/v1/charges", missing_text(" stripe.x.y( ")},
        classify_case{"empty pattern", CallsiteKind::MethodCall, "", "post", "/v1/charges", missing_text("")}));

// The ideographic space, the tab and the trailing open parentheses go, along with await and the
// receiver; in stripe.x() only stripe. goes, because the text ends in a closing parenthesis; input
// made only of parentheses leaves nothing.
TEST(fixweave_lookup_expression, trims_parentheses_and_one_prefix) {
    EXPECT_EQ(lookup_expression("\u3000await client.chat.completions.create(( \t"), "chat.completions.create");
    EXPECT_EQ(lookup_expression("stripe.x()"), "x()");
    EXPECT_EQ(lookup_expression("((("), "");
}

// The URL has 20001 path pieces; near's final {x} takes b, while far differs from it only at that
// last piece, so both answers need every piece compared.
TEST(fixweave_classification, long_url_against_a_path_of_thousands_of_segments) {
    std::string path;
    std::string url = "https://h.example";
    for (int i = 0; i < 20000; ++i) {
        path += "/a";
        url += "/a";
    }
    ast::Callsite site;
    site.kind = CallsiteKind::UrlReference;
    site.matched_pattern = url + "/b";
    const schema::EndpointChange near{path + "/{x}", "get", {}};
    const schema::EndpointChange far{path + "/c", "get", {}};
    EXPECT_EQ(classify_callsite(site, near, test_index()).kind, outcome_kind::confirmed);
    EXPECT_EQ(classify_callsite(site, far, test_index()).kind, outcome_kind::other_operation);
}

// A kind that no rule produces is a broken invariant, not a verdict of some default kind.
TEST(fixweave_classification, a_kind_out_of_range_is_an_internal_failure) {
    ast::Callsite site;
    // 4 is a kind that no rule produces; both preparing one pattern and grouping sites must throw
    // internal_failure_error rather than pick a kind.
    site.kind = static_cast<CallsiteKind>(4);
    site.matched_pattern = "charges.create";
    EXPECT_THROW(prepared_pattern(site.kind, site.matched_pattern, test_index()), internal_failure_error);
    EXPECT_THROW(pattern_groups({site}, test_index()), internal_failure_error);
}

}  // namespace
}  // namespace tolvane::fixweave
