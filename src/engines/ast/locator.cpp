// The repository scan: the walk selects files by extension, each file is read once,
// validated, counted and searched by every configuration that selects it.
#include "engines/ast/locator.hpp"

#include <array>
#include <memory>
#include <string_view>
#include <unordered_set>

#include "engines/ast/file_rules.hpp"
#include "engines/ast/literal_set.hpp"
#include "fs/directory_walk.hpp"
#include "fs/whole_file.hpp"
#include "text/unicode.hpp"

namespace tolvane::ast {

namespace detail {

// Names are compared with one path component exactly, and refusing to enter a directory drops its
// whole subtree.
constexpr std::array<std::string_view, 13> skipped_directories{
    ".git", "node_modules", "__pycache__", ".venv",  "venv",        "target",        "build",
    "dist", ".next",        ".quarrix",    "vendor", ".mypy_cache", ".pytest_cache",
};

// The state of one scan: its configuration, prepared rules, extension set and result.
struct ScanContext {
    // The extension set holds views into config.extensions, so the configuration must outlive the
    // context. The rules are prepared once here for the whole walk.
    explicit ScanContext(const ScanConfig& c)
        : config(c), rules(c), extensions(c.extensions.begin(), c.extensions.end()) {}
    const ScanConfig& config;
    file_rules rules;
    std::unordered_set<std::string_view> extensions;
    ScanResult result;
};

// Contexts live behind unique_ptr, so the raw pointers in m_selected stay valid while m_contexts
// grows.
class scan_walk final : public fs::walk_visitor {
public:
    explicit scan_walk(std::span<const ScanConfig> configs) {
        std::vector<std::string> all_literals;
        for (const auto& config : configs) {
            m_contexts.push_back(std::make_unique<ScanContext>(config));
            const auto& texts = m_contexts.back()->rules.literal_texts();
            all_literals.insert(all_literals.end(), texts.begin(), texts.end());
        }
        // Only several configurations share a search; one uses its own rules' set.
        if (configs.size() > 1) m_any_literal = literal_set(std::move(all_literals));
        m_selected.reserve(m_contexts.size());
    }

    bool enter_directory(std::string_view name) override { return !is_skipped_directory(name); }

    // Names with no dot or only a leading dot, like ".bashrc", are skipped. m_selected is reused
    // from file to file to avoid reallocating.
    void visit_file(const std::string& path, std::string_view name) override {
        std::string_view extension;
        if (!file_extension(name, extension)) return;
        m_selected.clear();
        for (auto& context : m_contexts) {
            if (context->extensions.contains(extension)) m_selected.push_back(context.get());
        }
        if (m_selected.empty()) return;
        scan_file(path);
    }

    std::vector<ScanResult> take_results() {
        std::vector<ScanResult> results;
        results.reserve(m_contexts.size());
        for (auto& context : m_contexts) results.push_back(std::move(context->result));
        return results;
    }

private:
    void scan_file(const std::string& path) {
        // Unreadable files and files that are not valid UTF-8 are dropped before any counting.
        if (!m_buffer.read_regular_file(path)) return;
        const std::string_view text = m_buffer.text();
        if (!text::is_valid_utf8(text)) return;
        // The count comes before the search, so files_scanned includes files that produce no
        // record.
        for (ScanContext* context : m_selected) ++context->result.files_scanned;
        // Several configurations search the file once for the texts of all of them;
        // each then examines the lines any of them may care about.
        const bool shared = m_selected.size() > 1;
        if (shared) {
            m_lines.clear();
            m_any_literal.collect_lines(text, m_lines);
            // No line holds any configuration's literal, so no configuration can make a record.
            // The file stays counted for each of them.
            if (m_lines.empty()) return;
        }
        std::string file_path;
        for (ScanContext* context : m_selected) {
            m_records.clear();
            if (shared) {
                // apply_to_lines takes the line list by value, so each configuration works on its
                // own copy and m_lines stays intact for the next one.
                context->rules.apply_to_lines(text, m_lines, m_records);
            } else {
                context->rules.apply(text, m_records);
            }
            if (m_records.empty()) continue;
            // The path is converted at most once per file, and only once some configuration has a
            // record for it.
            if (file_path.empty()) file_path = text::replace_invalid_utf8(path);
            ScanResult& result = context->result;
            ++result.files_with_hits;
            for (auto& record : m_records) {
                record.file_path = file_path;
                result.callsites.push_back(std::move(record));
            }
        }
    }

    std::vector<std::unique_ptr<ScanContext>> m_contexts;
    std::vector<ScanContext*> m_selected;
    literal_set m_any_literal;
    fs::file_buffer m_buffer;
    std::vector<Callsite> m_records;
    std::vector<std::size_t> m_lines;
};

}  // namespace detail

bool is_skipped_directory(std::string_view name) {
    for (const auto skipped : detail::skipped_directories) {
        if (name == skipped) return true;
    }
    return false;
}

// "a.tar.gz" gives "gz" because the last dot is used. "x." gives an empty extension and still
// returns true.
bool file_extension(std::string_view name, std::string_view& extension) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    extension = name.substr(dot + 1);
    return true;
}

ScanResult scan_repository(const std::string& root, const ScanConfig& config) {
    // A single configuration is wrapped as a span of one, so front() is that configuration's
    // result.
    return std::move(scan_repository_each(root, std::span<const ScanConfig>(&config, 1)).front());
}

// Results come back in the order of `configs`, one per configuration, after the whole tree has
// been walked.
std::vector<ScanResult> scan_repository_each(const std::string& root, std::span<const ScanConfig> configs) {
    detail::scan_walk walk(configs);
    fs::walk_tree(root, walk);
    return walk.take_results();
}

}  // namespace tolvane::ast
