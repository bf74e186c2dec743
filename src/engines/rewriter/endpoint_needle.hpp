// The endpoint needle: the text a rewrite rule that names the endpoint looks for.
#pragma once

#include <string_view>

#include "text/quotes.hpp"

namespace tolvane::rewriter {

// The endpoint argument with the '"' characters at its two ends removed, then the '\''
// characters at the two ends of what remains; nothing else is trimmed.
constexpr std::string_view trim_endpoint(std::string_view endpoint) noexcept {
    return text::trim_char(text::trim_double_quotes(endpoint), '\'');
}

}  // namespace tolvane::rewriter
