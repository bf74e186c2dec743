// Resolving one package in a repository: detection, manifests, lock files, and hostile files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "common/internal_failure.hpp"
#include "engines/fixweave/manifest_lockfile.hpp"
#include "temp_tree.hpp"

namespace tolvane::fixweave {
namespace {

using testing_support::temp_tree;

// The rows fix the checking order: yarn.lock comes before package-lock.json, pnpm-lock.yaml before
// Cargo.lock, package-lock.json before Cargo.lock, and Cargo.lock before a bare package.json,
// which means npm only when no lock file exists.
TEST(package_manager_detection, first_existing_lock_file_in_fixed_order) {
    struct detection_case {
        std::vector<std::string> files;
        std::optional<PackageManager> expected;
    };
    // Cargo.toml alone is not enough: without Cargo.lock the directory gives the FAIL_CLOSED
    // detection error.
    const std::vector<detection_case> cases{
        {{"package-lock.json", "yarn.lock"}, PackageManager::Yarn},
        {{"pnpm-lock.yaml", "Cargo.lock"}, PackageManager::Pnpm},
        {{"Cargo.lock", "package.json"}, PackageManager::Cargo},
        {{"package-lock.json", "Cargo.lock"}, PackageManager::Npm},
        {{"package.json"}, PackageManager::Npm},
        {{"Cargo.toml"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        // A fresh temporary tree for each row keeps files from earlier rows out of the detection.
        temp_tree tree;
        std::string names = "files:";  // traces a failing case
        for (const auto& file : c.files) {
            // Empty files are enough, because detection looks at which names exist, not at their
            // contents.
            tree.write(file, "");
            names += " " + file;
        }
        const auto detected = detect_package_manager(tree.root());
        if (c.expected) {
            ASSERT_TRUE(detected.ok()) << names;
            EXPECT_EQ(detected.value(), *c.expected) << names;
        } else {
            ASSERT_FALSE(detected.ok()) << names;
            EXPECT_EQ(detected.message(), "FAIL_CLOSED: Unable to detect package manager in directory: " + tree.root());
        }
    }
    EXPECT_EQ(package_manager_name(PackageManager::Cargo), "cargo");
    // LOCKFILE_NAMES is indexed by the enum's numeric value, so its order must follow the
    // PackageManager declaration.
    EXPECT_EQ(LOCKFILE_NAMES[static_cast<std::size_t>(PackageManager::Pnpm)], "pnpm-lock.yaml");
    // 4 lies outside the enum's named cases, and naming it throws internal_failure_error instead
    // of returning text.
    EXPECT_THROW(package_manager_name(static_cast<PackageManager>(4)), internal_failure_error);
}

// A link to a missing target is skipped, so npm comes from package.json; a directory named
// yarn.lock does count and moves the answer to Yarn.
TEST(package_manager_detection, directories_count_dangling_links_do_not) {
    temp_tree tree;
    tree.write("package.json", "{}");
    ASSERT_EQ(::symlink("missing-target", tree.path("pnpm-lock.yaml").c_str()), 0);
    EXPECT_EQ(detect_package_manager(tree.root()).value(), PackageManager::Npm);
    tree.make_directory("yarn.lock");
    EXPECT_EQ(detect_package_manager(tree.root()).value(), PackageManager::Yarn);
}

struct declared_case {
    const char* what;
    const char* package_json;
    std::string expected_declared;  // every case resolves
};

// dependencies is searched before devDependencies, and a value that is not a string is skipped so
// the search moves on to the next section.
TEST(declared_version, package_json_sections_and_range_prefixes) {
    // The last row depends on the JSON reader keeping the later of two equal keys.
    const std::vector<declared_case> cases{
        {"caret", R"({"dependencies":{"openai":"^4.20.0"}})", "^4.20.0"},
        {"dependencies first", R"({"devDependencies":{"openai":"2"},"dependencies":{"openai":"1"}})", "1"},
        {"number sends on", R"({"dependencies":{"openai":4},"devDependencies":{"openai":"~1.2.3"}})", "~1.2.3"},
        {"dev only", R"({"devDependencies":{"openai":"workspace:^1.0"}})", "workspace:^1.0"},
        {"a repeated key keeps its last value", R"({"dependencies":{"openai":"1","openai":"2"}})", "2"},
    };
    for (const auto& c : cases) {
        temp_tree tree;
        tree.write("package.json", c.package_json);
        const auto resolved = resolve_manifest_dependency(tree.root(), "openai");
        ASSERT_TRUE(resolved.ok()) << c.what << ": " << resolved.message();
        EXPECT_EQ(resolved.value().declared_version, c.expected_declared) << c.what;
    }
    // Without a lock file the resolved version is the declared one without ^ and ~.
    const std::vector<std::pair<std::string, std::string>> fallbacks{
        {"^4.20.0", "4.20.0"}, {"~1.2.3", "1.2.3"}, {"^~1.2", "1.2"},
        {"~^1.2", "^1.2"},     {">=1.0", ">=1.0"},  {"workspace:^1.0", "workspace:^1.0"},
    };
    // With only package.json present, detection gives npm, so the result names package-lock.json
    // although no such file exists; resolved_version is the declared text after
    // strip_range_prefix, so "~^1.2" gives "^1.2".
    for (const auto& [declared, resolved] : fallbacks) {
        temp_tree tree;
        tree.write("package.json", R"({"dependencies":{"openai":")" + declared + "\"}}");
        const auto r = resolve_manifest_dependency(tree.root(), "openai");
        ASSERT_TRUE(r.ok()) << declared;
        EXPECT_EQ(r.value(), (ManifestResolution{"openai", declared, resolved, "package-lock.json", "package.json",
                                                 PackageManager::Npm}));
    }
}

TEST(declared_version, failure_messages) {
    temp_tree tree;
    // A top-level "name" of openai does not count, because only the dependency sections are
    // searched.
    tree.write("package.json", R"({"dependencies":{"stripe":"1"},"name":"openai"})");
    EXPECT_EQ(resolve_manifest_dependency(tree.root(), "openai").message(),
              "FAIL_CLOSED: Dependency 'openai' not found in package.json manifest");
    // Rewriting replaces the manifest in the same tree; the parser's own text follows the fixed
    // prefix, so only the prefix is checked.
    tree.write("package.json", "{");
    EXPECT_TRUE(
        resolve_manifest_dependency(tree.root(), "openai").message().starts_with("Failed to parse package.json: "));

    temp_tree cargo;
    // Cargo.lock alone makes this a cargo tree, so the absent Cargo.toml is reported with its full
    // path.
    cargo.write("Cargo.lock", "");
    EXPECT_EQ(resolve_manifest_dependency(cargo.root(), "openai").message(),
              "FAIL_CLOSED: Manifest " + cargo.path("Cargo.toml") + " missing");
    // "openai=\"1\"" lacks the blanks around "=" that the manifest reader needs, so the dependency
    // is reported missing.
    cargo.write("Cargo.toml", "[dependencies]\nopenai=\"1\"\n");
    EXPECT_EQ(resolve_manifest_dependency(cargo.root(), "openai").message(),
              "Dependency openai not found in Cargo.toml");

    temp_tree directory_manifest;
    // A directory at the manifest path ends in the read-failure message, which carries the path.
    directory_manifest.make_directory("package.json");
    EXPECT_TRUE(resolve_manifest_dependency(directory_manifest.root(), "openai")
                    .message()
                    .starts_with("Failed to read manifest " + directory_manifest.path("package.json") + ": "));
}

// Each row uses a fresh tree with the same manifest; when the lock text cannot be parsed or lacks
// the package, resolved_version falls back to "^4.20.0" without its caret, yet lockfile still
// names the file found.
TEST(locked_version, each_manager_reads_its_own_lock_file) {
    struct lock_case {
        const char* lock_name;
        const char* lock_text;
        const char* expected;
    };
    const std::vector<lock_case> cases{
        {"package-lock.json", R"({"packages":{"node_modules/openai":{"version":"4.21.0"}}})", "4.21.0"},
        {"package-lock.json", "not json", "4.20.0"},
        {"package-lock.json", R"({"packages":{}})", "4.20.0"},
        {"pnpm-lock.yaml", "  /openai@4.22.0:\n", "4.22.0"},
        {"yarn.lock", "openai@^4:\n  version \"4.23.0\"\n", "4.23.0"},
        {"yarn.lock", "stripe@^1:\n  version \"1.0.0\"\n", "4.20.0"},
    };
    for (const auto& c : cases) {
        temp_tree tree;
        tree.write("package.json", R"({"dependencies":{"openai":"^4.20.0"}})");
        tree.write(c.lock_name, c.lock_text);
        const auto r = resolve_manifest_dependency(tree.root(), "openai");
        ASSERT_TRUE(r.ok()) << c.lock_name << ": " << r.message();
        EXPECT_EQ(r.value().resolved_version, c.expected) << c.lock_name << " " << c.lock_text;
        EXPECT_EQ(r.value().lockfile, c.lock_name);
    }
    temp_tree cargo;
    // CRLF endings in both files, with a hyphenated exact name, still give declared 0.14.2 and
    // locked 0.14.3.
    cargo.write("Cargo.toml", "[dependencies]\r\nasync-openai = \"0.14.2\"\r\n");
    cargo.write("Cargo.lock", "[[package]]\r\nname = \"async-openai\"\r\nversion = \"0.14.3\"\r\n");
    EXPECT_EQ(
        resolve_manifest_dependency(cargo.root(), "async-openai").value(),
        (ManifestResolution{"async-openai", "0.14.2", "0.14.3", "Cargo.lock", "Cargo.toml", PackageManager::Cargo}));
}

// Lock files and manifests come from outside: none of these may crash, hang or read
// past the text, and each gives the resolution's ordinary result.
TEST(hostile_files, unreadable_lock_files_fail_the_resolution) {
    // Writes the manifest and returns the yarn.lock path without creating the file, so each block
    // can place something unreadable there.
    const auto with_lock = [](temp_tree& tree) {
        tree.write("package.json", R"({"dependencies":{"openai":"^4.20.0"}})");
        return tree.path("yarn.lock");
    };
    // Only the message prefix is fixed; the text after it comes from the failed read.
    const auto expect_lock_failure = [](const temp_tree& tree, const std::string& lock) {
        const auto r = resolve_manifest_dependency(tree.root(), "openai");
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.message().starts_with("Failed to read lockfile " + lock + ": ")) << r.message();
    };
    {
        temp_tree tree;
        const std::string lock = with_lock(tree);
        // As shown above, the directory counts for detection, so yarn is chosen and reading the
        // directory fails.
        tree.make_directory("yarn.lock");
        expect_lock_failure(tree, lock);
    }
    {
        temp_tree tree;
        const std::string lock = with_lock(tree);
        ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0);
        expect_lock_failure(tree, lock);  // returns at once: no writer is ever waited for
    }
    {
        temp_tree tree;
        const std::string lock = with_lock(tree);
        // The byte 0xFF never occurs in UTF-8, so the file is rejected as text and the resolution
        // fails instead of falling back.
        tree.write("yarn.lock", std::string("openai@^4:\n  version \"4.1.0\xff\"\n"));
        expect_lock_failure(tree, lock);
    }
    {
        temp_tree tree;
        const std::string lock = with_lock(tree);
        // Because 131 is odd, (i * 131 + 7) % 256 runs through all 256 byte values in each block
        // of 256, so the 4096 bytes hold every value, NUL included, sixteen times.
        std::string binary(4096, '\0');
        for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 131 + 7) % 256);
        tree.write("yarn.lock", binary);
        expect_lock_failure(tree, lock);
    }
    {
        // A dangling link is no lock file at all: detection passes over it.
        temp_tree tree;
        // The returned path is not needed, since the link below is made at the same name.
        with_lock(tree);
        ASSERT_EQ(::symlink("nowhere", tree.path("yarn.lock").c_str()), 0);
        // Detection passes over the dangling link and picks npm, and with no lock file the
        // declared "^4.20.0" is stripped to 4.20.0.
        EXPECT_EQ(resolve_manifest_dependency(tree.root(), "openai").value().resolved_version, "4.20.0");
    }
}

