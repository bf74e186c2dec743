// Rules of a Seatbelt profile: path string literals and the allow and deny lines built on them.
#pragma once

#include <string>
#include <string_view>

namespace tolvane::sandbox {

// The path as the inside of a profile string literal: every backslash doubled, then
// every double quote preceded by a backslash; nothing else changes. With both escaped
// no path can end the literal early, so a path only ever names a path.
std::string escape_profile_string(std::string_view text);

// Each appends one whole line (or two for a pair) for the path, escaped.
void push_read_rule(std::string& profile, std::string_view path);
void push_read_write_rule(std::string& profile, std::string_view path);
// The deny-read rule followed by the deny-write rule.
void push_deny_rules(std::string& profile, std::string_view path);

}  // namespace tolvane::sandbox
