// Resolution of one package: detection, the declared version, then the lock file's pin.
#include "engines/fixweave/manifest_lockfile.hpp"

#include <errno.h>
#include <sys/stat.h>

#include <cstring>
#include <optional>
#include <vector>

#include "common/enum_text.hpp"
#include "engines/fixweave/lock_readers.hpp"
#include "engines/fixweave/lock_text_rules.hpp"
#include "fs/whole_file.hpp"
#include "json/value.hpp"
#include "text/unicode.hpp"

namespace tolvane::fixweave {

namespace {

// A file name joined to the root as one more path component.
std::string join_path(const std::string& root, std::string_view name) {
    if (root.empty()) return std::string(name);
    std::string path = root;
    if (path.back() != '/') path.push_back('/');
    return path.append(name);
}

// Whether the file system reports an object at the path, following links (a directory
// counts). A path with a NUL in it names nothing.
bool path_exists(const std::string& path) {
    if (path.find('\0') != std::string::npos) return false;
    struct stat status;
    return ::stat(path.c_str(), &status) == 0;
}

// Why a file that exists could not be read whole.
std::string read_failure_reason(const std::string& path) {
    if (path.find('\0') != std::string::npos) return "the path contains a NUL character";
    struct stat status;
    if (::stat(path.c_str(), &status) != 0) return std::strerror(errno);
    if (S_ISDIR(status.st_mode)) return std::strerror(EISDIR);
    if (!S_ISREG(status.st_mode)) return "not a regular file";
    return "the file could not be read";
}

// Reads the file whole as UTF-8 text into `buffer`; the reason when that fails.
std::optional<std::string> read_text(const std::string& path, fs::file_buffer& buffer) {
    if (path.find('\0') != std::string::npos || !buffer.read_regular_file(path)) return read_failure_reason(path);
    if (!text::is_valid_utf8(buffer.text())) return std::string("the file is not valid UTF-8 text");
    return std::nullopt;
}

std::string shown(const std::string& path) { return text::replace_invalid_utf8(path); }

// Each row stands at its variant's place, and the detection orders number the rows once each.
constexpr bool rows_are_well_formed() {
    std::array<bool, std::size(package_manager_rows)> taken{};
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const package_manager_row& row = package_manager_rows[i];
        if (static_cast<std::size_t>(row.manager) != i) return false;
        if (row.detection_order >= taken.size() || taken[row.detection_order]) return false;
        taken[row.detection_order] = true;
    }
    return true;
}
static_assert(rows_are_well_formed());

// The package managers in the order in which their lock files are tested.
constexpr auto detection_order = [] {
    std::array<PackageManager, std::size(package_manager_rows)> order{};
    for (const package_manager_row& row : package_manager_rows) order[row.detection_order] = row.manager;
    return order;
}();

// The string under `section` → `package_name` of package.json; anything else is absent.
std::optional<std::string_view> package_json_entry(const json::value& document, std::string_view section,
                                                   std::string_view package_name) {
    const json::value* map = document.find(section);
    if (map == nullptr || !map->is_object()) return std::nullopt;
    const json::value* entry = map->find(package_name);
    if (entry == nullptr || !entry->is_string()) return std::nullopt;
    return std::string_view(entry->as_string());
}

}  // namespace

std::string_view package_manager_name(PackageManager manager) { return row_of(package_manager_rows, manager).name; }

outcome<PackageManager> detect_package_manager(const std::string& repo_root) {
    for (const PackageManager manager : detection_order) {
        if (path_exists(join_path(repo_root, row_of(package_manager_rows, manager).lockfile))) return manager;
    }
    // Without a lock file, npm's manifest alone still names npm.
    if (path_exists(join_path(repo_root, row_of(package_manager_rows, PackageManager::Npm).manifest))) {
        return PackageManager::Npm;
    }
    return fail("FAIL_CLOSED: Unable to detect package manager in directory: " + repo_root);
}

// What has been learnt of the repository so far; each member is filled on first need.
struct repository_manifests::files {
    explicit files(std::string root) : repo_root(std::move(root)) {}

    std::string repo_root;
    std::optional<outcome<PackageManager>> manager;

    // The manifest: a failure, or its text (and, by format, its document or its lines).
    bool manifest_read = false;
    std::optional<failure> manifest_failure;
    fs::file_buffer manifest_buffer;
    std::optional<outcome<json::value>> package_json;
    std::vector<std::string_view> manifest_lines;

