// The fixed table of SDK methods of the built-in providers with their HTTP method and path.
#include "engines/fixweave/canonical_routes.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace tolvane::fixweave {

// Rows for one resource share its path: create, retrieve, update and list map to the same path
// with no id segment, e.g. every "charges." row uses "/v1/charges". The SDK method is the dotted
// chain after the receiver, such as "chat.completions.create" or "rest.repos.get".
constexpr auto canonical_route_rows = std::to_array<canonical_route>({
    {"charges.create", "POST", "/v1/charges"},
    {"charges.retrieve", "GET", "/v1/charges"},
    {"charges.update", "POST", "/v1/charges"},
    {"charges.list", "GET", "/v1/charges"},
    {"charges.capture", "POST", "/v1/charges"},
    {"refunds.create", "POST", "/v1/refunds"},
    {"refunds.retrieve", "GET", "/v1/refunds"},
    {"refunds.update", "POST", "/v1/refunds"},
    {"refunds.list", "GET", "/v1/refunds"},
    {"paymentIntents.create", "POST", "/v1/payment_intents"},
    {"paymentIntents.confirm", "POST", "/v1/payment_intents"},
    {"paymentIntents.capture", "POST", "/v1/payment_intents"},
    {"paymentIntents.cancel", "POST", "/v1/payment_intents"},
    {"paymentIntents.retrieve", "GET", "/v1/payment_intents"},
    {"paymentIntents.list", "GET", "/v1/payment_intents"},
    {"paymentIntents.update", "POST", "/v1/payment_intents"},
    {"setupIntents.create", "POST", "/v1/setup_intents"},
    {"setupIntents.retrieve", "GET", "/v1/setup_intents"},
    {"setupIntents.confirm", "POST", "/v1/setup_intents"},
    {"customers.create", "POST", "/v1/customers"},
    {"customers.retrieve", "GET", "/v1/customers"},
    {"customers.update", "POST", "/v1/customers"},
    {"customers.list", "GET", "/v1/customers"},
    {"customers.del", "DELETE", "/v1/customers"},
    {"checkout.sessions.create", "POST", "/v1/checkout/sessions"},
    {"checkout.sessions.retrieve", "GET", "/v1/checkout/sessions"},
    {"checkout.sessions.list", "GET", "/v1/checkout/sessions"},
    {"checkout.sessions.expire", "POST", "/v1/checkout/sessions"},
    {"subscriptions.create", "POST", "/v1/subscriptions"},
    {"subscriptions.retrieve", "GET", "/v1/subscriptions"},
    {"subscriptions.update", "POST", "/v1/subscriptions"},
    {"subscriptions.cancel", "DELETE", "/v1/subscriptions"},
    {"subscriptions.list", "GET", "/v1/subscriptions"},
    {"prices.create", "POST", "/v1/prices"},
    {"prices.retrieve", "GET", "/v1/prices"},
    {"prices.update", "POST", "/v1/prices"},
    {"prices.list", "GET", "/v1/prices"},
    {"products.create", "POST", "/v1/products"},
    {"products.retrieve", "GET", "/v1/products"},
    {"products.update", "POST", "/v1/products"},
    {"products.list", "GET", "/v1/products"},
    {"invoices.create", "POST", "/v1/invoices"},
    {"invoices.retrieve", "GET", "/v1/invoices"},
    {"invoices.pay", "POST", "/v1/invoices"},
    {"invoices.finalize", "POST", "/v1/invoices"},
    {"invoices.list", "GET", "/v1/invoices"},
    {"billingPortal.sessions.create", "POST", "/v1/billing_portal/sessions"},
    {"billingPortal.configurations.create", "POST", "/v1/billing_portal/configurations"},
    {"webhooks.constructEvent", "POST", "/v1/webhook_endpoints"},
    {"webhooks.generateTestHeaderString", "POST", "/v1/webhook_endpoints"},
    {"paymentMethods.create", "POST", "/v1/payment_methods"},
    {"paymentMethods.attach", "POST", "/v1/payment_methods"},
    {"paymentMethods.detach", "POST", "/v1/payment_methods"},
    {"paymentMethods.retrieve", "GET", "/v1/payment_methods"},
    {"paymentMethods.list", "GET", "/v1/payment_methods"},
    {"coupons.create", "POST", "/v1/coupons"},
    {"promotionCodes.create", "POST", "/v1/promotion_codes"},
    {"disputes.retrieve", "GET", "/v1/disputes"},
    {"disputes.update", "POST", "/v1/disputes"},
    {"disputes.close", "POST", "/v1/disputes"},
    {"events.retrieve", "GET", "/v1/events"},
    {"events.list", "GET", "/v1/events"},
    {"accounts.create", "POST", "/v1/accounts"},
    {"accounts.retrieve", "GET", "/v1/accounts"},
    {"accounts.update", "POST", "/v1/accounts"},
    {"messages.create", "POST", "/v1/messages"},
    {"completions.create", "POST", "/v1/complete"},
    {"chat.completions.create", "POST", "/v1/chat/completions"},
    {"embeddings.create", "POST", "/v1/embeddings"},
    {"models.list", "GET", "/v1/models"},
    {"models.retrieve", "GET", "/v1/models"},
    {"messages.create", "POST", "/2010-04-01/Accounts/{AccountSid}/Messages.json"},
    {"calls.create", "POST", "/2010-04-01/Accounts/{AccountSid}/Calls.json"},
    {"rest.repos.get", "GET", "/repos/{owner}/{repo}"},
    {"rest.pulls.create", "POST", "/repos/{owner}/{repo}/pulls"},
    {"rest.issues.create", "POST", "/repos/{owner}/{repo}/issues"},
});

