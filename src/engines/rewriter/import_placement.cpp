// Where the import line goes in a source text: after the last import statement at the top level.
#include "engines/rewriter/import_placement.hpp"

#include "engines/rewriter/import_statements.hpp"
#include "engines/rewriter/script_lexer.hpp"
#include "text/unicode.hpp"

namespace tolvane::rewriter {

namespace {

// What the import-line pattern's `.*?;?\s*$` covers from `from`: up to the line feed
// that ends the line, then over the White_Space after it, stopping before the last line
// feed of that run, or at the end of the text when the run reaches it.
std::size_t end_of_line_and_blanks(std::string_view text, std::size_t from) {
    const std::size_t feed = text.find('\n', from);
    if (feed == std::string_view::npos) return text.size();
    std::size_t last_feed = feed;
    std::size_t i = feed;
    while (i < text.size()) {
        const std::size_t at = i;
        if (!text::is_white_space(text::decode_utf8(text, i))) return last_feed;
        if (text[at] == '\n') last_feed = at;
    }
    return text.size();
}

// After the `#!` line that a text may begin with, as after an import line, since nothing
// may come before it; npos for the very start.
std::size_t after_hashbang(std::string_view text, const import_reading& reading) {
    if (!begins_with_hashbang(text)) return std::string_view::npos;
    const std::size_t line_end = reading.hashbang_line_end;
    return end_of_line_and_blanks(text, line_end != std::string_view::npos ? line_end : 0);
}

}  // namespace

std::size_t import_insertion_point(const compiled_pattern& import_lines, std::string_view text) {
    // Only the text up to the last line that begins like an import needs reading (up to
    // the end of a `#!` line, when there is none).
    const std::size_t last_line = last_import_line_start(text);
    if (last_line == std::string_view::npos) {
        return begins_with_hashbang(text) ? after_hashbang(text, read_import_statements(text, 0))
                                          : std::string_view::npos;
    }
    const import_reading reading = read_import_statements(text, last_line);
    if (reading.readable_end != std::string_view::npos) {
        const std::size_t end = import_lines.end_of_last_match(text, reading.readable_end);
        if (end != std::string_view::npos) return end;
    }
    if (reading.statements.empty()) return after_hashbang(text, reading);
    const import_statement& last = reading.statements.back();
    if (last.line_end != std::string_view::npos) return end_of_line_and_blanks(text, last.line_end);
    // Where the text stops being readable before the line ends for code.
    if (last.end != std::string_view::npos) return end_of_line_and_blanks(text, last.rest_from);
    // The pattern matches at every such line of valid UTF-8 text.
    const std::size_t end = import_lines.end_of_match_at(text, last.start);
    return end != std::string_view::npos ? end : end_of_line_and_blanks(text, last.start);
}

}  // namespace tolvane::rewriter
