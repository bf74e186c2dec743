// Fuzzes the planner's SDK method resolution and call-site verdicts against a plain
// reading of the same rules written here: every key of every operation worked out
// one operation at a time, a key owned by the last operation in key order that yields
// it, the route table as a scan in row order, and the
// URL comparison with a plain substring search.
//
// Input: lines. A line beginning with a digit 0 to 6 is an operation: that method word
// and the rest of the line as its path. Every other line is a method pattern and a URL
// text, and is looked up as it stands.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engines/ast/callsite.hpp"
#include "engines/fixweave/callsite_classifier.hpp"
#include "engines/fixweave/canonical_routes.hpp"
#include "engines/fixweave/operation_index.hpp"
#include "engines/fixweave/sdk_method_resolver.hpp"
#include "engines/schema/parsed_spec.hpp"
#include "engines/schema/schema_diff.hpp"
#include "fuzz_fields.hpp"

namespace {

namespace fw = tolvane::fixweave;
namespace schema = tolvane::schema;

using tolvane::fuzzing::require;

// ASCII-only case mapping: bytes outside A-Z and a-z, non-ASCII ones included, pass through
// unchanged, so the result never depends on the locale.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
std::string lower(std::string_view s) {
    std::string out;
    for (const char c : s) out += lower(c);
    return out;
}
std::string upper(std::string_view s) {
    std::string out;
    for (const char c : s) out += upper(c);
    return out;
}

std::vector<std::string> segments_of(std::string_view path) {
    std::vector<std::string> out;
    std::string piece;
    const auto finish = [&] {
        while (piece.size() >= 5 && piece.compare(piece.size() - 5, 5, ".json") == 0) piece.resize(piece.size() - 5);
        const std::string l = lower(piece);
        const bool version = l == "v1" || l == "v2" || l == "v3" || l == "api";
        const bool date = piece.rfind("20", 0) == 0 && piece.find('-') != std::string::npos;
        if (!piece.empty() && !version && !date) out.push_back(piece);
        piece.clear();
    };
    for (const char c : path) {
        if (c == '/')
            finish();
        else
            piece += c;
    }
    finish();
    return out;
}

// Needs braces at both ends: a lone { fails because its last character is also {, while {} passes.
bool parameter(std::string_view s) { return !s.empty() && s.front() == '{' && s.back() == '}'; }

// Each - or _ is dropped and the next character is upper-cased. The first character is lower-cased
// unless it follows a mark, and the rest are kept. payment_intents becomes paymentIntents,
// Customers becomes customers, and a--b becomes aB.
std::string camel(std::string_view s) {
    std::string out;
    bool marked = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '-' || s[i] == '_') {
            marked = true;
            continue;
        }
        out += marked ? upper(s[i]) : i == 0 ? lower(s[i]) : s[i];
        marked = false;
    }
    return out;
}