    // The lock file: missing, a failure, or its text prepared for its reader.
    bool lock_read = false;
    bool lock_missing = false;
    std::optional<failure> lock_failure;
    fs::file_buffer lock_buffer;
    std::optional<json::value> npm_document;  // absent when the text is not JSON
    std::vector<std::string_view> lock_lines;

    const package_manager_row& row() const { return row_of(package_manager_rows, manager->value()); }
    std::string manifest_name() const { return std::string(row().manifest); }
    std::string lock_name() const { return std::string(row().lockfile); }

    void read_manifest() {
        manifest_read = true;
        const std::string path = join_path(repo_root, manifest_name());
        if (!path_exists(path)) {
            manifest_failure = fail("FAIL_CLOSED: Manifest " + shown(path) + " missing");
            return;
        }
        if (auto reason = read_text(path, manifest_buffer)) {
            manifest_failure = fail("Failed to read manifest " + shown(path) + ": " + *reason);
            return;
        }
        if (manager->value() == PackageManager::Cargo) {
            manifest_lines = text::split_lines(manifest_buffer.text());
        } else {
            package_json.emplace(json::parse_value(manifest_buffer.text()));
        }
    }

    outcome<std::string_view> declared_version(std::string_view package_name) const {
        if (manager->value() == PackageManager::Cargo) {
            if (auto found = cargo_declared_version(manifest_lines, package_name)) return *found;
            return fail("Dependency " + std::string(package_name) + " not found in Cargo.toml");
        }
        if (!package_json->ok()) return fail("Failed to parse package.json: " + package_json->message());
        const json::value& document = package_json->value();
        if (auto found = package_json_entry(document, "dependencies", package_name)) return *found;
        if (auto found = package_json_entry(document, "devDependencies", package_name)) return *found;
        return fail("FAIL_CLOSED: Dependency '" + std::string(package_name) + "' not found in package.json manifest");
    }

    void read_lock() {
        lock_read = true;
        const std::string path = join_path(repo_root, lock_name());
        if (!path_exists(path)) {
            lock_missing = true;
            return;
        }
        if (auto reason = read_text(path, lock_buffer)) {
            lock_failure = fail("Failed to read lockfile " + shown(path) + ": " + *reason);
            return;
        }
        if (manager->value() == PackageManager::Npm) {
            auto parsed = json::parse_value(lock_buffer.text());
            if (parsed.ok()) npm_document.emplace(std::move(parsed).value());
        } else {
            lock_lines = text::split_lines(lock_buffer.text());
        }
    }

    std::optional<std::string_view> locked_version(std::string_view package_name) const {
        switch (manager->value()) {
            case PackageManager::Npm:
                if (!npm_document) return std::nullopt;
                return resolve_npm_lock(*npm_document, package_name);
            case PackageManager::Pnpm: return resolve_pnpm_lock(lock_lines, package_name);
            case PackageManager::Yarn: return resolve_yarn_lock(lock_lines, package_name);
            case PackageManager::Cargo: return resolve_cargo_lock(lock_lines, package_name);
        }
        enum_out_of_range();
    }
};

repository_manifests::repository_manifests(std::string repo_root)
    : m_files(std::make_unique<files>(std::move(repo_root))) {}

repository_manifests::~repository_manifests() = default;

outcome<ManifestResolution> repository_manifests::resolve(std::string_view package_name) {
    files& f = *m_files;
    if (!f.manager) f.manager.emplace(detect_package_manager(f.repo_root));
    if (!f.manager->ok()) return fail(f.manager->message());
    if (!f.manifest_read) f.read_manifest();
    if (f.manifest_failure) return *f.manifest_failure;
    auto declared = f.declared_version(package_name);
    if (!declared.ok()) return std::move(declared).take_failure();
    if (!f.lock_read) f.read_lock();
    if (f.lock_failure) return *f.lock_failure;
    std::optional<std::string_view> locked;
    if (!f.lock_missing) locked = f.locked_version(package_name);
    const std::string_view resolved = locked ? *locked : strip_range_prefix(declared.value());
    return ManifestResolution{
        std::string(package_name), std::string(declared.value()),
        std::string(resolved),     f.lock_name(),
        f.manifest_name(),         f.manager->value(),
    };
}

outcome<ManifestResolution> resolve_manifest_dependency(const std::string& repo_root, std::string_view package_name) {
    return repository_manifests(repo_root).resolve(package_name);
}

}  // namespace tolvane::fixweave