// Adding or removing a row fails the build here until this count, and the row numbers named in the
// header, are brought in line.
static_assert(canonical_route_rows.size() == 76, "the table has 76 rows");

// The row-order view of the table; find_canonical_route searches the sorted index below instead
// but answers with a row of this same array.
const std::span<const canonical_route> CANONICAL_ROUTES = canonical_route_rows;

namespace {

// Row numbers ordered by SDK method, then by row number, so that a binary search finds
// the first row of a method as the row-order search would.
using row_number = std::uint8_t;
// A row_number holds at most 256 values; past that the cast that fills the index would wrap, so
// the build stops here first.
static_assert(canonical_route_rows.size() <= std::numeric_limits<row_number>::max() + 1);

// Built at compile time, as std::sort is constexpr since C++20: the row numbers 0 to 75, sorted by
// SDK method.
constexpr auto rows_by_method = [] {
    std::array<row_number, canonical_route_rows.size()> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<row_number>(i);
    std::sort(rows.begin(), rows.end(), [](row_number a, row_number b) {
        const std::string_view ma = canonical_route_rows[a].sdk_method;
        const std::string_view mb = canonical_route_rows[b].sdk_method;
        // Methods compare by bytes; ties fall back to the row number, so the two "messages.create"
        // rows sort as 65 then 71 and the search lands on 65.
        return ma != mb ? ma < mb : a < b;
    });
    return rows;
}();

}  // namespace

// Example: "charges.create({ amount })" has head "charges.create" and answers row 0;
// "messages.create(x)" answers row 65.
const canonical_route* find_canonical_route(std::string_view expression) {
    // No SDK method holds "(", so a row fits exactly when its method is the expression
    // up to its first "(" (all of it when there is none).
    const std::string_view head = expression.substr(0, expression.find('('));
    // Finds the first index entry whose method is not below the head, i.e. the first row in row
    // order with that method when one exists.
    const auto* first = std::lower_bound(
        rows_by_method.begin(), rows_by_method.end(), head,
        [](row_number row, std::string_view key) { return canonical_route_rows[row].sdk_method < key; });
    // A head that is only the start of a method does not fit: "charges" lands on
    // "charges.capture", which differs, so nullptr.
    if (first == rows_by_method.end() || canonical_route_rows[*first].sdk_method != head) return nullptr;
    return &canonical_route_rows[*first];
}

}  // namespace tolvane::fixweave
