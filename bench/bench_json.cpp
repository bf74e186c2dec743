// Throughput and peak memory of parse_value, and of the plan reader and writer.
//
// Build with scripts/dev-build <name> -DTOLVANE_BENCH=ON, then run by hand:
//   build/<name>/bench/bench_json [FILE.json ...]
// With no argument it reads every .json file under the openapi folder of shared/corpus,
// found beside the checkout or beside any folder above it (as bench/corpus.py finds it),
// and fails when there is none. For each file it prints the parse speed and the memory
// the tree holds beyond the text (the growth of the resident set while the tree lives).
// Compare with `python3 bench/bench_json_loads.py FILE...`: the schema differ parses two
// documents per call, so parse_value must beat json.loads, and the tree may hold at most
// five times the text.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "corpus_dir.hpp"
#include "json/value.hpp"
#include "json/value_writer.hpp"
#include "model/plan.hpp"

namespace {

// Resident memory in bytes, from /proc/self/statm.
std::size_t resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

std::string load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

double seconds_of(auto&& work, int rounds) {
    double best = 1e9;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void bench_value(const std::filesystem::path& path) {
    const std::string text = load(path);
    const double mb = static_cast<double>(text.size()) / 1e6;
    const std::size_t before = resident_bytes();
    std::size_t held = 0;
    {
        auto v = tolvane::json::parse_value(text);
        held = resident_bytes() - before;
        if (!v.ok()) {
            std::printf("%s: %s\n", path.c_str(), v.message().c_str());
            return;
        }
    }
    const double parse = seconds_of([&] { auto v = tolvane::json::parse_value(text); }, 5);
    auto v = tolvane::json::parse_value(text);
    const double write = seconds_of([&] { auto out = tolvane::json::write_document(v.value()); }, 3);
    std::printf("%-60s %8.2f MB  parse %7.1f MB/s  write %7.1f MB/s  tree %.2fx text\n", path.filename().c_str(), mb,
                mb / parse, mb / write, static_cast<double>(held) / static_cast<double>(text.size()));
}

void bench_plan() {
    tolvane::model::MaintenancePlan plan;
    plan.status = tolvane::model::PlanStatus::ActionRequired;
    for (int e = 0; e < 200; ++e) {
        tolvane::model::ImpactedEndpoint endpoint;
        endpoint.path = "/v1/things/" + std::to_string(e);
        endpoint.method = "post";
        endpoint.change_summary = {"Removed field `a`", "Type changed"};
        for (int c = 0; c < 100; ++c) {
            endpoint.affected_callsites.push_back({"src/f" + std::to_string(c) + ".ts", static_cast<std::uint64_t>(c),
                                                   "  client.things.create({ id })", "things.create"});
        }
        plan.impacted_endpoints.push_back(std::move(endpoint));
    }
    const std::string text = tolvane::model::write_maintenance_plan(plan);
    const double mb = static_cast<double>(text.size()) / 1e6;
    const double read = seconds_of([&] { auto p = tolvane::model::read_maintenance_plan(text); }, 5);
    const double write = seconds_of([&] { auto t = tolvane::model::write_maintenance_plan(plan); }, 5);
    std::printf("%-60s %8.2f MB  read  %7.1f MB/s  write %7.1f MB/s\n", "synthetic plan", mb, mb / read, mb / write);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) files.emplace_back(argv[i]);
    if (files.empty()) {
        const auto corpus = tolvane::bench::corpus_dir("openapi");
        if (!corpus) {
            std::fprintf(stderr,
                         "bench_json: no shared/corpus/openapi beside the checkout %s or a folder above it; "
                         "name the files to read\n",
                         tolvane::bench::source_folder().parent_path().c_str());
            return 1;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(*corpus)) {
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        }
        if (files.empty()) {
            std::fprintf(stderr, "bench_json: no .json file under %s\n", corpus->c_str());
            return 1;
        }
        std::sort(files.begin(), files.end());
    }
    for (const auto& f : files) bench_value(f);
    bench_plan();
}
