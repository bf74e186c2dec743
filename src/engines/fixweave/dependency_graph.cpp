// Building the dependency graph: four passes over the catalogue, each in catalogue order.
#include "engines/fixweave/dependency_graph.hpp"

#include <iterator>
#include <unordered_set>

#include "common/enum_text.hpp"
#include "engines/ast/locator.hpp"
#include "engines/ast/scan_config.hpp"
#include "engines/fixweave/dependency_graph_membership.hpp"
#include "engines/fixweave/manifest_lockfile.hpp"
#include "engines/fixweave/provider_facts.hpp"
#include "engines/inventory/provider_catalogue.hpp"
#include "text/ascii.hpp"
#include "text/match.hpp"
#include "text/unicode.hpp"

namespace tolvane::fixweave {

namespace {

using inventory::ProviderInfo;

// One catalogue row with the ids that every pass forms from its lower-case name.
struct provider_keys {
    // text::to_lower of the row's display name. Every id a pass forms for this row starts from it,
    // so two rows whose names differ only in case share all their ids.
    std::string lower;
    // "provider:" followed by lower; for lower "acme" this is "provider:acme".
    std::string provider_id;
    // "version:" + lower + ":latest"; for lower "acme" this is "version:acme:latest".
    std::string version_id;
};

// For lower "acme" and pattern "charges.create" this gives "contract:acme:charges.create".
// add_provider and callsite_pass both call it, so a call site's contract edge names the same id as
// the contract node.
std::string contract_id(const provider_keys& keys, std::string_view method_pattern) {
    return "contract:" + keys.lower + ":" + std::string(method_pattern);
}

// Prefixes "/" and maps each '.' to '/': "charges.create" becomes "/charges/create", and an empty
// pattern gives just "/".
std::string contract_path(std::string_view method_pattern) {
    std::string path = "/";
    for (const char c : method_pattern) path.push_back(c == '.' ? '/' : c);
    return path;
}

// For each row this adds one provider node, one version node, an Exposes edge from provider to
// version, and, per method pattern, a contract node with an Exposes edge from the version to it. A
// pattern listed twice yields two contracts with the same id.
void add_provider(DependencyGraph& graph, const ProviderInfo& row, const provider_keys& keys) {
    graph.providers.push_back(ProviderNode{keys.provider_id, row.name, row.api_base_urls, row.sdk_names,
                                           row.method_patterns, row.latest_version, row.deprecation_deadline,
                                           row.migration_guide_url});
    // The version is marked deprecated exactly when the row has a non-empty deprecation deadline.
    graph.versions.push_back(VersionNode{keys.version_id, keys.provider_id, row.latest_version, "",
                                         row.deprecation_deadline, !row.deprecation_deadline.empty()});
    graph.edges.push_back(GraphEdge{keys.provider_id, keys.version_id, EdgeKind::Exposes, "latest_release"});
    for (const auto& pattern : row.method_patterns) {
        const std::string id = contract_id(keys, pattern);
        // A contract gets fixed values: "POST", no required parameters, and not breaking. Its path
        // is derived from the pattern, and its description reads "Standard <pattern> contract".
        graph.contracts.push_back(ContractNode{id,
                                               keys.provider_id,
                                               keys.version_id,
                                               pattern,
                                               "POST",
                                               contract_path(pattern),
                                               {},
                                               false,
                                               "Standard " + pattern + " contract"});
        graph.edges.push_back(GraphEdge{keys.version_id, id, EdgeKind::Exposes, pattern});
    }
}

// Only packages that resolve get a node and a Declares edge from the manifest dependency to the
// provider. The edge's metadata is "v" followed by the resolved version. The edge is pushed before
// the node because building the node moves resolved_version out of r.
void add_manifest_dependencies(DependencyGraph& graph, const ProviderInfo& row, const provider_keys& keys,
                               repository_manifests& manifests) {
    for (const auto& package : row.sdk_names) {
        auto resolution = manifests.resolve(package);
        if (!resolution.ok()) continue;  // no node, nothing reported
        ManifestResolution& r = resolution.value();
        // The manager's name is copied once, since it appears both in the id and in the node.
        const std::string manager(package_manager_name(r.package_manager));
        const std::string id = "manifest_dep:" + manager + ":" + package;
        graph.edges.push_back(GraphEdge{id, keys.provider_id, EdgeKind::Declares, "v" + r.resolved_version});
        graph.manifest_deps.push_back(ManifestDepNode{id, std::move(r.manifest), package, std::move(r.declared_version),
                                                      std::move(r.resolved_version), manager});
    }
}

// Paths that look like a wrapper around an SDK: a library, service or utility folder, or
// a client module, whatever the case of their ASCII letters.
bool looks_like_wrapper(std::string_view file_path) {
    // "src/Lib/api.ts" matches "/lib/" ignoring case. "lib/api.ts" does not, because the marker
    // needs a slash before it. "src/HttpClient.ts" matches "client.".
    for (const std::string_view marker : {"/lib/", "/services/", "/utils/", "client."}) {
        if (text::contains_ascii_ignoring_case(file_path, marker)) return true;
    }
    return false;
}

std::string callsite_id(const ast::Callsite& site) {
    const std::string line = std::to_string(site.line_number);
    const std::string column = std::to_string(site.column);
    std::string id;
    id.reserve(9 + site.file_path.size() + 2 + line.size() + column.size());
    id.append("callsite:").append(site.file_path).append(":").append(line).append(":").append(column);
    return id;
}

// One instance serves every row's call sites in turn. Its wrapper-id set and tested-path cache
// therefore carry over from one row to the next, and a file's wrapper node comes from the first
// row whose scan reaches it.
class callsite_pass {
public:
    explicit callsite_pass(DependencyGraph& graph) : m_graph(graph) {}

