// Fuzzes the sandbox profile builder over a made-up host: whatever the worktree path,
// its canonical form and HOME hold, the profile reads back as whole forms, every path
// rule names exactly the path it was built for, and nothing else enters the profile.
//
// Input: one flag byte (bit 0 blocks the network, bit 1 lets the worktree resolve, bit 2
// sets HOME), eight bytes choosing which queried paths exist, then the worktree path,
// its canonical form and HOME separated by 0xFF bytes (never part of UTF-8 text).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_fields.hpp"
#include "sandbox/profile_builder.hpp"
#include "sandbox/sandbox_host.hpp"
#include "text/unicode.hpp"

namespace {

using tolvane::fuzzing::require;

struct query {
    std::string path;
    bool after_home;  // asked after HOME was read: one of the deny-list paths
};

class fuzz_host final : public tolvane::sandbox::sandbox_host {
public:
    std::uint64_t m_existing_bits = 0;
    std::string m_worktree;
    std::optional<std::string> m_canonical;
    std::optional<std::string> m_home;
    mutable std::vector<query> m_existing_queries;  // in order, those that exist
    mutable bool m_home_read = false;
    mutable std::size_t m_queries = 0;

    bool exists(const std::string& path) const override {
        const bool found = ((m_existing_bits >> (m_queries++ % 64)) & 1) != 0;
        if (found) m_existing_queries.push_back(query{path, m_home_read});
        return found;
    }
    std::optional<std::string> canonicalize(const std::string& path) const override {
        if (path != m_worktree) return std::nullopt;
        return m_canonical;
    }
    std::optional<std::string> environment_variable(const char* name) const override {
        m_home_read = true;
        return std::string_view(name) == "HOME" ? m_home : std::nullopt;
    }
    tolvane::outcome<tolvane::sandbox::confined> confine(const std::string&) override {
        return tolvane::fail("not here");
    }
};

// One top-level form: its leading atoms, and for a path rule the literal of its
// (subpath "...") list, unescaped.
struct form {
    std::vector<std::string> atoms;
    std::optional<std::string> subpath;
};

class profile_reader {
public:
    explicit profile_reader(std::string_view text) : m_text(text) {}

    std::vector<form> read_all() {
        std::vector<form> forms;
        for (;;) {
            skip_blanks();
            if (m_at == m_text.size()) return forms;
            forms.push_back(read_form());
        }
    }

private:
    void skip_blanks() {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\n')) ++m_at;
    }

    std::string read_string() {
        require(m_text[m_at] == '"');
        ++m_at;
        std::string out;
        for (;;) {
            require(m_at < m_text.size());
            const char c = m_text[m_at++];
            if (c == '"') return out;
            if (c == '\\') {
                require(m_at < m_text.size());
                const char escaped = m_text[m_at++];
                // The builder escapes only these two.
                require(escaped == '\\' || escaped == '"');
                out += escaped;
            } else {
                out += c;
            }
        }
    }

    std::string read_atom() {
        const std::size_t start = m_at;
        while (m_at < m_text.size() && m_text[m_at] != ' ' && m_text[m_at] != '\n' && m_text[m_at] != '(' &&
               m_text[m_at] != ')' && m_text[m_at] != '"') {
            ++m_at;
        }
        require(m_at > start);
        return std::string(m_text.substr(start, m_at - start));
    }

    // A list whose elements are atoms, strings and lists; the (subpath "...") list of
    // a path rule is noted.
    form read_form() {
        require(m_text[m_at] == '(');
        ++m_at;
        form result;
        for (;;) {
            skip_blanks();
            require(m_at < m_text.size());
            const char c = m_text[m_at];
            if (c == ')') {
                ++m_at;
                return result;
            }
            if (c == '"') {
                read_string();
            } else if (c == '(') {
                const std::size_t open = m_at;
                ++m_at;
                skip_blanks();
                const bool is_subpath = m_text.substr(m_at).starts_with("subpath ");
                m_at = open;
                if (is_subpath) {
                    ++m_at;
                    read_atom();
                    skip_blanks();
                    require(!result.subpath);
                    result.subpath = read_string();
                    skip_blanks();
                    require(m_at < m_text.size() && m_text[m_at] == ')');
                    ++m_at;
                } else {
                    read_form();
                }
            } else {
                result.atoms.push_back(read_atom());
            }
        }
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

bool is_rule(const form& f, std::string_view verb, std::string_view operation) {
    return f.atoms.size() == 2 && f.atoms[0] == verb && f.atoms[1] == operation && f.subpath.has_value();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) return 0;
    const std::uint8_t flags = data[0];
    fuzz_host host;
    for (int i = 0; i < 8; ++i) host.m_existing_bits |= static_cast<std::uint64_t>(data[1 + i]) << (8 * i);
    const auto fields = tolvane::fuzzing::split_fields(tolvane::fuzzing::as_text(data + 9, size - 9), '\xff', 3);
    const bool block_network = (flags & 1) != 0;
    // A worktree path comes from a Python str: valid UTF-8, NUL bytes allowed.
    if (!tolvane::text::is_valid_utf8(fields[0])) return 0;
    host.m_worktree.assign(fields[0]);
    if ((flags & 2) != 0) host.m_canonical.emplace(fields[1]);
    if ((flags & 4) != 0) host.m_home.emplace(fields[2]);

    const std::string profile = tolvane::sandbox::build_profile(host, host.m_worktree, block_network);
    require(!profile.empty() && profile.back() == '\n');
    const std::vector<form> forms = profile_reader(profile).read_all();

    std::vector<const form*> path_rules;
    std::size_t other_forms = 0;
    for (const auto& f : forms) {
        if (f.subpath) {
            path_rules.push_back(&f);
        } else {
            ++other_forms;
        }
    }
    // The header and the network block, never anything carried in by a path.
    require(other_forms == 11 + (block_network ? 6 : 2));
    require(forms.front().atoms.size() == 2 && forms.front().atoms[0] == "version");

    std::size_t at = 0;
    auto take_pair = [&](const std::string& path, std::string_view verb) {
        require(at + 1 < path_rules.size());
        require(is_rule(*path_rules[at], verb, "file-read*") && *path_rules[at]->subpath == path);
        require(is_rule(*path_rules[at + 1], verb, "file-write*") && *path_rules[at + 1]->subpath == path);
        at += 2;
    };
    take_pair(host.m_worktree, "allow");
    if (host.m_canonical) {
        const std::string canonical = tolvane::text::replace_invalid_utf8(*host.m_canonical);
        if (canonical != host.m_worktree) take_pair(canonical, "allow");
    }
    for (const auto& existing : host.m_existing_queries) {
        if (existing.after_home) {
            require(host.m_home && tolvane::text::is_valid_utf8(*host.m_home));
            require(existing.path.starts_with(*host.m_home + "/"));
            take_pair(existing.path, "deny");
        } else if (at + 1 < path_rules.size() && is_rule(*path_rules[at + 1], "allow", "file-write*") &&
                   *path_rules[at + 1]->subpath == existing.path) {
            take_pair(existing.path, "allow");
        } else {
            require(at < path_rules.size());
            require(is_rule(*path_rules[at], "allow", "file-read*") && *path_rules[at]->subpath == existing.path);
            ++at;
        }
    }
    require(at == path_rules.size());
    return 0;
}