// The keys one operation files itself under, in insertion order.
std::vector<std::string> keys_of(std::string_view method_word, std::string_view path) {
    // A key is a dot-joined resource chain plus a verb, and each verb gives two keys, one with a
    // camel chain and one with a lower-case chain; the two may be equal. When the last piece is an
    // action word in any case, it is itself the verb, kept as written. Otherwise the verbs follow
    // the upper-cased method, and methods other than POST, GET, PUT, PATCH and DELETE get none, so
    // they yield no keys.
    const std::string method = upper(method_word);
    const std::vector<std::string> segs = segments_of(path);
    if (segs.empty()) return {};
    const std::string& last = segs.back();
    std::vector<std::string> resources;
    std::vector<std::string> verbs;
    const std::string last_lower = lower(last);
    bool action = false;
    for (const char* verb :
         {"confirm", "capture", "cancel", "close", "pay", "finalize", "expire", "attach", "detach"}) {
        if (last_lower == verb) action = true;
    }
    if (action) {
        for (const std::string& s : segs) {
            // Every segment equal to the last is left out, not only the last one, and parameters
            // are left out too. POST /customers/{id}/cancel yields customers.cancel twice, once
            // for each chain.
            if (!parameter(s) && s != last) resources.push_back(s);
        }
        verbs.push_back(last);
    } else {
        // Only the first character is tested, not both braces. A second-to-last piece starting
        // with { makes the last piece the sole resource, even when that piece is a parameter. GET
        // /accounts/{id}/persons yields persons.list and persons.all.
        if (segs.size() >= 2 && segs[segs.size() - 2].front() == '{') {
            resources.push_back(last);
        } else {
            for (const std::string& s : segs) {
                if (!parameter(s)) resources.push_back(s);
            }
        }
        // A parameter as the last piece means one item: GET /payment_intents/{id} yields
        // paymentIntents.retrieve, payment_intents.retrieve, paymentIntents.get and
        // payment_intents.get.
        const bool p = parameter(last);
        if (method == "POST")
            verbs = p ? std::vector<std::string>{"update"} : std::vector<std::string>{"create", "new"};
        else if (method == "GET")
            verbs = p ? std::vector<std::string>{"retrieve", "get"} : std::vector<std::string>{"list", "all"};
        else if (method == "PUT" || method == "PATCH")
            verbs = {"update", "modify"};
        else if (method == "DELETE")
            verbs = {"del", "delete", "cancel"};
    }
    std::vector<std::string> keys;
    // No resource means no key, even when there are verbs: GET /{id} has only a parameter.
    if (resources.empty()) return keys;
    std::string camel_chain;
    std::string lower_chain;
    for (std::size_t i = 0; i < resources.size(); ++i) {
        if (i > 0) {
            camel_chain += '.';
            lower_chain += '.';
        }
        camel_chain += camel(resources[i]);
        lower_chain += lower(resources[i]);
    }
    for (const std::string& verb : verbs) {
        keys.push_back(camel_chain + "." + verb);
        keys.push_back(lower_chain + "." + verb);
    }
    return keys;
}

// method views an entry of schema::method_words; keys is filled only after the operations are
// sorted.
struct operation {
    std::string_view method;  // lower-case method word
    std::string path;
    std::vector<std::string> keys;
};

// The owner of every key: the operations taken in key order, a later one taking over
// the keys an earlier one yields.
using key_owners = std::map<std::string, const operation*, std::less<>>;

// Assigning in order lets each later operation overwrite an earlier owner. Because ops is sorted
// by method:path, a key is owned by the greatest method:path among the operations yielding it. The
// map holds pointers into ops, so ops must not be resized while the map is in use.
key_owners owners_of(const std::vector<operation>& ops) {
    key_owners owners;
    for (const operation& op : ops) {
        for (const std::string& key : op.keys) owners[key] = &op;
    }
    return owners;
}

std::optional<fw::RouteTarget> plain_resolve(std::string_view expression, const key_owners& owners) {
    std::optional<fw::RouteTarget> found;
    // The whole expression is looked up as a key, so k(x) never matches the key k here and can
    // resolve only through the route table.
    if (const auto owner = owners.find(expression); owner != owners.end())
        found = fw::RouteTarget{upper(owner->second->method), owner->second->path};
    if (found) return found;
    // Rows are tried in table order, and the first whose sdk_method is a prefix ending at the end
    // of the expression or at a ( wins. A row x.y matches x.y and x.y(a but not x.yz.
    for (const fw::canonical_route& row : fw::CANONICAL_ROUTES) {
        const std::size_t n = row.sdk_method.size();
        const bool paren_follows = expression.size() > n && expression[n] == '(';
        if (expression.starts_with(row.sdk_method) && (expression.size() == n || paren_follows))
            return fw::RouteTarget{std::string(row.http_method), std::string(row.path)};
    }
    return std::nullopt;
}

