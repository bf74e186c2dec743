// Fuzzes the package.json / package-lock.json resolution: the answer for every package
// is the same from a fresh resolution, from one repository asked for many packages, and
// from a plain reading of the documents written here (members searched one by one).
//
// Input: the text of package.json, then optionally 0x1E and the text of
// package-lock.json (absent without the separator). Both are written into a scratch
// directory that the resolution reads.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engines/fixweave/lock_text_rules.hpp"
#include "engines/fixweave/manifest_lockfile.hpp"
#include "fuzz_fields.hpp"
#include "json/value.hpp"
#include "text/unicode.hpp"

namespace {

namespace fw = tolvane::fixweave;
namespace json = tolvane::json;

using tolvane::fuzzing::require;

// Made once per process on the first call and kept for the process's life. The directory lives
// under /dev/shm when that is writable, else under /tmp, and its name carries the process id, so
// fuzzer processes running side by side never share files. A directory that already exists under
// that name is accepted and reused.
const std::string& scratch() {
    static const std::string dir = [] {
        std::string d = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/npm_manifest_fuzz_") +
                        std::to_string(getpid());
        require(mkdir(d.c_str(), 0700) == 0 || errno == EEXIST);
        return d;
    }();
    return dir;
}

// Removes the scratch directory when the fuzzer ends.
void remove_scratch() {
    const std::string& dir = scratch();
    // Both files are removed first, since rmdir removes only an empty directory; none of the three
    // return values is checked.
    unlink((dir + "/package.json").c_str());
    unlink((dir + "/package-lock.json").c_str());
    rmdir(dir.c_str());
}

void put(const std::string& path, std::optional<std::string_view> text) {
    // The old file is removed on every call, so a package-lock.json written for an earlier input
    // does not survive an input without the separator; nullopt leaves the file absent.
    unlink(path.c_str());
    if (!text) return;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    require(fd >= 0);
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop resumes at the offset reached; a return
    // of zero or less is rejected through require instead of looping.
    while (done < text->size()) {
        const ssize_t n = write(fd, text->data() + done, text->size() - done);
        require(n > 0);
        done += static_cast<std::size_t>(n);
    }
    close(fd);
}

const json::value* plain_find(const json::value* object, std::string_view key) {
    // Members are scanned in stored order and the first equal key wins, so of duplicate keys only
    // the first counts. A null or non-object argument gives null, which lets the nested lookups
    // below be chained without checks.
    if (object == nullptr || !object->is_object()) return nullptr;
    for (const json::member& m : object->members()) {
        if (std::string_view(m.first) == key) return &m.second;
    }
    return nullptr;
}

std::optional<std::string> plain_string(const json::value* v) {
    // Only a JSON string counts: a number, object or null in a declared or version slot reads the
    // same as an absent member.
    if (v == nullptr || !v->is_string()) return std::nullopt;
    return std::string(v->as_string());
}

// The outcome as one text: the resolved version, or the failure's message.
std::string shown(const tolvane::outcome<fw::ManifestResolution>& r) {
    // The fields are joined with '|', so the fresh and cached outcomes, success or failure alike,
    // compare as one string.
    if (!r.ok()) return "fail: " + r.message();
    const fw::ManifestResolution& m = r.value();
    return m.package_name + "|" + m.declared_version + "|" + m.resolved_version + "|" + m.lockfile + "|" + m.manifest +
           "|" + std::string(fw::package_manager_name(m.package_manager));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Only the first 0x1E splits. With none, substr(0, npos) keeps the whole input as the manifest
    // and lock stays empty, so no lockfile is written. {} followed by 0x1E gives manifest {} and
    // an empty but present lock text, written as an empty file.
    const std::size_t split = text.find('\x1e');
    const std::string_view manifest = text.substr(0, split);
    std::optional<std::string_view> lock;
    if (split != std::string_view::npos) lock = text.substr(split + 1);
    const std::string& dir = scratch();
    // Registered after the directory's name is made, so that it runs before the name
    // is destroyed.
    static const bool registered = std::atexit(remove_scratch) == 0;
    (void)registered;
    put(dir + "/package.json", manifest);
    put(dir + "/package-lock.json", lock);

    // A manifest that is not valid UTF-8 is never parsed, and the lock is parsed only when it is
    // present and valid UTF-8; either document stays empty when parsing fails.
    const bool manifest_utf8 = tolvane::text::is_valid_utf8(manifest);
    std::optional<json::value> document;
    std::optional<json::value> lock_document;
    if (manifest_utf8) {
        auto parsed = json::parse_value(manifest);
        if (parsed.ok()) document.emplace(std::move(parsed).value());
    }
    const bool lock_utf8 = lock && tolvane::text::is_valid_utf8(*lock);
    if (lock_utf8) {
        auto parsed = json::parse_value(*lock);
        if (parsed.ok()) lock_document.emplace(std::move(parsed).value());
    }

    // Fixed names, including an empty and a one-letter one, plus at most the first four members of
    // each dependency section. A repeated name is asked again, not removed.
    std::vector<std::string> names = {"openai", "@octokit/rest", "stripe", "", "a"};
    if (document) {
        for (const char* section : {"dependencies", "devDependencies"}) {
            const json::value* map = plain_find(&*document, section);
            if (map == nullptr) continue;
            for (std::size_t i = 0; i < map->members().size() && i < 4; ++i)
                names.emplace_back(map->members()[i].first);
        }
    }

    // One repository serves every name in turn, so any state it carries between names is compared
    // against a fresh resolution each time.
    fw::repository_manifests repository(dir);
    for (const std::string& name : names) {
        const auto fresh = fw::resolve_manifest_dependency(dir, name);
        const auto cached = repository.resolve(name);
        require(shown(fresh) == shown(cached));
        if (!manifest_utf8) {
            require(!fresh.ok() && fresh.message().starts_with("Failed to read manifest "));
            continue;
        }
        if (!document) {
            require(!fresh.ok() && fresh.message().starts_with("Failed to parse package.json: "));
            continue;
        }
        // dependencies is searched before devDependencies, so a name present in both takes the
        // dependencies value.
        std::optional<std::string> declared = plain_string(plain_find(plain_find(&*document, "dependencies"), name));
        if (!declared) declared = plain_string(plain_find(plain_find(&*document, "devDependencies"), name));
        if (!declared) {
            require(!fresh.ok() &&
                    fresh.message() == "FAIL_CLOSED: Dependency '" + name + "' not found in package.json manifest");
            continue;
        }
        // The lock's UTF-8 is checked only for a declared name. A lock that is UTF-8 but not JSON
        // is no failure: pinned stays empty and the declared text decides.
        if (lock && !lock_utf8) {
            require(!fresh.ok() && fresh.message().starts_with("Failed to read lockfile "));
            continue;
        }
        std::optional<std::string> pinned;
        if (lock_document) {
            // packages["node_modules/<name>"].version is preferred over
            // dependencies[<name>].version; a lock with neither leaves pinned empty.
            pinned = plain_string(
                plain_find(plain_find(plain_find(&*lock_document, "packages"), "node_modules/" + name), "version"));
            if (!pinned)
                pinned =
                    plain_string(plain_find(plain_find(plain_find(&*lock_document, "dependencies"), name), "version"));
        }
        require(fresh.ok());
        const fw::ManifestResolution& got = fresh.value();
        require(got.package_name == name && got.declared_version == *declared);
        // With a pin, the lock's version is taken as written; without one, the declared text after
        // strip_range_prefix. A lock whose packages holds node_modules/a with version 2.0.0
        // resolves a to 2.0.0, whatever a declares.
        require(got.resolved_version == (pinned ? *pinned : std::string(fw::strip_range_prefix(*declared))));
        require(got.lockfile == "package-lock.json" && got.manifest == "package.json" &&
                got.package_manager == fw::PackageManager::Npm);
    }
    return 0;
}
