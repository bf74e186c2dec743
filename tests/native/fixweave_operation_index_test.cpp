// The SDK operation index, client prefixes and resolution: which keys a document's paths make and what an expression
// resolves to.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engines/fixweave/canonical_routes.hpp"
#include "engines/fixweave/client_prefixes.hpp"
#include "engines/fixweave/operation_index.hpp"
#include "engines/fixweave/sdk_method_resolver.hpp"
#include "schema_test_support.hpp"

namespace tolvane::fixweave {
namespace {

using texts = std::vector<std::string>;

// A document with the given (method, path) operations and nothing else.
schema::ParsedSpec spec_of(const std::vector<std::pair<std::string, std::string>>& operations) {
    // Collects the path items, comma-separated, as the text of one JSON "paths" object.
    std::string paths;
    // One path item per path, holding all its methods.
    std::vector<std::string> seen;
    // Paths are taken in order of first appearance, and a path already handled is skipped so that
    // each path forms a single item.
    for (const auto& [method, path] : operations) {
        if (std::find(seen.begin(), seen.end(), path) != seen.end()) continue;
        seen.push_back(path);
        std::string item;
        // The inner pass gathers every method given for this path, each with an empty operation
        // object.
        for (const auto& [m, p] : operations) {
            if (p != path) continue;
            if (!item.empty()) item += ",";
            item += "\"" + m + "\":{}";
        }
        if (!paths.empty()) paths += ",";
        paths += "\"" + path + "\":{" + item + "}";
    }
    // The text goes through the schema test reader, so the index is built from a parsed document
    // as in ordinary use.
    return schema::testing::read("{\"paths\":{" + paths + "}}");
}

// Every key of the index as "key -> METHOD path", sorted.
texts keys_of(const OperationIndex& index) {
    texts out;
    // Each entry is rendered with its key and target, so one vector comparison checks both the key
    // set and where each key points.
    for (const auto& [key, target] : index) out.push_back(key + " -> " + target.method + " " + target.path);
    // Sorting makes the comparison independent of the index's iteration order.
    std::sort(out.begin(), out.end());
    return out;
}

// One parameterised case: a label, the (method, path) pairs that make the document, and the exact
// sorted key lines expected.
struct index_case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> operations;
    texts keys;
};

// gtest finds this overload for the parameter, so a failing case prints its label instead of raw
// bytes.
void PrintTo(const index_case& c, std::ostream* os) { *os << c.name; }

class index_keys : public ::testing::TestWithParam<index_case> {};

// Equality means no key is missing and no extra key appears.
TEST_P(index_keys, are_exactly) {
    EXPECT_EQ(keys_of(build_operation_index(spec_of(GetParam().operations))), GetParam().keys);
}

const std::string intent_confirm = "/v1/payment_intents/{intent}/confirm";
const std::string messages_json = "/2010-04-01/Accounts/{AccountSid}/Messages.json";

// The rows show, for example, that GET on a collection gives all and list and POST gives create
// and new; a trailing parameter gives get and retrieve, update, or del, delete and cancel; camel
// and lowercase chains appear separately only where they differ; and when two operations claim one
// key, the later one keeps it.
INSTANTIATE_TEST_SUITE_P(
    fixweave, index_keys,
    ::testing::Values(
        index_case{
            "action path keeps camel and lower chains",
            {{"post", intent_confirm}},
            {"paymentIntents.confirm -> POST " + intent_confirm, "payment_intents.confirm -> POST " + intent_confirm}},
        index_case{"nested resource after a parameter",
                   {{"get", "/v1/customers/{customer}/sources"}},
                   {"sources.all -> GET /v1/customers/{customer}/sources",
                    "sources.list -> GET /v1/customers/{customer}/sources"}},
        index_case{
            "verbs by method and by a parameter last",
            {{"get", "/v1/customers/{customer}"},
             {"post", "/v1/customers/{customer}"},
             {"delete", "/v1/customers/{customer}"},
             {"get", "/v1/customers"}},
            {"customers.all -> GET /v1/customers", "customers.cancel -> DELETE /v1/customers/{customer}",
             "customers.del -> DELETE /v1/customers/{customer}", "customers.delete -> DELETE /v1/customers/{customer}",
             "customers.get -> GET /v1/customers/{customer}", "customers.list -> GET /v1/customers",
             "customers.retrieve -> GET /v1/customers/{customer}",
             "customers.update -> POST /v1/customers/{customer}"}},
        index_case{"date piece skipped, .json removed, camel lower-cases the first letter",
                   {{"post", messages_json}},
                   {"messages.create -> POST " + messages_json, "messages.new -> POST " + messages_json}},
        index_case{"a parameter segment can be the nested resource",
                   {{"get", "/repos/{owner}/{repo}"}},
                   {"{repo}.get -> GET /repos/{owner}/{repo}", "{repo}.retrieve -> GET /repos/{owner}/{repo}"}},
        index_case{"hyphens join the camel chain, stay in the lower chain",
                   {{"post", "/v1/billing-portal/sessions"}},
                   {"billing-portal.sessions.create -> POST /v1/billing-portal/sessions",
                    "billing-portal.sessions.new -> POST /v1/billing-portal/sessions",
                    "billingPortal.sessions.create -> POST /v1/billing-portal/sessions",
                    "billingPortal.sessions.new -> POST /v1/billing-portal/sessions"}},
        index_case{"an action verb keeps the path's case",
                   {{"post", "/v1/invoices/{invoice}/Pay"}},
                   {"invoices.Pay -> POST /v1/invoices/{invoice}/Pay"}},
        index_case{
            "HEAD and OPTIONS give no verbs", {{"head", "/v1/customers"}, {"options", "/v1/customers/{id}"}}, {}},
        index_case{"HEAD on an action path takes the action key",
                   {{"head", "/v1/invoices/{invoice}/pay"}},
                   {"invoices.pay -> HEAD /v1/invoices/{invoice}/pay"}},
        index_case{"paths without a resource give no key",
                   {{"get", "/"}, {"get", "/v1"}, {"get", "/v1/{id}"}, {"post", "/v1/confirm"}, {"get", ""}},
                   {}},
        index_case{"every occurrence of the action word leaves the resources",
                   {{"post", "/v1/cancel/{id}/orders/cancel"}},
                   {"orders.cancel -> POST /v1/cancel/{id}/orders/cancel"}},
        index_case{"the later operation in key order owns a shared key",
                   {{"delete", "/v1/subscriptions/{id}"}, {"post", "/v1/subscriptions/{id}/cancel"}},
                   {"subscriptions.cancel -> POST /v1/subscriptions/{id}/cancel",
                    "subscriptions.del -> DELETE /v1/subscriptions/{id}",
                    "subscriptions.delete -> DELETE /v1/subscriptions/{id}"}},
        index_case{"PUT comes after PATCH and wins",
                   {{"patch", "/v1/items/{id}"}, {"put", "/v1/items/{id}"}},
                   {"items.modify -> PUT /v1/items/{id}", "items.update -> PUT /v1/items/{id}"}},
        index_case{"an action path wins over the head-and-options exemption and the later method wins",
                   {{"head", "/v1/orders/{id}/close"},
                    {"post", "/v1/orders/{id}/close"},
                    {"options", "/v1/orders/{id}/capture"}},
                   {"orders.capture -> OPTIONS /v1/orders/{id}/capture", "orders.close -> POST /v1/orders/{id}/close"}},
        index_case{"version pieces in any case, and other pieces kept",
                   {{"get", "/V2/API/apis/v4/2024/Order_Items"}},
                   {"apis.v4.2024.orderItems.all -> GET /V2/API/apis/v4/2024/Order_Items",
                    "apis.v4.2024.orderItems.list -> GET /V2/API/apis/v4/2024/Order_Items",
                    "apis.v4.2024.order_items.all -> GET /V2/API/apis/v4/2024/Order_Items",
                    "apis.v4.2024.order_items.list -> GET /V2/API/apis/v4/2024/Order_Items"}},
        index_case{"a nested resource tests only the opening brace",
                   {{"post", "/v1/{open/Items"}},
                   {"items.create -> POST /v1/{open/Items", "items.new -> POST /v1/{open/Items"}}));

// Empty pieces from "//" vanish, every trailing ".json" comes off ("a.json.json" gives "a",
// ".json" gives nothing), the date piece and the v1 and v3 pieces are dropped, and "20x" and
// "b.json.x" stay.
TEST(fixweave_path_segments, leave_out_what_names_no_resource) {
    using views = std::vector<std::string_view>;
    EXPECT_EQ(path_segments("/v1/a.json.json/b.json.x/.json/2010-04-01/20x/v3/{id}.json"),
              (views{"a", "b.json.x", "20x", "{id}"}));
    EXPECT_EQ(path_segments("//x//"), (views{"x"}));
    EXPECT_TRUE(path_segments("").empty());
}

// Only ASCII letters change case: the first letter is lowered and the one after a separator
// raised, while the accented letters in the UTF-8 row and the brace in "{Id}" stay as they are; a
// trailing separator simply disappears.
TEST(fixweave_camel_form, drops_separators_and_raises_the_next_letter) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"payment_intents", "paymentIntents"},
        {"billing-portal", "billingPortal"},
        {"Order_Items", "orderItems"},
        {"PaymentIntents", "paymentIntents"},
        {"a__b", "aB"},
        {"_x", "X"},
        {"x_", "x"},
        {"a_1", "a1"},
        {"\xc3\x89t\xc3\xa9_\xc3\xa9t\xc3\xa9", "\xc3\x89t\xc3\xa9\xc3\xa9t\xc3\xa9"},
        {"{Id}", "{Id}"},
    };
    for (const auto& [segment, camel] : cases) EXPECT_EQ(camel_form(segment), camel) << segment;
}

