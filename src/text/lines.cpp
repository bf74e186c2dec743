// Splitting of a text into lines at line feeds.
#include "text/unicode.hpp"

namespace tolvane::text {

std::vector<std::string_view> split_lines(std::string_view s) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < s.size()) {
        const std::size_t feed = s.find('\n', start);
        if (feed == std::string_view::npos) {
            lines.push_back(s.substr(start));  // a carriage return at its end stays
            break;
        }
        std::size_t end = feed;
        if (end > start && s[end - 1] == '\r') --end;
        lines.push_back(s.substr(start, end - start));
        start = feed + 1;
    }
    return lines;
}

}  // namespace tolvane::text
