// Path rules of a Seatbelt profile, each a fixed template around the escaped path.
#include "sandbox/profile_rules.hpp"

namespace tolvane::sandbox {

namespace {

void push_rule(std::string& profile, std::string_view opening, std::string_view path) {
    profile += opening;
    profile += escape_profile_string(path);
    profile += "\"))\n";
}

}  // namespace

std::string escape_profile_string(std::string_view text) {
    // One pass gives the same text as doubling the backslashes first and escaping the
    // quotes afterwards: neither step produces what the other one looks for.
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (c == '\\' || c == '"') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

void push_read_rule(std::string& profile, std::string_view path) {
    push_rule(profile, "(allow file-read* (subpath \"", path);
}

void push_read_write_rule(std::string& profile, std::string_view path) {
    push_read_rule(profile, path);
    push_rule(profile, "(allow file-write* (subpath \"", path);
}

void push_deny_rules(std::string& profile, std::string_view path) {
    push_rule(profile, "(deny file-read* (subpath \"", path);
    push_rule(profile, "(deny file-write* (subpath \"", path);
}

}  // namespace tolvane::sandbox