// 5000 segments still give just four keys, the camel and lowercase chains each with all and list,
// so the chain is not cut short.
TEST(fixweave_operation_index, thousands_of_segments_make_one_long_chain) {
    std::string path;
    for (int i = 0; i < 5000; ++i) path += "/seg_" + std::to_string(i);
    const OperationIndex index = build_operation_index(spec_of({{"get", path}}));
    ASSERT_EQ(index.size(), 4u);
    std::string camel;
    // camel_form turns "seg_12" into "seg12", and the pieces are joined by dots.
    for (int i = 0; i < 5000; ++i) camel += (i ? ".seg" : "seg") + std::to_string(i);
    ASSERT_TRUE(index.contains(camel + ".list"));
    EXPECT_EQ(index.at(camel + ".list").path, path);
}

// At most one prefix comes off, and it must begin the text exactly: "stripe.stripe.x" loses only
// one "stripe.", while a capital "Stripe." or a leading blank blocks any match.
TEST(fixweave_client_prefixes, take_off_at_most_the_first_that_fits) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"await this.client.messages.create", "messages.create"},
        {"stripeClient.customers.create", "customers.create"},
        {"client", "client"},
        {"await stripe.stripe.x", "stripe.x"},
        {"Stripe.charges.create", "Stripe.charges.create"},
        {"this.stripe.charges.create", "charges.create"},
        {"stripeApi.", ""},
        {" stripe.charges.create", " stripe.charges.create"},
    };
    for (const auto& [text, stripped] : cases) EXPECT_EQ(strip_client_prefix(text), stripped) << text;
    // Every prefix is a receiver ending in "." (so none is empty), and each comes off
    // itself: no earlier prefix begins it and takes its place.
    for (const std::string_view prefix : CLIENT_PREFIXES) {
        EXPECT_TRUE(prefix.ends_with('.')) << prefix;
        // Getting "x" back after appending it to each prefix checks the comment above for every
        // table entry.
        EXPECT_EQ(strip_client_prefix(std::string(prefix) + "x"), "x") << prefix;
    }
}

