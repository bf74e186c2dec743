// Which package manager a repository uses, and the declared and locked versions of one package.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "common/outcome.hpp"

namespace tolvane::fixweave {

enum class PackageManager : std::uint8_t { Npm, Pnpm, Yarn, Cargo };

// What the resolution knows of one package manager.
struct package_manager_row {
    PackageManager manager;
    std::string_view name;        // as the graph shows it
    std::string_view lockfile;    // looked for directly in the repository root
    std::string_view manifest;    // likewise
    std::size_t detection_order;  // lock files are tested from 0 up; the first that exists wins
};

// One row per package manager, in declaration order.
inline constexpr package_manager_row package_manager_rows[] = {
    {PackageManager::Npm, "npm", "package-lock.json", "package.json", 2},
    {PackageManager::Pnpm, "pnpm", "pnpm-lock.yaml", "package.json", 0},
    {PackageManager::Yarn, "yarn", "yarn.lock", "package.json", 1},
    {PackageManager::Cargo, "cargo", "Cargo.lock", "Cargo.toml", 3},
};
static_assert(std::size(package_manager_rows) == 4, "four package managers");

// "npm", "pnpm", "yarn", "cargo".
std::string_view package_manager_name(PackageManager manager);

// The lock file of each package manager, indexed by the variant.
inline constexpr auto LOCKFILE_NAMES = [] {
    std::array<std::string_view, std::size(package_manager_rows)> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = package_manager_rows[i].lockfile;
    return names;
}();

struct ManifestResolution {
    std::string package_name;
    std::string declared_version;
    std::string resolved_version;  // pinned by the lock file, or the declared range without ^ and ~
    std::string lockfile;          // the package manager's lock-file name, whether or not it exists
    std::string manifest;          // "package.json" or "Cargo.toml"
    PackageManager package_manager = PackageManager::Npm;
    bool operator==(const ManifestResolution&) const = default;
};

// The first of pnpm-lock.yaml, yarn.lock, package-lock.json and Cargo.lock that exists
// in `repo_root`, else package.json (npm); fails when none of them exists.
outcome<PackageManager> detect_package_manager(const std::string& repo_root);

// Detects, reads the manifest and the lock file, and resolves one package.
outcome<ManifestResolution> resolve_manifest_dependency(const std::string& repo_root, std::string_view package_name);

// The manifests of one repository asked for many packages: each file is tested, read and
// parsed at most once, on first need, and the answers are those that
// resolve_manifest_dependency gives for each package on a tree that does not change
// meanwhile.
class repository_manifests {
public:
    explicit repository_manifests(std::string repo_root);
    ~repository_manifests();
    repository_manifests(const repository_manifests&) = delete;
    repository_manifests& operator=(const repository_manifests&) = delete;

    outcome<ManifestResolution> resolve(std::string_view package_name);

private:
    struct files;
    std::unique_ptr<files> m_files;
};

}  // namespace tolvane::fixweave
