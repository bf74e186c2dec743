// Fuzzes the call-site rules of one file as a differential: the fast path (the whole file
// searched for the configured texts, only the lines holding one examined) must make the
// same records as every other way of choosing lines, and as a plain line-by-line
// application of the rules written here from scratch.
//
// Input: a configuration block, a NUL byte, then the file text. Each line of the block
// is one entry: "s" then an SDK name, "m" then a method pattern, "u" then a URL text;
// a 0x01 byte in an entry stands for a line feed.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engines/ast/file_rules.hpp"
#include "engines/ast/literal_set.hpp"
#include "fuzz_fields.hpp"
#include "text/unicode.hpp"

namespace {

using tolvane::ast::Callsite;
using tolvane::ast::CallsiteKind;
using tolvane::ast::ScanConfig;
using tolvane::fuzzing::require;

// Each of the three configuration lists keeps at most six entries; while decoding, further entries
// for a full list are skipped, which keeps the number of texts searched per line small.
constexpr std::size_t max_entries_per_list = 6;

// The rules, one line at a time, with nothing prepared ahead.
namespace plain {

// substr clamps its length, so a prefix longer than s simply compares unequal instead of throwing.
bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// Takes the trimmed line; a leading "*" counts on its own, as on the inner lines of a block
// comment.
bool is_comment_line(std::string_view t) {
    return starts_with(t, "//") || starts_with(t, "#") || starts_with(t, "/*") || starts_with(t, "*");
}

// Each text only has to occur somewhere in the trimmed line, so for s = "pkg" both "x =
// require('pkg')" and "from pkg.sub import y" count as import lines of pkg.
bool is_import_line(std::string_view t, const std::string& s) {
    const std::string texts[] = {
        "from '" + s + "'", "from \"" + s + "\"",    "require('" + s + "'", "require(\"" + s + "\"",
        "import " + s,      "from " + s + " import", "from " + s + ".",
    };
    for (const auto& text : texts) {
        if (contains(t, text)) return true;
    }
    return false;
}

// The part after the last slash, leading "@" removed, cut at its first dash, first letter raised:
// "@scope/my-sdk" gives "my-sdk", then "my", then "My". An empty part, as in "pkg/" or "-x", gives
// an empty name.
std::string sdk_class_name(std::string_view s) {
    std::string_view part = s;
    const auto slash = part.rfind('/');
    if (slash != std::string_view::npos) part = part.substr(slash + 1);
    while (starts_with(part, "@")) part.remove_prefix(1);
    const auto dash = part.find('-');
    if (dash != std::string_view::npos) part = part.substr(0, dash);
    if (part.empty()) return std::string();
    return tolvane::text::to_upper_first(part);
}

bool is_identifier_char(char32_t c) { return tolvane::text::is_alphanumeric(c) || c == '_' || c == '$'; }

// The first character must be an ASCII letter, "_", "$" or any alphabetic character, and every
// later one alphanumeric, "_" or "$"; the text is decoded as UTF-8, which the entry point has
// already checked.
bool is_identifier(std::string_view x) {
    if (x.empty()) return false;
    std::size_t i = 0;
    const char32_t first = tolvane::text::decode_utf8(x, i);
    const bool ascii_letter = (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
    if (!ascii_letter && first != '_' && first != '$' && !tolvane::text::is_alphabetic(first)) return false;
    while (i < x.size()) {
        if (!is_identifier_char(tolvane::text::decode_utf8(x, i))) return false;
    }
    return true;
}

struct alias_entry {
    std::string alias;
    std::string sdk;
};

// Only exact alias and SDK pairs are merged, so one alias bound to two SDKs keeps two entries;
// order of first appearance is kept, and the alias scan in apply relies on it because it stops at
// the first alias that matches.
void record_alias(std::vector<alias_entry>& list, std::string_view alias, const std::string& sdk) {
    if (!is_identifier(alias)) return;
    for (const auto& entry : list) {
        if (entry.alias == alias && entry.sdk == sdk) return;
    }
    list.push_back(alias_entry{std::string(alias), sdk});
}

// Splits at the first "=": "const c = new My()" gives left "c " (still untrimmed) and right "new
// My()". A line with no "=" is not a declaration.
bool declaration(std::string_view t, std::string_view& left, std::string_view& right) {
    std::string_view rest;
    if (starts_with(t, "const ")) {
        rest = t.substr(6);
    } else if (starts_with(t, "let ")) {
        rest = t.substr(4);
    } else if (starts_with(t, "var ")) {
        rest = t.substr(4);
    } else {
        return false;
    }
    const auto equals = rest.find('=');
    if (equals == std::string_view::npos) return false;
    left = rest.substr(0, equals);
    right = tolvane::text::trim_start(rest.substr(equals + 1));
    return true;
}

// Three forms bind an alias: a declaration whose right side is "new " followed by exactly the
// SDK's class name, one whose right side is require of exactly the SDK name, and "import s as x"
// when s is itself an identifier. With s = "my-sdk", "let c = new My()" records c, but "new
// MyClient()" does not, since the identifier run is "MyClient".
void pass_one_line(std::string_view t, const std::string& s, std::vector<alias_entry>& list) {
    const std::string d = sdk_class_name(s);
    std::string_view left;
    std::string_view right;
    if (declaration(t, left, right)) {
        if (starts_with(right, "new ")) {
            const std::string_view after = right.substr(4);
            std::size_t end = 0;
            // Takes the longest run of identifier characters after "new ", one decoded character
            // at a time, stopping before the first character that is not one.
            while (end < after.size()) {
                std::size_t next = end;
                if (!is_identifier_char(tolvane::text::decode_utf8(after, next))) break;
                end = next;
            }
            if (after.substr(0, end) == d) record_alias(list, tolvane::text::trim(left), s);
        }
        if (starts_with(right, "require('") || starts_with(right, "require(\"")) {
            const std::string_view after = right.substr(9);
            // The length test comes first so that after[s.size()] is in range; either quote may
            // close the name, whichever one opened it.
            if (starts_with(after, s) && after.size() > s.size() &&
                (after[s.size()] == '\'' || after[s.size()] == '"')) {
                record_alias(list, tolvane::text::trim(left), s);
            }
        }
    }
    if (is_identifier(s) && starts_with(t, "import ")) {
        const std::string_view rest = t.substr(7);
        const auto as = rest.find(" as ");
        if (as != std::string_view::npos && tolvane::text::trim(rest.substr(0, as)) == s) {
            record_alias(list, tolvane::text::trim(rest.substr(as + 4)), s);
        }
    }
}

// The column is one-based, counted in bytes of the untrimmed line: a match at offset 0 gets column
// 1.
Callsite record(std::uint64_t n, std::size_t position, std::string_view l, CallsiteKind kind,
                std::string_view pattern) {
    Callsite c;
    c.line_number = n;
    c.column = position + 1;
    c.line_content.assign(l);
    c.kind = kind;
    c.matched_pattern.assign(pattern);
    return c;
}

// ASCII only: a byte of a multibyte character before an alias does not count as a word byte, so
// the match stands.
bool is_word_byte(char b) {
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '$' || b == '_';
}

// The first pass collects aliases from every non-comment line before any record is made, so an
// alias declared late in the file also applies to earlier lines. Records come out per line in a
// fixed order (imports, method patterns, URLs, type references, alias call), and that order
// matters because results are compared as whole vectors.
std::vector<Callsite> apply(const ScanConfig& config, std::string_view text) {
    const std::vector<std::string_view> lines = tolvane::text::split_lines(text);
    std::vector<alias_entry> aliases;
    for (const auto l : lines) {
        const std::string_view t = tolvane::text::trim(l);
        if (is_comment_line(t)) continue;
        for (const auto& s : config.sdk_names) pass_one_line(t, s, aliases);
    }
    std::vector<Callsite> out;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string_view l = lines[index];
        const std::string_view t = tolvane::text::trim(l);
        const std::uint64_t n = index + 1;
        const bool comment = is_comment_line(t);
        for (const auto& s : config.sdk_names) {
            // Import lines are recorded even when the line is a comment.
            if (is_import_line(t, s)) out.push_back(record(n, l.find(s), l, CallsiteKind::Import, s));
        }
        bool method_call = false;
        for (const auto& p : config.method_patterns) {
            // An empty pattern is contained in every non-comment line and is recorded at column 1.
            if (comment || !contains(l, p)) continue;
            out.push_back(record(n, l.find(p), l, CallsiteKind::MethodCall, p));
            method_call = true;
        }
        // URL texts are recorded on comment lines as well.
        for (const auto& u : config.api_base_urls) {
            if (contains(l, u)) out.push_back(record(n, l.find(u), l, CallsiteKind::UrlReference, u));
        }
        bool any_import = false;
        for (const auto& s : config.sdk_names) {
            const bool import = is_import_line(t, s);
            any_import = any_import || import;
            const std::string d = sdk_class_name(s);
            if (!comment && !import && contains(t, d)) {
                out.push_back(record(n, l.find(d), l, CallsiteKind::TypeReference, d));
            }
        }
        // The alias scan is skipped on comment lines, on lines with any method-pattern match and
        // on lines that import any configured SDK.
        if (comment || aliases.empty() || method_call || any_import) continue;
        bool found = false;
        for (const auto& entry : aliases) {
            // At most one alias record per line: the first alias in recorded order that matches
            // wins.
            if (found) break;
            // An alias equal to its SDK name, as from "const pkg = require('pkg')", makes no alias
            // call.
            if (entry.alias == entry.sdk) continue;
            const std::string search = entry.alias + ".";
            std::size_t from = 0;
            // A hit preceded by a word byte is skipped and the search resumes one whole character
            // later: for alias c in "abc.x c.y" the hit at offset 2 follows "b", the one at offset
            // 6 follows a blank and is recorded with column 7.
            for (;;) {
                const std::size_t p = l.find(search, from);
                if (p == std::string_view::npos) break;
                if (p == 0 || !is_word_byte(l[p - 1])) {
                    out.push_back(record(n, p, l, CallsiteKind::MethodCall, entry.sdk));
                    out.back().alias = entry.alias;
                    found = true;
                    break;
                }
                std::size_t next = p;
                tolvane::text::decode_utf8(l, next);
                from = next;
            }
        }
    }
    return out;
}

}  // namespace plain

// The start of the line on which each occurrence of each text begins, ascending and
// once each, found by trying every position.
std::vector<std::size_t> plain_lines_holding(std::string_view text, const std::vector<std::string>& literals) {
    // One flag per byte offset marks the line starting there; searching again from at + 1 also
    // finds overlapping occurrences.
    std::vector<bool> holds(text.size(), false);
    for (const auto& literal : literals) {
        for (std::size_t at = text.find(literal); at != std::string_view::npos; at = text.find(literal, at + 1)) {
            // The search for the line feed starts before the occurrence, so a literal that begins
            // with a line feed belongs to the line that feed ends: "\nc" in "ab\ncd" marks offset
            // 0.
            const std::size_t feed = at == 0 ? std::string_view::npos : text.rfind('\n', at - 1);
            holds[feed == std::string_view::npos ? 0 : feed + 1] = true;
        }
    }
    // Scanning the flags by offset gives the starts ascending and without duplicates.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < holds.size(); ++i) {
        if (holds[i]) starts.push_back(i);
    }
    return starts;
}

