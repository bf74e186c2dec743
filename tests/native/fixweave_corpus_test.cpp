// Real manifests and lock files from the shared corpus, for packages outside the catalogue:
// what the line rules give where they meet forms they were not written for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engines/fixweave/manifest_lockfile.hpp"

namespace tolvane::fixweave {
namespace {

// shared/corpus/lockfiles beside the checkout of this file or beside any folder above it
// (a worktree and CI's clone find it as a checkout does), with a trailing '/'; empty when
// there is none.
std::string find_corpus() {
    std::filesystem::path folder = std::filesystem::path(__FILE__).parent_path();
    for (;;) {
        std::error_code error;
        const std::filesystem::path candidate = folder / "shared" / "corpus" / "lockfiles";
        if (std::filesystem::is_directory(candidate, error)) return candidate.string() + "/";
        if (folder == folder.parent_path()) return "";
        folder = folder.parent_path();
    }
}

const std::string corpus = find_corpus();

// Without the corpus each test skips (a user's clone), except when TOLVANE_REQUIRE_CORPUS=1
// (CI, where it is always there): then it fails before its body runs.
class real_lock_files : public ::testing::Test {
protected:
    void SetUp() override {
        if (!corpus.empty()) return;
        const char* required = std::getenv("TOLVANE_REQUIRE_CORPUS");
        if (required != nullptr && std::string_view(required) == "1") {
            FAIL() << "shared/corpus/lockfiles not found beside the checkout (TOLVANE_REQUIRE_CORPUS=1)";
        }
        GTEST_SKIP() << "shared/corpus/lockfiles not found beside the checkout";
    }
};

TEST_F(real_lock_files, cargo_crate_declared_inline_resolves_to_its_pin) {
    // Cargo.toml: async-openai = "0.14.2"; Cargo.lock pins 0.14.3.
    EXPECT_EQ(
        resolve_manifest_dependency(corpus + "gptcommit-cargo", "async-openai").value(),
        (ManifestResolution{"async-openai", "0.14.2", "0.14.3", "Cargo.lock", "Cargo.toml", PackageManager::Cargo}));
}

TEST_F(real_lock_files, forms_the_line_rules_miss) {
    // A [dependencies.reqwest] table declares version = "0.11.20" (Cargo.lock pins
    // 0.11.27): only "reqwest = ..." lines count, so the crate gets no resolution.
    EXPECT_EQ(resolve_manifest_dependency(corpus + "gptcommit-cargo", "reqwest").message(),
              "Dependency reqwest not found in Cargo.toml");
    // pnpm 5.4 keys packages as /swr/2.0.4_react@18.2.0, which "/swr@" never matches; the
    // importer line "swr: 2.0.4_react@18.2.0" is taken whole, peer suffix included,
    // where the pinned version is 2.0.4.
    EXPECT_EQ(
        resolve_manifest_dependency(corpus + "nextjs-subscription-payments-pnpm-v5.4", "swr").value().resolved_version,
        "2.0.4_react@18.2.0");
}

}  // namespace
}  // namespace tolvane::fixweave
