// The dependency graph as one pretty-printed JSON document, written from its field tables.
#include "engines/fixweave/dependency_graph.hpp"
#include "json/record_reader.hpp"

namespace tolvane::fixweave {

namespace {

// The cases are built from edge_kind_names, the same array edge_kind_name reads, so the "kind"
// text in the document matches each kind's name.
constexpr auto edge_kind_cases = json::unit_variants<EdgeKind>(edge_kind_names);
// Used only by the "kind" field of an edge.
constexpr json::variant_desc<EdgeKind> edge_kind{edge_kind_cases};

// Keys repeat the member names. The list members are written as plain lists, since no element
// descriptor is given for them.
constexpr json::field_desc provider_fields[] = {
    json::field<&ProviderNode::id>("id"),
    json::field<&ProviderNode::name>("name"),
    json::field<&ProviderNode::base_urls>("base_urls"),
    json::field<&ProviderNode::sdk_packages>("sdk_packages"),
    json::field<&ProviderNode::method_patterns>("method_patterns"),
    json::field<&ProviderNode::latest_version>("latest_version"),
    json::field<&ProviderNode::deprecation_deadline>("deprecation_deadline"),
    json::field<&ProviderNode::migration_guide_url>("migration_guide_url"),
};
// Named provider rather than graph-style names, so graph_fields can take its address. It must be
// defined before that table.
constexpr json::record_desc<ProviderNode> provider{.fields = provider_fields};

constexpr json::field_desc version_fields[] = {
    json::field<&VersionNode::id>("id"),
    json::field<&VersionNode::provider_id>("provider_id"),
    json::field<&VersionNode::version>("version"),
    json::field<&VersionNode::release_date>("release_date"),
    json::field<&VersionNode::deprecation_deadline>("deprecation_deadline"),
    json::field<&VersionNode::is_deprecated>("is_deprecated"),
};
// release_date is written as-is, which is an empty string for every version the builder makes.
constexpr json::record_desc<VersionNode> version{.fields = version_fields};

constexpr json::field_desc contract_fields[] = {
    json::field<&ContractNode::id>("id"),
    json::field<&ContractNode::provider_id>("provider_id"),
    json::field<&ContractNode::version_id>("version_id"),
    json::field<&ContractNode::method_pattern>("method_pattern"),
    json::field<&ContractNode::http_method>("http_method"),
    json::field<&ContractNode::path>("path"),
    json::field<&ContractNode::required_params>("required_params"),
    json::field<&ContractNode::is_breaking_change>("is_breaking_change"),
    json::field<&ContractNode::change_description>("change_description"),
};
// Each record descriptor is defined above graph_fields, which refers to it by address.
constexpr json::record_desc<ContractNode> contract{.fields = contract_fields};

constexpr json::field_desc manifest_dep_fields[] = {
    json::field<&ManifestDepNode::id>("id"),
    json::field<&ManifestDepNode::manifest_path>("manifest_path"),
    json::field<&ManifestDepNode::package_name>("package_name"),
    json::field<&ManifestDepNode::declared_version>("declared_version"),
    json::field<&ManifestDepNode::resolved_version>("resolved_version"),
    json::field<&ManifestDepNode::package_manager>("package_manager"),
};
constexpr json::record_desc<ManifestDepNode> manifest_dep{.fields = manifest_dep_fields};

constexpr json::field_desc wrapper_fields[] = {
    json::field<&WrapperNode::id>("id"),
    json::field<&WrapperNode::file_path>("file_path"),
    json::field<&WrapperNode::exported_symbol>("exported_symbol"),
    json::field<&WrapperNode::wraps_package>("wraps_package"),
};
constexpr json::record_desc<WrapperNode> wrapper{.fields = wrapper_fields};

// line_number and column are counts written through json::uint64_word. target_contract_id is the
// only nullable field in the graph, matching its std::optional member for call sites that found no
// contract.
constexpr json::field_desc callsite_fields[] = {
    json::field<&CallsiteNode::id>("id"),
    json::field<&CallsiteNode::file_path>("file_path"),
    json::field<&CallsiteNode::line_number>("line_number", json::required, &json::uint64_word),
    json::field<&CallsiteNode::column>("column", json::required, &json::uint64_word),
    json::field<&CallsiteNode::line_content>("line_content"),
    json::field<&CallsiteNode::matched_pattern>("matched_pattern"),
    json::field<&CallsiteNode::is_quarantined>("is_quarantined"),
    json::field<&CallsiteNode::target_contract_id>("target_contract_id", json::nullable),
};
// The call-site descriptor is referenced from graph_fields for the "callsites" list.
constexpr json::record_desc<CallsiteNode> callsite{.fields = callsite_fields};

constexpr json::field_desc migration_fields[] = {
    json::field<&MigrationNode::id>("id"),
    json::field<&MigrationNode::provider_name>("provider_name"),
    json::field<&MigrationNode::from_version>("from_version"),
    json::field<&MigrationNode::to_version>("to_version"),
    json::field<&MigrationNode::description>("description"),
    json::field<&MigrationNode::affected_callsites>("affected_callsites"),
    json::field<&MigrationNode::is_merge_ready>("is_merge_ready"),
};
// affected_callsites is a plain list of strings, so repeated ids are written as they stand.
constexpr json::record_desc<MigrationNode> migration{.fields = migration_fields};

// kind is the only field here with a variant descriptor; the others take the defaults.
constexpr json::field_desc edge_fields[] = {
    json::field<&GraphEdge::from_id>("from_id"),
    json::field<&GraphEdge::to_id>("to_id"),
    json::field<&GraphEdge::kind>("kind", json::required, &edge_kind),
    json::field<&GraphEdge::metadata>("metadata"),
};
constexpr json::record_desc<GraphEdge> edge{.fields = edge_fields};

// Every list is a required field with its element record, and the entries' order gives the key
// order of the document. Edges come last, after every node list.
constexpr json::field_desc graph_fields[] = {
    json::field<&DependencyGraph::providers>("providers", json::required, &provider),
    json::field<&DependencyGraph::versions>("versions", json::required, &version),
    json::field<&DependencyGraph::contracts>("contracts", json::required, &contract),
    json::field<&DependencyGraph::manifest_deps>("manifest_deps", json::required, &manifest_dep),
    json::field<&DependencyGraph::wrappers>("wrappers", json::required, &wrapper),
    json::field<&DependencyGraph::callsites>("callsites", json::required, &callsite),
    json::field<&DependencyGraph::migrations>("migrations", json::required, &migration),
    json::field<&DependencyGraph::edges>("edges", json::required, &edge),
};
// This is not named graph, because write_dependency_graph's parameter graph would shadow it and
// &graph would then name the parameter.
constexpr json::record_desc<DependencyGraph> graph_record{.fields = graph_fields};

}  // namespace

// Writes the document from graph_record, reaching each list's elements through the descriptors in
// graph_fields.
std::string write_dependency_graph(const DependencyGraph& graph) { return json::write_document(graph, &graph_record); }

}  // namespace tolvane::fixweave
