// The dependency graph as one pretty-printed JSON document.
#include "engines/fixweave/dependency_graph.hpp"
#include "json/pretty_writer.hpp"

namespace tolvane::fixweave {

namespace {

void text_field(json::pretty_writer& out, std::string_view key, std::string_view value) {
    out.key(key);
    out.string(value);
}

void texts_field(json::pretty_writer& out, std::string_view key, const std::vector<std::string>& values) {
    out.key(key);
    out.begin_array();
    for (const auto& v : values) out.string(v);
    out.end_array();
}

void flag_field(json::pretty_writer& out, std::string_view key, bool value) {
    out.key(key);
    out.boolean(value);
}

void write(json::pretty_writer& out, const ProviderNode& n) {
    text_field(out, "id", n.id);
    text_field(out, "name", n.name);
    texts_field(out, "base_urls", n.base_urls);
    texts_field(out, "sdk_packages", n.sdk_packages);
    texts_field(out, "method_patterns", n.method_patterns);
    text_field(out, "latest_version", n.latest_version);
    text_field(out, "deprecation_deadline", n.deprecation_deadline);
    text_field(out, "migration_guide_url", n.migration_guide_url);
}

void write(json::pretty_writer& out, const VersionNode& n) {
    text_field(out, "id", n.id);
    text_field(out, "provider_id", n.provider_id);
    text_field(out, "version", n.version);
    text_field(out, "release_date", n.release_date);
    text_field(out, "deprecation_deadline", n.deprecation_deadline);
    flag_field(out, "is_deprecated", n.is_deprecated);
}

void write(json::pretty_writer& out, const ContractNode& n) {
    text_field(out, "id", n.id);
    text_field(out, "provider_id", n.provider_id);
    text_field(out, "version_id", n.version_id);
    text_field(out, "method_pattern", n.method_pattern);
    text_field(out, "http_method", n.http_method);
    text_field(out, "path", n.path);
    texts_field(out, "required_params", n.required_params);
    flag_field(out, "is_breaking_change", n.is_breaking_change);
    text_field(out, "change_description", n.change_description);
}

void write(json::pretty_writer& out, const ManifestDepNode& n) {
    text_field(out, "id", n.id);
    text_field(out, "manifest_path", n.manifest_path);
    text_field(out, "package_name", n.package_name);
    text_field(out, "declared_version", n.declared_version);
    text_field(out, "resolved_version", n.resolved_version);
    text_field(out, "package_manager", n.package_manager);
}

void write(json::pretty_writer& out, const WrapperNode& n) {
    text_field(out, "id", n.id);
    text_field(out, "file_path", n.file_path);
    text_field(out, "exported_symbol", n.exported_symbol);
    text_field(out, "wraps_package", n.wraps_package);
}

void write(json::pretty_writer& out, const CallsiteNode& n) {
    text_field(out, "id", n.id);
    text_field(out, "file_path", n.file_path);
    out.key("line_number");
    out.unsigned_integer(n.line_number);
    out.key("column");
    out.unsigned_integer(n.column);
    text_field(out, "line_content", n.line_content);
    text_field(out, "matched_pattern", n.matched_pattern);
    flag_field(out, "is_quarantined", n.is_quarantined);
    out.key("target_contract_id");
    if (n.target_contract_id) {
        out.string(*n.target_contract_id);
    } else {
        out.null();
    }
}

void write(json::pretty_writer& out, const MigrationNode& n) {
    text_field(out, "id", n.id);
    text_field(out, "provider_name", n.provider_name);
    text_field(out, "from_version", n.from_version);
    text_field(out, "to_version", n.to_version);
    text_field(out, "description", n.description);
    texts_field(out, "affected_callsites", n.affected_callsites);
    flag_field(out, "is_merge_ready", n.is_merge_ready);
}

void write(json::pretty_writer& out, const GraphEdge& e) {
    text_field(out, "from_id", e.from_id);
    text_field(out, "to_id", e.to_id);
    text_field(out, "kind", edge_kind_name(e.kind));
    text_field(out, "metadata", e.metadata);
}

template <class Record>
void list_field(json::pretty_writer& out, std::string_view key, const std::vector<Record>& records) {
    out.key(key);
    out.begin_array();
    for (const auto& record : records) {
        out.begin_object();
        write(out, record);
        out.end_object();
    }
    out.end_array();
}

}  // namespace

std::string write_dependency_graph(const DependencyGraph& graph) {
    json::pretty_writer out;
    out.begin_object();
    list_field(out, "providers", graph.providers);
    list_field(out, "versions", graph.versions);
    list_field(out, "contracts", graph.contracts);
    list_field(out, "manifest_deps", graph.manifest_deps);
    list_field(out, "wrappers", graph.wrappers);
    list_field(out, "callsites", graph.callsites);
    list_field(out, "migrations", graph.migrations);
    list_field(out, "edges", graph.edges);
    out.end_object();
    return std::move(out).take();
}

}  // namespace tolvane::fixweave