    // add consumes site: its path, line text and pattern are moved into the new node. Each site
    // always adds an Invokes edge to the provider, plus a second Invokes edge to a contract when a
    // pattern matches.
    void add(const ProviderInfo& row, const provider_keys& keys, ast::Callsite& site) {
        std::optional<std::string> target;
        // The first pattern, in row order, that occurs inside the matched text wins. With patterns
        // "charges" then "charges.create", a site matched on "charges.create" targets the
        // "charges" contract.
        for (const auto& pattern : row.method_patterns) {
            if (text::contains(site.matched_pattern, pattern)) {
                target = contract_id(keys, pattern);
                break;
            }
        }
        // The id is copied into the edges and moved into the node only at the end, so it must stay
        // intact until then.
        std::string id = callsite_id(site);
        m_graph.edges.push_back(GraphEdge{id, keys.provider_id, EdgeKind::Invokes, site.matched_pattern});
        if (target) m_graph.edges.push_back(GraphEdge{id, *target, EdgeKind::Invokes, "exact_contract_match"});
        // A file's call sites come together: its path is tested once, not once per site.
        if (site.file_path != m_tested_path) {
            m_tested_path = site.file_path;
            m_tested_is_wrapper = looks_like_wrapper(site.file_path);
        }
        // A file is recorded as a wrapper only once, by the first site that reaches it. That site
        // supplies the exported symbol, and its row's name becomes wraps_package. Later sites in
        // that file, from any row, add no Wraps edge.
        if (m_tested_is_wrapper) {
            std::string wrapper_id = "wrapper:" + site.file_path;
            if (m_wrapper_ids.insert(wrapper_id).second) {
                m_graph.edges.push_back(GraphEdge{wrapper_id, keys.provider_id, EdgeKind::Wraps, row.name});
                m_graph.wrappers.push_back(
                    WrapperNode{std::move(wrapper_id), site.file_path, site.matched_pattern, row.name});
            }
        }
        // This is read before matched_pattern is moved into the node.
        const bool quarantined = site.matched_pattern.empty();
        m_graph.callsites.push_back(CallsiteNode{std::move(id), std::move(site.file_path), site.line_number,
                                                 site.column, std::move(site.line_content),
                                                 std::move(site.matched_pattern), quarantined, std::move(target)});
    }

private:
    // The graph being built, which must outlive the pass.
    DependencyGraph& m_graph;
    // Wrapper ids already recorded, across all rows.
    std::unordered_set<std::string> m_wrapper_ids;
    // The path last given to looks_like_wrapper, and its answer below. It starts empty with the
    // answer false.
    std::string m_tested_path;
    bool m_tested_is_wrapper = false;
};

// catalogue and keys are parallel by index, and members comes back in the same order. A row gets a
// migration only if at least one call-site node reaches its provider id through an Invokes edge.
// Each member gets one Repairs edge, so call-site nodes that share an id each add their own edge
// and their own entry in affected.
void add_migrations(DependencyGraph& graph, const std::vector<ProviderInfo>& catalogue,
                    const std::vector<provider_keys>& keys) {
    std::vector<std::string> provider_ids;
    provider_ids.reserve(keys.size());
    for (const auto& k : keys) provider_ids.push_back(k.provider_id);
    // Every row's members are found before any Repairs edge is added; those edges never
    // make a call site qualify.
    const auto members = callsites_by_provider(graph.callsites, graph.edges, provider_ids);
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        if (members[i].empty()) continue;
        const ProviderInfo& row = catalogue[i];
        const std::string id = "migration:" + keys[i].lower + ":upgrade";
        std::vector<std::string> affected;
        affected.reserve(members[i].size());
        for (const std::size_t node : members[i]) {
            affected.push_back(graph.callsites[node].id);
            graph.edges.push_back(GraphEdge{id, affected.back(), EdgeKind::Repairs, "ast_transform_ready"});
        }
        // The facts are looked up by display name, not by the lower-case key. Without facts, the
        // generic migration text is used and the migration is never merge-ready.
        const provider_facts* facts = find_provider_facts(row.name);
        graph.migrations.push_back(MigrationNode{id, row.name, "v0", row.latest_version,
                                                 std::string(facts != nullptr ? facts->migration : generic_migration),
                                                 std::move(affected), facts != nullptr && facts->is_auto_repairable()});
    }
}

}  // namespace

