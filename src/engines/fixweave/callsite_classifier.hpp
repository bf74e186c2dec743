// The verdict on one located call site against one changed endpoint.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engines/ast/callsite.hpp"
#include "engines/fixweave/operation_index.hpp"
#include "engines/schema/schema_diff.hpp"
#include "model/plan.hpp"

namespace tolvane::fixweave {

enum class outcome_kind : std::uint8_t { confirmed, other_operation, unresolved };
inline constexpr std::size_t outcome_kind_count = static_cast<std::size_t>(outcome_kind::unresolved) + 1;

// confirmed, other_operation, or unresolved with its reason and message (the message is
// empty for the other two).
struct CallsiteOutcome {
    outcome_kind kind = outcome_kind::unresolved;
    model::UnresolvedReason reason = model::UnresolvedReason::ImportReference;
    std::string message;
    bool operator==(const CallsiteOutcome&) const = default;
};

// The text a method pattern is looked up by: trimmed, every "(" at its end removed,
// trimmed again, then without its client prefix.
std::string_view lookup_expression(std::string_view pattern);

// What the verdicts of one (kind, matched pattern) need, worked out once: the verdict
// depends on nothing else of a call site, so every call site sharing both shares it.
class prepared_pattern {
public:
    prepared_pattern(ast::CallsiteKind kind, std::string_view pattern, const OperationIndex& index);

    // For a pattern that no endpoint can tie to an operation: its reason and message.
    bool is_unresolved() const noexcept { return m_unresolved; }
    model::UnresolvedReason reason() const noexcept { return m_reason; }
    const std::string& message() const noexcept { return m_message; }

private:
    friend class endpoint_route;
    // A MethodCall: its target, or the reason that nothing resolved it.
    void resolve_method_call(std::string_view pattern, const OperationIndex& index);

    ast::CallsiteKind m_kind;
    std::string m_pattern;
    bool m_unresolved = false;
    model::UnresolvedReason m_reason = model::UnresolvedReason::ImportReference;
    std::string m_message;
    std::optional<RouteTarget> m_target;    // a MethodCall that resolved
    std::vector<std::string> m_url_pieces;  // a UrlReference: the pieces of its path part
};

// One changed endpoint as the verdicts compare against it.
class endpoint_route {
public:
    explicit endpoint_route(const schema::EndpointChange& endpoint);

    // confirmed, other_operation, or unresolved (then the pattern carries the reason).
    outcome_kind verdict(const prepared_pattern& p) const;

private:
    bool url_matches(const prepared_pattern& p) const;

    std::string_view m_path;
    std::string_view m_method;
    std::vector<std::string_view> m_pieces;
};

// The verdict for one pair; pure, never fails.
CallsiteOutcome classify_callsite(const ast::Callsite& callsite, const schema::EndpointChange& endpoint,
                                  const OperationIndex& index);

}  // namespace tolvane::fixweave
