// The two header lines that open every contract-test file, in either language's comment syntax.
#pragma once

#include <string>
#include <string_view>

namespace tolvane::contracts {

// How one language writes the header: its comment mark, the escaping that keeps a value
// inside one comment line, the arrow between the versions, and what follows the header.
struct header_syntax {
    std::string_view comment;
    void (*append_comment_text)(std::string& out, std::string_view value);
    std::string_view arrow;
    std::string_view after;
};

// Appends "{comment}Auto-generated contract tests for {api} ({old}{arrow}{new})", the line
// naming the generator, and `after`.
void append_contract_header(std::string& out, const header_syntax& syntax, std::string_view api_name,
                            std::string_view old_version, std::string_view new_version);

}  // namespace tolvane::contracts