// Rows 0, 71 and 75 are checked by value, so reordering the table breaks this test.
TEST(fixweave_canonical_routes, table_rows_and_their_order) {
    EXPECT_EQ(CANONICAL_ROUTES[0].sdk_method, "charges.create");
    EXPECT_EQ(CANONICAL_ROUTES[71].path, "/2010-04-01/Accounts/{AccountSid}/Messages.json");
    EXPECT_EQ(CANONICAL_ROUTES[75].sdk_method, "rest.issues.create");
    for (const canonical_route& row : CANONICAL_ROUTES) {
        // No row is empty, and no SDK method holds the "(" at which the search cuts.
        EXPECT_TRUE(!row.sdk_method.empty() && row.sdk_method.find('(') == std::string_view::npos) << row.sdk_method;
        EXPECT_TRUE(row.http_method == "GET" || row.http_method == "POST" || row.http_method == "DELETE")
            << row.sdk_method;
        EXPECT_TRUE(row.path.starts_with('/')) << row.sdk_method;
        // Every row's own method finds the first row that carries it.
        const canonical_route* found = find_canonical_route(row.sdk_method);
        ASSERT_NE(found, nullptr) << row.sdk_method;
        const auto first = std::find_if(CANONICAL_ROUTES.begin(), CANONICAL_ROUTES.end(),
                                        [&](const canonical_route& r) { return r.sdk_method == row.sdk_method; });
        // Comparing addresses rather than contents shows which of two equal rows came back.
        EXPECT_EQ(found, &*first) << row.sdk_method;
    }
}

struct resolve_case {
    const char* expression;
    const char* target;  // "METHOD path", or "" for nothing
};

// The index is tried first and needs an exact key; only the table accepts a method followed
// directly by "(", while a blank before "(" or extra letters match nothing.
TEST(fixweave_resolution, index_first_then_the_table_with_its_parenthesis_rule) {
    // The document files customers.list under its own path and has a key with "(".
    const OperationIndex index = build_operation_index(spec_of({{"get", "/api/customers"}, {"post", "/v1/charges/x"}}));
    const std::vector<resolve_case> cases = {
        {"customers.list", "GET /api/customers"},
        {"customers.list(", "GET /v1/customers"},  // index keys match exactly; the table allows "("
        {"charges.create({ amount })", "POST /v1/charges"},
        {"charges.create", "POST /v1/charges"},
        {"charges.x.create", "POST /v1/charges/x"},
        {"x.create", ""},
        {"charges.createX", ""},
        {"charges.create (", ""},
        {"messages.create", "POST /v1/messages"},  // row 65, never row 71 (counted from 0)
        {"messages.create(x)", "POST /v1/messages"},
        {"rest.repos.get", "GET /repos/{owner}/{repo}"},
        {"", ""},
        {"(", ""},
        {"webhooks", ""},
    };
    for (const resolve_case& c : cases) {
        const std::optional<RouteTarget> target = resolve_sdk_method(c.expression, index);
        // An empty string stands for no target, so one comparison covers both outcomes.
        EXPECT_EQ(target ? target->method + " " + target->path : "", c.target) << c.expression;
    }
    // The table is still consulted when the index is empty, so messages.create resolves without
    // any document.
    EXPECT_FALSE(resolve_sdk_method("messages.create", OperationIndex{}) == std::nullopt);
}

}  // namespace
}  // namespace tolvane::fixweave
