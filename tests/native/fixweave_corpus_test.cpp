// Real manifests and lock files from the shared corpus, for packages outside the catalogue:
// what the line rules give where they meet forms they were not written for.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engines/fixweave/manifest_lockfile.hpp"

namespace tolvane::fixweave {
namespace {

const std::string corpus = "/work/shared/corpus/lockfiles/";

bool corpus_present() {
    struct stat status;
    return ::stat(corpus.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

TEST(RealLockFiles, CargoCrateDeclaredInlineResolvesToItsPin) {
    if (!corpus_present()) GTEST_SKIP() << "corpus not present";
    // Cargo.toml: async-openai = "0.14.2"; Cargo.lock pins 0.14.3.
    EXPECT_EQ(
        resolve_manifest_dependency(corpus + "gptcommit-cargo", "async-openai").value(),
        (ManifestResolution{"async-openai", "0.14.2", "0.14.3", "Cargo.lock", "Cargo.toml", PackageManager::Cargo}));
}

TEST(RealLockFiles, FormsTheLineRulesMiss) {
    if (!corpus_present()) GTEST_SKIP() << "corpus not present";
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