TEST(hostile_files, odd_but_readable_text_follows_the_rules) {
    {
        // A byte-order mark is not JSON white space.
        temp_tree tree;
        tree.write("package.json", "\xEF\xBB\xBF{\"dependencies\":{\"openai\":\"1\"}}");
        EXPECT_TRUE(
            resolve_manifest_dependency(tree.root(), "openai").message().starts_with("Failed to parse package.json"));
    }
    {
        // Nesting far beyond the reader's limit is a parse failure, not a stack overflow.
        temp_tree tree;
        // A million opening brackets followed by a million closing ones.
        const std::size_t depth = 1'000'000;
        tree.write("package.json", std::string(depth, '[') + std::string(depth, ']'));
        EXPECT_TRUE(
            resolve_manifest_dependency(tree.root(), "openai").message().starts_with("Failed to parse package.json"));
        tree.write("package.json", R"({"dependencies":{"openai":"^1.0"}})");
        // An unparseable package-lock.json does not fail the resolution; the version falls back to
        // "^1.0" without its caret.
        tree.write("package-lock.json", std::string(depth, '{'));
        EXPECT_EQ(resolve_manifest_dependency(tree.root(), "openai").value().resolved_version, "1.0");
    }
    {
        // A BOM before a Cargo.toml key keeps that first line from matching.
        temp_tree tree;
        // An empty Cargo.lock is enough to make detection choose cargo.
        tree.write("Cargo.lock", "");
        // The first line starts with the three BOM bytes instead of "openai", so the second line's
        // "2" is the first match.
        tree.write("Cargo.toml", "\xEF\xBB\xBFopenai = \"1\"\nopenai = \"2\"\n");
        EXPECT_EQ(resolve_manifest_dependency(tree.root(), "openai").value().declared_version, "2");
    }
    {
        // A line of 10 MB before the entry, and a lock file of about 100 MB after it.
        temp_tree tree;
        tree.write("package.json", R"({"dependencies":{"openai":"^4.0.0","stripe":"^1.0.0"}})");
        // 10 << 20 puts 10,485,760 digits into one version line of an earlier entry.
        std::string lock = "zod@^3:\n  version \"" + std::string(10 << 20, '3') + "\"\n\n";
        lock += "openai@^4:\n  version \"4.9.0\"\n\n";
        const std::string filler = "left-pad@^1:\n  version \"1.0.0\"\n  resolved \"https://example/x.tgz\"\n\n";
        // Reserving once lets the loop below grow the text to 100 << 20 = 104,857,600 bytes
        // without repeated regrowth.
        lock.reserve(lock.size() + (100 << 20) + 100);
        while (lock.size() < (100u << 20)) lock += filler;
        lock += "stripe@^1:\n  version \"1.5.0\"\n";
        tree.write("yarn.lock", lock);
        // One repository_manifests object answers both look-ups: openai sits just after the long
        // line, and stripe comes at the very end after the filler.
        repository_manifests manifests(tree.root());
        EXPECT_EQ(manifests.resolve("openai").value().resolved_version, "4.9.0");
        EXPECT_EQ(manifests.resolve("stripe").value().resolved_version, "1.5.0");
    }
}

