// Writes a SchemaDiff as one pretty-printed JSON document.
#include "engines/schema/diff_writer.hpp"

#include <type_traits>
#include <variant>

#include "json/pretty_writer.hpp"

namespace tolvane::schema {

namespace detail {

// Writes the payload fields of one kind, in their declared order.
struct payload_writer {
    json::pretty_writer& out;

    void operator()(const ParameterAdded& k) const {
        out.key("required");
        out.boolean(k.required);
    }
    void operator()(const ParameterTypeChanged& k) const { from_to(k.from, k.to); }
    void operator()(const ParameterRequiredChanged& k) const {
        out.key("was");
        out.boolean(k.was);
        out.key("now");
        out.boolean(k.now);
    }
    void operator()(const ResponseFieldTypeChanged& k) const { from_to(k.from, k.to); }
    void operator()(const ResponseStatusAdded& k) const {
        out.key("status");
        out.string(k.status);
    }
    void operator()(const ResponseStatusRemoved& k) const {
        out.key("status");
        out.string(k.status);
    }
    template <class Bare>
    void operator()(const Bare&) const {}

    void from_to(const std::string& from, const std::string& to) const {
        out.key("from");
        out.string(from);
        out.key("to");
        out.string(to);
    }
};

template <class Kind>
constexpr bool has_payload = !std::is_empty_v<Kind>;

void write_kind(json::pretty_writer& out, const ChangeKind& kind) {
    bool payload = std::visit([](const auto& k) { return has_payload<std::decay_t<decltype(k)>>; }, kind);
    if (!payload) {
        out.string(change_kind_name(kind));
        return;
    }
    out.begin_object();
    out.key(change_kind_name(kind));
    out.begin_object();
    std::visit(payload_writer{out}, kind);
    out.end_object();
    out.end_object();
}

void write_summary(json::pretty_writer& out, const SpecSummary& summary) {
    out.begin_object();
    out.key("title");
    out.string(summary.title);
    out.key("version");
    out.string(summary.version);
    out.key("endpoint_count");
    out.unsigned_integer(summary.endpoint_count);
    out.end_object();
}

void write_field_change(json::pretty_writer& out, const FieldChange& change) {
    out.begin_object();
    out.key("field_path");
    out.string(change.field_path);
    out.key("kind");
    write_kind(out, change.kind);
    out.key("severity");
    out.string(model::severity_name(change.severity));
    out.key("description");
    out.string(change.description);
    out.end_object();
}

void write_endpoint_change(json::pretty_writer& out, const EndpointChange& endpoint) {
    out.begin_object();
    out.key("path");
    out.string(endpoint.path);
    out.key("method");
    out.string(endpoint.method);
    out.key("changes");
    out.begin_array();
    for (const FieldChange& change : endpoint.changes) write_field_change(out, change);
    out.end_array();
    out.end_object();
}

}  // namespace detail

std::string write_schema_diff(const SchemaDiff& diff) {
    json::pretty_writer out;
    out.begin_object();
    out.key("old_spec");
    detail::write_summary(out, diff.old_spec);
    out.key("new_spec");
    detail::write_summary(out, diff.new_spec);
    out.key("endpoint_changes");
    out.begin_array();
    for (const EndpointChange& endpoint : diff.endpoint_changes) detail::write_endpoint_change(out, endpoint);
    out.end_array();
    out.key("breaking_count");
    out.unsigned_integer(diff.breaking_count);
    out.key("warning_count");
    out.unsigned_integer(diff.warning_count);
    out.key("info_count");
    out.unsigned_integer(diff.info_count);
    out.end_object();
    return std::move(out).take();
}

}  // namespace tolvane::schema
