// A replacement template with `$` references to groups, read once and expanded per match.
#include "engines/rewriter/replacement_template.hpp"

#include "text/ascii.hpp"

namespace tolvane::rewriter {

namespace {

// The group a reference names: its number when the name is all digits (any number of
// leading zeros), else the named group; missing_group when there is none.
std::size_t resolve(std::string_view name, std::size_t group_count, const std::map<std::string, int>& named_groups,
                    std::size_t missing) {
    // An all-digit name is read as a decimal group number. For example, "007" with group_count 8
    // gives 7, and "12" with group_count 10 reaches 12 at its second digit and gives missing.
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string_view::npos) {
        std::size_t number = 0;
        for (const char c : name) {
            number = number * 10 + static_cast<std::size_t>(c - '0');
            if (number >= group_count) return missing;  // also stops any overflow
        }
        return number;
    }
    // Other names go through the named-group map. An entry with a negative index, or one not below
    // group_count, counts as missing.
    const auto hit = named_groups.find(std::string(name));
    if (hit == named_groups.end() || hit->second < 0 || static_cast<std::size_t>(hit->second) >= group_count) {
        return missing;
    }
    return static_cast<std::size_t>(hit->second);
}

}  // namespace

// Every '$' is doubled, so the result expands back to the text itself. For example, "a$1" becomes
// "a$$1".
std::string template_literal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

void replacement_template::add_literal(std::string_view s) {
    if (s.empty()) return;
    // A literal that directly follows the previous literal part in m_literals extends that part.
    // So "ab$$" ends up as one literal part of length 3.
    if (!m_parts.empty() && m_parts.back().group == literal_part &&
        m_parts.back().offset + m_parts.back().length == m_literals.size()) {
        m_parts.back().length += s.size();
    } else {
        m_parts.push_back(part{literal_part, m_literals.size(), s.size()});
    }
    m_literals.append(s);
}

// Each group reference becomes a part holding its resolved group (or missing_group), with offset
// and length 0.
replacement_template::replacement_template(std::string_view text, std::size_t group_count,
                                           const std::map<std::string, int>& named_groups) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t dollar = text.find('$', i);
        if (dollar == std::string_view::npos) {
            add_literal(text.substr(i));
            break;
        }
        add_literal(text.substr(i, dollar - i));
        const std::size_t after = dollar + 1;
        if (after < text.size() && text[after] == '$') {
            add_literal("$");
            i = after + 1;
            continue;
        }
        // "${name}" runs to the first '}'. Without one, the code falls through to the literal '$'
        // below.
        if (after < text.size() && text[after] == '{') {
            const std::size_t close = text.find('}', after + 1);
            if (close != std::string_view::npos) {
                const std::string_view name = text.substr(after + 1, close - after - 1);
                m_parts.push_back(part{resolve(name, group_count, named_groups, missing_group), 0, 0});
                i = close + 1;
                continue;
            }
        } else {
            // The name is the longest run of ASCII word characters. So "$1a" names "1a", which is
            // looked up as a named group, not as group 1.
            std::size_t end = after;
            while (end < text.size() && text::is_ascii_word(text[end])) ++end;
            if (end > after) {
                m_parts.push_back(
                    part{resolve(text.substr(after, end - after), group_count, named_groups, missing_group), 0, 0});
                i = end;
                continue;
            }
        }
        // A '$' with no usable reference after it stays literal, and scanning resumes just after
        // it. For example, "${x" yields "${x" unchanged.
        add_literal("$");
        i = after;
    }
}

}  // namespace tolvane::rewriter