// For each name, the shared object must give the same value, or the same failure message, as a
// standalone resolution; this includes an undeclared name and a repeated one.
TEST(repository_manifests, gives_each_package_the_answer_of_its_own_resolution) {
    temp_tree tree;
    tree.write("package.json", R"({"dependencies":{"openai":"^4.0.0"},"devDependencies":{"stripe":"~1.2"}})");
    tree.write("pnpm-lock.yaml", "importers:\n  .:\n    dependencies:\n      openai:\n        version: 4.5.0\n");
    repository_manifests manifests(tree.root());
    for (const char* name : {"openai", "stripe", "twilio", "openai"}) {
        const auto shared = manifests.resolve(name);
        const auto alone = resolve_manifest_dependency(tree.root(), name);
        ASSERT_EQ(shared.ok(), alone.ok()) << name;
        if (shared.ok()) {
            EXPECT_EQ(shared.value(), alone.value()) << name;
        } else {
            EXPECT_EQ(shared.message(), alone.message()) << name;
        }
    }
    // stripe is declared but absent from the pnpm lock, so its resolved version is "~1.2" without
    // the tilde.
    EXPECT_EQ(manifests.resolve("stripe").value().resolved_version, "1.2");
}

}  // namespace
}  // namespace tolvane::fixweave
