// Pass 1 (aliases) and pass 2 (records) over the lines of one file that can matter.
//
// Every rule needs some configured text on the line: an import line holds its SDK
// name, a type reference its class name, a method call its pattern, a URL reference
// its URL text, and an alias is only bound on a line holding its SDK name or class
// name. So the file is first searched as a whole for those texts, and only the lines
// holding one (plus, for pass 2, the lines holding an alias followed by ".") are split
// and examined. Each examined line gets every rule in full, so the records are exactly
// those of examining every line.
#include "engines/ast/file_rules.hpp"

#include <string.h>

#include <algorithm>
#include <cstddef>

#include "engines/ast/alias_call_finder.hpp"
#include "engines/ast/alias_list.hpp"
#include "text/match.hpp"
#include "text/unicode.hpp"

namespace tolvane::ast {

namespace detail {

// Shortest tail of a class name worth searching in place of the name and its SDK.
constexpr std::size_t min_shared_tail = 4;

// A text that both the SDK name and its class name contain: the class name is the
// upper-cased first character of a part of the name followed by the rest of that part,
// so that rest is in both. Short rests occur everywhere, so then both are searched.
void add_sdk_literals(std::string_view sdk, std::string_view class_name, std::vector<std::string>& out) {
    if (class_name.empty() || class_name == sdk) {
        out.emplace_back(class_name.empty() ? std::string() : std::string(sdk));
        return;
    }
    const std::string_view stem = sdk_class_stem(sdk);
    std::size_t first = 0;
    text::decode_utf8(stem, first);
    const std::string_view rest = stem.substr(first);
    if (rest.size() >= min_shared_tail) {
        out.emplace_back(rest);
    } else {
        out.emplace_back(sdk);
        out.emplace_back(class_name);
    }
}

struct line_view {
    std::string_view raw;      // without its line ending
    std::string_view trimmed;  // White_Space removed at both ends
};

line_view line_at(std::string_view text, std::size_t start) {
    const void* feed = memchr(text.data() + start, '\n', text.size() - start);
    std::size_t end =
        feed == nullptr ? text.size() : static_cast<std::size_t>(static_cast<const char*>(feed) - text.data());
    // A carriage return goes with the line feed after it, never alone.
    if (feed != nullptr && end > start && text[end - 1] == '\r') --end;
    const std::string_view raw = text.substr(start, end - start);
    return line_view{raw, text::trim(raw)};
}

void sort_unique(std::vector<std::size_t>& starts) {
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
}

// Line numbers of ascending line starts, counting line feeds between them once.
class line_counter {
public:
    explicit line_counter(std::string_view text) : m_text(text) {}
    count number_at(std::size_t start) {
        const char* p = m_text.data() + m_offset;
        const char* end = m_text.data() + start;
        while (p < end) {
            const void* feed = memchr(p, '\n', static_cast<std::size_t>(end - p));
            if (feed == nullptr) break;
            ++m_number;
            p = static_cast<const char*>(feed) + 1;
        }
        m_offset = start;
        return m_number;
    }

private:
    std::string_view m_text;
    std::size_t m_offset = 0;
    count m_number = 1;
};

Callsite make_record(count line, std::size_t position, std::string_view raw, CallsiteKind kind,
                     std::string_view pattern) {
    Callsite record;
    record.line_number = line;
    record.column = position + 1;
    record.line_content.assign(raw);
    record.kind = kind;
    record.matched_pattern.assign(pattern);
    return record;
}

}  // namespace detail

file_rules::file_rules(const ScanConfig& config) : m_config(config) {
    m_sdks.reserve(config.sdk_names.size());
    for (const auto& name : config.sdk_names) {
        m_sdks.push_back(sdk_rule{name, sdk_class_name(name), import_texts(name), is_identifier(name)});
        detail::add_sdk_literals(name, m_sdks.back().class_name, m_literal_texts);
    }
    m_literal_texts.insert(m_literal_texts.end(), config.method_patterns.begin(), config.method_patterns.end());
    m_literal_texts.insert(m_literal_texts.end(), config.api_base_urls.begin(), config.api_base_urls.end());
    m_literals = literal_set(m_literal_texts);
}

void file_rules::apply(std::string_view text, std::vector<Callsite>& out, const rule_options& how) const {
    std::vector<std::size_t> lines;
    if (how.every_line) {
        collect_every_line(text, lines);
    } else {
        m_literals.collect_lines(text, lines);
    }
    apply_to_lines(text, std::move(lines), out, how);
}

// A line_view with what every rule asks of it.
struct file_rules::examined_line {
    std::string_view raw;
    std::string_view trimmed;
    count number;
    bool comment;
};

void file_rules::apply_to_lines(std::string_view text, std::vector<std::size_t> lines, std::vector<Callsite>& out,
                                const rule_options& how) const {
    if (lines.empty()) return;

    // Pass 1: aliases, from the whole file before any record is made.
    const alias_list aliases = collect_file_aliases(text, lines);
    const alias_call_finder alias_calls(aliases, how.alias_linear_limit);
    if (!alias_calls.empty() && !how.every_line) add_alias_call_lines(text, alias_calls, lines);

    // Pass 2: the five rules on each line, in order.
    detail::line_counter numbers(text);
    std::vector<char> imports(m_sdks.size());
    for (const std::size_t start : lines) {
        const auto view = detail::line_at(text, start);
        const examined_line line{view.raw, view.trimmed, numbers.number_at(start), is_comment_line(view.trimmed)};
        const bool any_import = add_imports(line, imports, out);
        const bool method_call = add_method_calls(line, out);
        add_url_references(line, out);
        add_type_references(line, imports, out);
        if (!method_call && !any_import) add_alias_call(line, aliases, alias_calls, out);
    }
}

alias_list file_rules::collect_file_aliases(std::string_view text, const std::vector<std::size_t>& lines) const {
    alias_list aliases;
    if (m_sdks.empty()) return aliases;
    for (const std::size_t start : lines) {
        const auto line = detail::line_at(text, start);
        if (is_comment_line(line.trimmed)) continue;
        for (const auto& sdk : m_sdks) {
            collect_aliases(line.trimmed, sdk.name, sdk.class_name, sdk.name_is_identifier, aliases);
        }
    }
    return aliases;
}

// The lines holding a call through an alias may hold none of the literals.
void file_rules::add_alias_call_lines(std::string_view text, const alias_call_finder& alias_calls,
                                      std::vector<std::size_t>& lines) {
    if (alias_calls.uses_index()) {
        lines.clear();
        collect_every_line(text, lines);
    } else {
        for (const auto& search : alias_calls.search_texts()) collect_lines_holding(text, search, lines);
        detail::sort_unique(lines);
    }
}

// (i) imports, comment lines included; `imports` tells per SDK whether the line imports it.
bool file_rules::add_imports(const examined_line& line, std::vector<char>& imports, std::vector<Callsite>& out) const {
    bool any_import = false;
    for (std::size_t i = 0; i < m_sdks.size(); ++i) {
        imports[i] = m_sdks[i].imports.occur_in(line.trimmed);
        any_import = any_import || imports[i];
    }
    for (std::size_t i = 0; i < m_sdks.size(); ++i) {
        if (!imports[i]) continue;
        out.push_back(detail::make_record(line.number, text::find(line.raw, m_sdks[i].name), line.raw,
                                          CallsiteKind::Import, m_sdks[i].name));
    }
    return any_import;
}

// (ii) method patterns, not on comment lines; whether one was found.
bool file_rules::add_method_calls(const examined_line& line, std::vector<Callsite>& out) const {
    if (line.comment) return false;
    bool method_call = false;
    for (const auto& pattern : m_config.method_patterns) {
        const std::size_t at = text::find(line.raw, pattern);
        if (at == std::string_view::npos) continue;
        out.push_back(detail::make_record(line.number, at, line.raw, CallsiteKind::MethodCall, pattern));
        method_call = true;
    }
    return method_call;
}

// (iii) URL texts, comment lines included.
void file_rules::add_url_references(const examined_line& line, std::vector<Callsite>& out) const {
    for (const auto& url : m_config.api_base_urls) {
        const std::size_t at = text::find(line.raw, url);
        if (at == std::string_view::npos) continue;
        out.push_back(detail::make_record(line.number, at, line.raw, CallsiteKind::UrlReference, url));
    }
}

// (iv) class names, except on comment lines and import lines of the same SDK.
void file_rules::add_type_references(const examined_line& line, const std::vector<char>& imports,
                                     std::vector<Callsite>& out) const {
    if (line.comment) return;
    for (std::size_t i = 0; i < m_sdks.size(); ++i) {
        const std::string& name = m_sdks[i].class_name;
        if (imports[i] || text::find(line.trimmed, name) == std::string_view::npos) continue;
        out.push_back(
            detail::make_record(line.number, text::find(line.raw, name), line.raw, CallsiteKind::TypeReference, name));
    }
}

// (v) at most one call through an alias, on a line that no import or method pattern marks.
void file_rules::add_alias_call(const examined_line& line, const alias_list& aliases,
                                const alias_call_finder& alias_calls, std::vector<Callsite>& out) {
    if (line.comment || aliases.empty()) return;
    if (const auto call = alias_calls.find(line.raw)) {
        const SdkAlias& entry = aliases.entries()[call->entry];
        out.push_back(detail::make_record(line.number, call->position, line.raw, CallsiteKind::MethodCall, entry.sdk));
        out.back().alias = entry.alias;
    }
}

}  // namespace tolvane::ast
