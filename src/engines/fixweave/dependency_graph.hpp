// The typed dependency graph of a repository: providers, versions, contracts, manifest
// dependencies, wrappers, call sites, migrations, and the edges that tie them by id.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/count.hpp"

namespace tolvane::fixweave {

struct ProviderNode {
    std::string id;  // "provider:{lower-case name}"
    std::string name;
    std::vector<std::string> base_urls;
    std::vector<std::string> sdk_packages;
    std::vector<std::string> method_patterns;
    std::string latest_version;
    std::string deprecation_deadline;
    std::string migration_guide_url;
    bool operator==(const ProviderNode&) const = default;
};

struct VersionNode {
    std::string id;  // "version:{lower-case name}:latest"
    std::string provider_id;
    std::string version;
    std::string release_date;  // always empty
    std::string deprecation_deadline;
    bool is_deprecated = false;
    bool operator==(const VersionNode&) const = default;
};

struct ContractNode {
    std::string id;  // "contract:{lower-case name}:{method pattern}"
    std::string provider_id;
    std::string version_id;
    std::string method_pattern;
    std::string http_method;                   // always "POST"
    std::string path;                          // "/" and the pattern with '.' turned into '/'
    std::vector<std::string> required_params;  // always empty
    bool is_breaking_change = false;
    std::string change_description;
    bool operator==(const ContractNode&) const = default;
};

struct ManifestDepNode {
    std::string id;             // "manifest_dep:{package manager}:{package}"
    std::string manifest_path;  // a file name: "package.json" or "Cargo.toml"
    std::string package_name;
    std::string declared_version;
    std::string resolved_version;
    std::string package_manager;
    bool operator==(const ManifestDepNode&) const = default;
};

struct CallsiteNode {
    std::string id;  // "callsite:{file}:{line}:{column}": not unique when two sites share a place
    std::string file_path;
    count line_number = 0;
    count column = 0;
    std::string line_content;
    std::string matched_pattern;
    bool is_quarantined = false;  // the matched pattern is empty
    std::optional<std::string> target_contract_id;
    bool operator==(const CallsiteNode&) const = default;
};

struct WrapperNode {
    std::string id;  // "wrapper:{file}"
    std::string file_path;
    std::string exported_symbol;
    std::string wraps_package;  // the display name of the provider whose scan made it
    bool operator==(const WrapperNode&) const = default;
};

struct MigrationNode {
    std::string id;  // "migration:{lower-case name}:upgrade"
    std::string provider_name;
    std::string from_version;  // always "v0"
    std::string to_version;
    std::string description;
    std::vector<std::string> affected_callsites;  // call-site ids, repeats kept
    bool is_merge_ready = false;
    bool operator==(const MigrationNode&) const = default;
};

enum class EdgeKind : std::uint8_t { Exposes, Declares, Wraps, Invokes, Repairs };

// The names of the edge kinds, in declaration order.
inline constexpr std::string_view edge_kind_names[] = {"Exposes", "Declares", "Wraps", "Invokes", "Repairs"};

std::string_view edge_kind_name(EdgeKind kind);

// Names its ends by id only; nothing checks that they exist or are unique.
struct GraphEdge {
    std::string from_id;
    std::string to_id;
    EdgeKind kind = EdgeKind::Exposes;
    std::string metadata;
    bool operator==(const GraphEdge&) const = default;
};

struct DependencyGraph {
    std::vector<ProviderNode> providers;
    std::vector<VersionNode> versions;
    std::vector<ContractNode> contracts;
    std::vector<ManifestDepNode> manifest_deps;
    std::vector<WrapperNode> wrappers;
    std::vector<CallsiteNode> callsites;
    std::vector<MigrationNode> migrations;
    std::vector<GraphEdge> edges;
    bool operator==(const DependencyGraph&) const = default;
};

// The graph of the built-in providers for `repo_root`. Never fails: packages that do not
// resolve and files that cannot be read are simply absent.
DependencyGraph build_dependency_graph(const std::string& repo_root);

// The graph as one pretty-printed JSON document, keys in field order.
std::string write_dependency_graph(const DependencyGraph& graph);

}  // namespace tolvane::fixweave
