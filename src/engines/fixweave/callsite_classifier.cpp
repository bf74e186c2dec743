// The verdict on one located call site against one changed endpoint.
#include "engines/fixweave/callsite_classifier.hpp"

#include "common/enum_text.hpp"
#include "engines/fixweave/client_prefixes.hpp"
#include "engines/fixweave/sdk_method_resolver.hpp"
#include "text/ascii.hpp"
#include "text/match.hpp"
#include "text/unicode.hpp"

namespace tolvane::fixweave {

using model::UnresolvedReason;

namespace {

constexpr std::string_view import_message =
    "Import statement only; cannot determine executed HTTP operation without callsite tracing.";
constexpr std::string_view type_message =
    "Type reference or interface declaration; does not execute an HTTP operation at runtime.";
constexpr std::string_view dynamic_message =
    "Method invocation path is resolved dynamically via variable indexing or runtime property access.";
constexpr std::string_view wrapper_message =
    "Custom wrapper function or generic transport layer obscures underlying HTTP endpoint.";

// Splits on "/" and drops empty pieces, so leading, trailing and doubled slashes do not count:
// "/v1//charges/" gives "v1", "charges", and an empty text gives none. Piece is std::string where
// the pieces must own their text and std::string_view where they borrow the endpoint's path.
template <class Piece>
std::vector<Piece> non_empty_pieces(std::string_view text) {
    std::vector<Piece> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('/', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// The part of a URL text that is compared piece by piece with a path: up to the first
// "?", and from the first "/" after "://" on when there is one.
std::string_view url_path_part(std::string_view url) {
    std::string_view u = url.substr(0, url.find('?'));
    if (std::size_t scheme = u.find("://"); scheme != std::string_view::npos) {
        if (std::size_t slash = u.find('/', scheme + 3); slash != std::string_view::npos) u = u.substr(slash);
    }
    return u;
}

}  // namespace

std::string_view lookup_expression(std::string_view pattern) {
    std::string_view e = text::trim(pattern);
    while (e.ends_with('(')) e.remove_suffix(1);
    return strip_client_prefix(text::trim(e));
}

prepared_pattern::prepared_pattern(ast::CallsiteKind kind, std::string_view pattern, const OperationIndex& index)
    : m_kind(kind), m_pattern(pattern) {
    // Import and TypeReference are unresolved whatever the endpoint; a UrlReference keeps only the
    // pieces of its path part, and only a MethodCall consults the index.
    switch (kind) {
        case ast::CallsiteKind::Import:
            m_unresolved = true;
            m_reason = UnresolvedReason::ImportReference;
            m_message = import_message;
            return;
        case ast::CallsiteKind::TypeReference:
            m_unresolved = true;
            m_reason = UnresolvedReason::TypeReference;
            m_message = type_message;
            return;
        case ast::CallsiteKind::UrlReference:
            m_url_pieces = non_empty_pieces<std::string>(url_path_part(pattern));
            return;
        case ast::CallsiteKind::MethodCall: resolve_method_call(pattern, index); return;
    }
    // Reached only for a kind value outside the four enumerators handled above.
    enum_out_of_range();
}

void prepared_pattern::resolve_method_call(std::string_view pattern, const OperationIndex& index) {
    m_target = resolve_sdk_method(lookup_expression(pattern), index);
    if (m_target) return;
    // Nothing resolved it: the pattern as located, untrimmed, says why.
    m_unresolved = true;
    // Case-sensitive substring tests in a fixed order: dynamic signs win over wrapper words, so
    // "client.request[name]" is DynamicMethodChain; "call" also hits inside names such as
    // "callback".
    if (text::contains(pattern, "[") || text::contains(pattern, "$") || text::contains(pattern, "getattr")) {
        m_reason = UnresolvedReason::DynamicMethodChain;
        m_message = dynamic_message;
    } else if (text::contains(pattern, "request") || text::contains(pattern, "call") ||
               text::contains(pattern, "send")) {
        m_reason = UnresolvedReason::CustomWrapper;
        m_message = wrapper_message;
    } else {
        m_reason = UnresolvedReason::MissingSpecMapping;
        // The message quotes the pattern as located, not the lookup expression.
        m_message = "Method pattern '";
        m_message += pattern;
        m_message += "' has no matching operation in OpenAPI specification or canonical routes.";
    }
}

// All three members view the endpoint's own strings, so this object must not outlive the
// EndpointChange it was built from.
endpoint_route::endpoint_route(const schema::EndpointChange& endpoint)
    : m_path(endpoint.path), m_method(endpoint.method), m_pieces(non_empty_pieces<std::string_view>(endpoint.path)) {}

bool endpoint_route::url_matches(const prepared_pattern& p) const {
    // First a substring test: the whole endpoint path appearing anywhere in the raw pattern, query
    // included, is enough to match.
    if (text::contains(p.m_pattern, m_path)) return true;
    // Otherwise piece by piece with equal counts: an endpoint piece that is_parameter_segment
    // accepts matches any piece, all others must be equal byte for byte.
    if (p.m_url_pieces.size() != m_pieces.size()) return false;
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        if (!is_parameter_segment(m_pieces[i]) && m_pieces[i] != p.m_url_pieces[i]) return false;
    }
    return true;
}

outcome_kind endpoint_route::verdict(const prepared_pattern& p) const {
    // Checked before the kind, so Import, TypeReference and unresolved MethodCall patterns never
    // reach the target comparison below.
    if (p.m_unresolved) return outcome_kind::unresolved;
    if (p.m_kind == ast::CallsiteKind::UrlReference) {
        return url_matches(p) ? outcome_kind::confirmed : outcome_kind::other_operation;
    }
    // Reached only by a MethodCall whose target was resolved; the path must be equal exactly,
    // while the HTTP method ignores ASCII case ("post" equals "POST").
    const bool same = p.m_target->path == m_path && text::ascii_equals_ignoring_case(p.m_target->method, m_method);
    return same ? outcome_kind::confirmed : outcome_kind::other_operation;
}

CallsiteOutcome classify_callsite(const ast::Callsite& callsite, const schema::EndpointChange& endpoint,
                                  const OperationIndex& index) {
    // Reason and message are copied only for an unresolved verdict; otherwise they keep their
    // defaults, ImportReference and an empty message.
    const prepared_pattern p(callsite.kind, callsite.matched_pattern, index);
    CallsiteOutcome outcome;
    outcome.kind = endpoint_route(endpoint).verdict(p);
    if (outcome.kind == outcome_kind::unresolved) {
        outcome.reason = p.reason();
        outcome.message = p.message();
    }
    return outcome;
}

}  // namespace tolvane::fixweave
