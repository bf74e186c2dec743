// Finding the shared corpus of real documents for the native benchmarks, as bench/corpus.py does.
#pragma once

#include <filesystem>
#include <optional>
#include <system_error>

namespace tolvane::bench {

// The folder of this source file as the build gave it, so that a benchmark finds the corpus
// from its checkout wherever it runs and whichever folder it is built in.
inline std::filesystem::path source_folder() {
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::weakly_canonical(std::filesystem::absolute(__FILE__), ec);
    return (ec ? std::filesystem::absolute(__FILE__) : file).parent_path();
}

// shared/corpus/<part> in the nearest folder above the source tree that has it: beside the
// checkout or beside any folder above it, as for the Python benchmarks and the tests.
inline std::optional<std::filesystem::path> corpus_dir(const std::filesystem::path& part = {}) {
    for (std::filesystem::path folder = source_folder();; folder = folder.parent_path()) {
        std::filesystem::path candidate = folder / "shared" / "corpus";
        if (!part.empty()) candidate /= part;
        std::error_code ec;
        if (std::filesystem::is_directory(candidate, ec)) return candidate;
        if (folder == folder.parent_path()) return std::nullopt;
    }
}

}  // namespace tolvane::bench
