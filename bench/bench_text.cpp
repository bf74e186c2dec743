// Throughput of UTF-8 validation, line splitting with trimming, and case mapping.
//
// Build with scripts/dev-build <name> -DTOLVANE_BENCH=ON, then run by hand:
//   build/<name>/bench/bench_text [FOLDER]
// The text is every file of FOLDER, by default shared/corpus found beside the checkout or
// beside any folder above it (as bench/corpus.py finds it), repeated to about 256 MB; it
// fails when there is no such folder or it holds nothing. Validation should run at well
// over 1 GB/s on such mostly ASCII text, since the locator validates every file it scans.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "corpus_dir.hpp"
#include "text/unicode.hpp"

namespace {

std::string load(const std::filesystem::path& folder) {
    std::string text;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (text.empty()) return text;
    const std::string unit = text;
    while (text.size() < (256u << 20)) text += unit;
    return text;
}

template <class F>
void time_it(const char* what, std::size_t bytes, F f) {
    const auto start = std::chrono::steady_clock::now();
    const std::size_t result = f();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-28s %8.2f GB/s  (%zu)\n", what, static_cast<double>(bytes) / seconds / 1e9, result);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path folder;
    if (argc > 1) {
        folder = argv[1];
    } else if (const auto corpus = tolvane::bench::corpus_dir()) {
        folder = *corpus;
    } else {
        std::fprintf(stderr,
                     "bench_text: no shared/corpus beside the checkout %s or a folder above it; "
                     "name a folder to read\n",
                     tolvane::bench::source_folder().parent_path().c_str());
        return 1;
    }
    const std::string text = load(folder);
    if (text.empty()) {
        std::fprintf(stderr, "bench_text: no file to read under %s\n", folder.c_str());
        return 1;
    }
    std::printf("%zu MB of text\n", text.size() >> 20);
    using namespace tolvane::text;
    time_it("is_valid_utf8", text.size(), [&] { return static_cast<std::size_t>(is_valid_utf8(text)); });
    time_it("split_lines + trim", text.size(), [&] {
        std::size_t kept = 0;
        for (std::string_view line : split_lines(text)) kept += trim(line).size();
        return kept;
    });
    const std::string_view slice(text.data(), 32u << 20);
    time_it("to_lower (32 MB)", slice.size(), [&] { return to_lower(slice).size(); });
    time_it("to_upper (32 MB)", slice.size(), [&] { return to_upper(slice).size(); });
    return 0;
}