// Unlike segments_of, nothing is filtered except empty pieces: /a//b/ gives a and b.
std::vector<std::string> pieces(std::string_view s) {
    std::vector<std::string> out;
    std::string piece;
    for (const char c : s) {
        if (c == '/') {
            if (!piece.empty()) out.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty()) out.push_back(piece);
    return out;
}

bool plain_url_match(std::string_view url, std::string_view path) {
    // An empty path is a substring of every URL, so it always matches.
    if (url.find(path) != std::string_view::npos) return true;
    std::string_view u = url.substr(0, url.find('?'));
    const std::size_t scheme = u.find("://");
    if (scheme != std::string_view::npos) {
        const std::size_t slash = u.find('/', scheme + 3);
        if (slash != std::string_view::npos) u = u.substr(slash);
    }
    const std::vector<std::string> a = pieces(u);
    const std::vector<std::string> b = pieces(path);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!parameter(b[i]) && a[i] != b[i]) return false;
    }
    return true;
}

bool holds(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Small inputs: every pattern meets every operation, and the plain reading is slow.
    if (size > 1024) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<operation> ops;
    std::vector<std::string> patterns;
    std::size_t start = 0;
    // The loop runs while start <= size, so an input ending in a newline, or an empty input, adds
    // one last empty line, which becomes a pattern.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // The digit indexes schema::method_words, and the rest of the line, unchanged, is the
        // path. A 25th operation line stops reading altogether, dropping any later patterns too.
        // Beyond 16 patterns, further pattern lines are skipped but reading goes on.
        if (!line.empty() && line[0] >= '0' && line[0] <= '6') {
            if (ops.size() == 24) break;
            ops.push_back({schema::method_words[line[0] - '0'], std::string(line.substr(1)), {}});
        } else if (patterns.size() < 16) {
            patterns.emplace_back(line);
        }
        start = end + 1;
    }
    // A document holds one operation per key, in ascending key order.
    const auto key = [](const operation& op) { return std::string(op.method) + ":" + op.path; };
    std::sort(ops.begin(), ops.end(), [&](const operation& a, const operation& b) { return key(a) < key(b); });
    // std::unique removes only adjacent equal entries, which the sort has just made adjacent.
    ops.erase(
        std::unique(ops.begin(), ops.end(), [&](const operation& a, const operation& b) { return key(a) == key(b); }),
        ops.end());
    schema::ParsedSpec spec;
    std::vector<std::string> all_keys;
    // Keys are worked out in sorted order, and the spec receives its operations in that same
    // order, so build_operation_index and owners_of see one sequence.
    for (operation& op : ops) {
        op.keys = keys_of(op.method, op.path);
        all_keys.insert(all_keys.end(), op.keys.begin(), op.keys.end());
        schema::SpecOperation s;
        s.path = op.path;
        s.method = op.method;
        spec.operations.push_back(std::move(s));
    }
    const fw::OperationIndex index = fw::build_operation_index(spec);
    std::sort(all_keys.begin(), all_keys.end());
    all_keys.erase(std::unique(all_keys.begin(), all_keys.end()), all_keys.end());
    // A key yielded by several operations counts once, so the index must hold exactly the distinct
    // keys.
    require(index.size() == all_keys.size());

    // Besides the raw patterns, each key is tried bare and with an (x) argument list.
    std::vector<std::string> expressions = patterns;
    for (const std::string& k : all_keys) {
        expressions.push_back(k);
        expressions.push_back(k + "(x)");
    }
    // A route row's own call resolves the same way on every input unless a key of the
    // document shadows it: those rows every time, the others one per input in turn.
    const key_owners owners = owners_of(ops);
    for (std::size_t r = 0; r < fw::CANONICAL_ROUTES.size(); ++r) {
        const std::string_view method = fw::CANONICAL_ROUTES[r].sdk_method;
        // The input size modulo the row count picks one further row per input; the trailing (
        // brings the row's own prefix rule into play.
        if (owners.contains(method) || r == size % fw::CANONICAL_ROUTES.size())
            expressions.push_back(std::string(method) + "(");
    }
    // The planner must give the plain reading's answer for every expression, both when it finds a
    // route and when it finds none.
    for (const std::string& e : expressions) require(fw::resolve_sdk_method(e, index) == plain_resolve(e, owners));

    // Verdicts of every pattern, as each kind, against a few operations as the endpoint.
    std::vector<std::optional<fw::RouteTarget>> targets;
    for (const std::string& pattern : patterns)
        targets.push_back(plain_resolve(fw::lookup_expression(pattern), owners));
    // Only the first four operations in sorted order serve as the endpoint, which keeps the work
    // per input bounded.
    for (std::size_t o = 0; o < ops.size() && o < 4; ++o) {
        const operation& op = ops[o];
        schema::EndpointChange endpoint;
        endpoint.path = op.path;
        endpoint.method = std::string(op.method);
        for (std::size_t p = 0; p < patterns.size(); ++p) {
            const std::string& pattern = patterns[p];
            for (const auto kind :
                 {tolvane::ast::CallsiteKind::Import, tolvane::ast::CallsiteKind::MethodCall,
                  tolvane::ast::CallsiteKind::UrlReference, tolvane::ast::CallsiteKind::TypeReference}) {
                tolvane::ast::Callsite site;
                site.kind = kind;
                site.matched_pattern = pattern;
                const fw::CallsiteOutcome got = fw::classify_callsite(site, endpoint, index);
                using tolvane::model::UnresolvedReason;
                // Import and type references are unresolved with a fixed reason, whatever the
                // pattern. A URL reference is never unresolved and is judged by plain_url_match on
                // the raw pattern, not on its lookup expression.
                switch (kind) {
                    case tolvane::ast::CallsiteKind::Import:
                        require(got.kind == fw::outcome_kind::unresolved &&
                                got.reason == UnresolvedReason::ImportReference);
                        break;
                    case tolvane::ast::CallsiteKind::TypeReference:
                        require(got.kind == fw::outcome_kind::unresolved &&
                                got.reason == UnresolvedReason::TypeReference);
                        break;
                    case tolvane::ast::CallsiteKind::UrlReference:
                        require(got.kind == (plain_url_match(pattern, op.path) ? fw::outcome_kind::confirmed
                                                                               : fw::outcome_kind::other_operation));
                        break;
                    case tolvane::ast::CallsiteKind::MethodCall: {
                        const std::optional<fw::RouteTarget>& target = targets[p];
                        if (target) {
                            // Confirmed needs both the path and the upper-cased method to agree; a
                            // resolved call carries no message either way.
                            const bool same = target->path == op.path && target->method == upper(op.method);
                            require(got.kind ==
                                    (same ? fw::outcome_kind::confirmed : fw::outcome_kind::other_operation));
                            require(got.message.empty());
                        } else {
                            require(got.kind == fw::outcome_kind::unresolved);
                            // A call that resolves nowhere gets its reason from the pattern text,
                            // checked by substring with dynamic markers first. a[b].call gives
                            // DynamicMethodChain, client.send(x) gives CustomWrapper, and anything
                            // else gives MissingSpecMapping, with a message required in every
                            // case. Because this is substring matching, callsite counts as call.
                            const UnresolvedReason want =
                                holds(pattern, "[") || holds(pattern, "$") || holds(pattern, "getattr")
                                    ? UnresolvedReason::DynamicMethodChain
                                : holds(pattern, "request") || holds(pattern, "call") || holds(pattern, "send")
                                    ? UnresolvedReason::CustomWrapper
                                    : UnresolvedReason::MissingSpecMapping;
                            require(got.reason == want && !got.message.empty());
                        }
                        break;
                    }
                }
            }
        }
    }
    return 0;
}