// The assertion holds only when the names array has one entry for each kind from Exposes through
// Repairs. edge_kind_name and the JSON variant table both read that array.
static_assert(std::size(edge_kind_names) == static_cast<std::size_t>(EdgeKind::Repairs) + 1);

std::string_view edge_kind_name(EdgeKind kind) { return text_of(edge_kind_names, kind); }

// The passes run in a fixed order: providers, manifest dependencies, call sites, migrations.
// Migrations must come last because membership reads the call-site nodes and the Invokes edges the
// earlier passes add.
DependencyGraph build_dependency_graph(const std::string& repo_root) {
    const std::vector<ProviderInfo> catalogue = inventory::builtin_providers();
    std::vector<provider_keys> keys;
    keys.reserve(catalogue.size());
    // keys[i] belongs to catalogue[i], and every pass below relies on that pairing.
    for (const auto& row : catalogue) {
        std::string lower = text::to_lower(row.name);
        keys.push_back(provider_keys{lower, "provider:" + lower, "version:" + lower + ":latest"});
    }

    DependencyGraph graph;
    for (std::size_t i = 0; i < catalogue.size(); ++i) add_provider(graph, catalogue[i], keys[i]);

    // The manifest and lock file are read once for all packages.
    repository_manifests manifests(repo_root);
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        add_manifest_dependencies(graph, catalogue[i], keys[i], manifests);

    // One walk serves every row's scan; each row still gets the records of a scan of its own.
    std::vector<ast::ScanConfig> configs;
    configs.reserve(catalogue.size());
    // One config per row, in catalogue order, so scans[i] holds row i's call sites.
    for (const auto& row : catalogue) {
        configs.push_back(
            ast::ScanConfig{row.sdk_names, row.api_base_urls, row.method_patterns, ast::default_extensions()});
    }
    // scans is not const because callsite_pass::add moves fields out of each site.
    std::vector<ast::ScanResult> scans = ast::scan_repository_each(repo_root, configs);
    std::size_t total = 0;
    for (const auto& scan : scans) total += scan.callsites.size();
    // Each call site adds a node and at most three edges; a migration's Repairs edges are
    // usually one per call site besides.
    graph.callsites.reserve(total);
    // With 1000 call sites and 40 edges already present, this reserves room for 4040 edges. Going
    // past that only costs a reallocation.
    graph.edges.reserve(graph.edges.size() + 4 * total);
    // A single pass object, so wrapper deduplication spans all rows.
    callsite_pass callsites(graph);
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        for (auto& site : scans[i].callsites) callsites.add(catalogue[i], keys[i], site);
    }

    // Reads the finished call-site nodes and edges, so it needs every row's call sites added
    // first.
    add_migrations(graph, catalogue, keys);
    return graph;
}

}  // namespace tolvane::fixweave