// A fresh vector for each call, so records from differently configured runs are compared in full.
std::vector<Callsite> run(const tolvane::ast::file_rules& rules, std::string_view text,
                          const tolvane::ast::rule_options& how) {
    std::vector<Callsite> out;
    rules.apply(text, out, how);
    return out;
}

}  // namespace

// The input is cut at its first NUL into configuration and file text; with no NUL the file text is
// empty.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto fields = tolvane::fuzzing::split_fields(tolvane::fuzzing::as_text(data, size), '\0', 2);
    const std::string_view text = fields[1];
    // Configurations come from Python text and files are validated before the rules run.
    if (!tolvane::text::is_valid_utf8(fields[0]) || !tolvane::text::is_valid_utf8(text)) return 0;
    ScanConfig config;
    for (const auto entry : tolvane::text::split_lines(fields[0])) {
        if (entry.empty()) continue;
        // The first byte of an entry picks its list; empty entries and unknown letters are
        // ignored, and the rest of the entry is the value.
        std::vector<std::string>* list = entry[0] == 's'   ? &config.sdk_names
                                         : entry[0] == 'm' ? &config.method_patterns
                                         : entry[0] == 'u' ? &config.api_base_urls
                                                           : nullptr;
        if (list == nullptr || list->size() == max_entries_per_list) continue;
        list->emplace_back(entry.substr(1));
        for (char& c : list->back()) {
            if (c == '\x01') c = '\n';
        }
    }

    const tolvane::ast::file_rules rules(config);
    // The whole-file search finds exactly the lines a search of each line finds.
    const tolvane::ast::literal_set literals(rules.literal_texts());
    // The check is skipped when the literal set reports that it matches every line.
    if (!literals.matches_every_line()) {
        std::vector<std::size_t> found;
        literals.collect_lines(text, found);
        require(found == plain_lines_holding(text, rules.literal_texts()));
    }
    // Default options must agree with the rules written from scratch, with examining every line,
    // and with both extreme alias limits.
    const std::vector<Callsite> fast = run(rules, text, {});
    require(fast == plain::apply(config, text));
    require(fast == run(rules, text, {.every_line = true}));
    require(fast == run(rules, text, {.alias_linear_limit = 0}));
    require(fast == run(rules, text, {.alias_linear_limit = std::numeric_limits<std::size_t>::max()}));

    // Searching the file together with another configuration's texts (more lines
    // chosen) changes none of this configuration's records.
    ScanConfig other;
    // Using this configuration's SDK names as the other's method patterns, and "." as its URL,
    // marks many more lines; records must not change, because the extra lines produce nothing for
    // this configuration.
    other.method_patterns = config.sdk_names;
    other.api_base_urls = {"."};
    const tolvane::ast::file_rules other_rules(other);
    std::vector<std::string> all = rules.literal_texts();
    all.insert(all.end(), other_rules.literal_texts().begin(), other_rules.literal_texts().end());
    std::vector<std::size_t> lines;
    tolvane::ast::literal_set(all).collect_lines(text, lines);
    std::vector<Callsite> shared;
    rules.apply_to_lines(text, lines, shared);
    require(fast == shared);
    return 0;
}
