// The Seatbelt profile text, byte for byte, over a made-up file system and environment.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sandbox/profile_builder.hpp"
#include "sandbox/profile_rules.hpp"
#include "sandbox/sandbox_application.hpp"
#include "sandbox_fake_host.hpp"

namespace tolvane::sandbox {
namespace {

using testing::fake_host;

// The fixed opening of every profile: deny by default, then process, IPC and lookup rights, and
// read access to the root directory itself only.
const std::string header =
    "(version 1)\n"
    "(deny default)\n"
    "(allow process-exec*)\n"
    "(allow process-fork)\n"
    "(allow process-info*)\n"
    "(allow sysctl-read)\n"
    "(allow ipc-posix-shm*)\n"
    "(allow mach-lookup)\n"
    "(allow mach-per-user-lookup)\n"
    "(allow mach-task-name)\n"
    "(allow file-read* (literal \"/\"))\n";

// The network block when blocking is off.
const std::string open_network =
    "(allow network*)\n"
    "(allow system-socket)\n";

// The network block when blocking is on. Everything is denied except TCP to, from and bound on
// localhost, and the two mDNSResponder socket paths.
const std::string blocked_network =
    "(deny network*)\n"
    "(allow network-outbound (remote tcp \"localhost:*\"))\n"
    "(allow network-inbound (local tcp \"localhost:*\"))\n"
    "(allow network-bind (local tcp \"localhost:*\"))\n"
    "(allow network-outbound (path \"/private/var/run/mDNSResponder\"))\n"
    "(allow network-outbound (path \"/var/run/mDNSResponder\"))\n";

// The expected rules, spelled out from their templates; `path` is given already escaped.
std::string r(const std::string& path) { return "(allow file-read* (subpath \"" + path + "\"))\n"; }
// A writable path gets the read rule first, then the write rule, both over the same subpath.
std::string rw(const std::string& path) { return r(path) + "(allow file-write* (subpath \"" + path + "\"))\n"; }
// A denied home entry loses both read and write.
std::string deny(const std::string& path) {
    return "(deny file-read* (subpath \"" + path + "\"))\n(deny file-write* (subpath \"" + path + "\"))\n";
}

// Spelling the unblocked profile out in full also checks the helpers above against a literal text.
// The default host has no paths, no canonical forms and no HOME, so only the worktree rule
// appears.
TEST(sandbox_profile, whole_text_with_each_network_block) {
    fake_host host;
    EXPECT_EQ(build_profile(host, "/w", false),
              "(version 1)\n(deny default)\n(allow process-exec*)\n(allow process-fork)\n"
              "(allow process-info*)\n(allow sysctl-read)\n(allow ipc-posix-shm*)\n(allow mach-lookup)\n"
              "(allow mach-per-user-lookup)\n(allow mach-task-name)\n(allow file-read* (literal \"/\"))\n"
              "(allow file-read* (subpath \"/w\"))\n(allow file-write* (subpath \"/w\"))\n"
              "(allow network*)\n(allow system-socket)\n");
    const std::string blocked = build_profile(host, "/w", true);
    EXPECT_EQ(blocked, header + rw("/w") + blocked_network);
    EXPECT_EQ(blocked.find("(allow system-socket)"), std::string::npos);
}

// One row of the table below: existing, canonical and home seed the fake host, and worktree goes
// to build_profile as it is.
struct profile_case {
    const char* label;
    std::string worktree;
    std::set<std::string> existing;
    std::map<std::string, std::string> canonical;
    std::optional<std::string> home;
    std::string rules;  // what stands between the header and the network block
};

// The builder puts these bytes in place of invalid UTF-8 in a canonical path: once for \xFF and
// once for the cut-off \xC3 in the row below.
const std::string replacement = "\xEF\xBF\xBD";  // U+FFFD

// The worktree text always gets its rules as given, only escaped. Its canonical form adds a second
// pair when canonicalize returns one that differs after invalid UTF-8 is replaced. System paths
// come in the builder's order, not the set's sorted order, and only if they exist; "/Applications"
// gets no rule. HOME entries are joined with a plain "/", so an empty HOME gives "/.ssh" and a
// trailing slash gives "//".
const profile_case profile_cases[] = {
    {"missing worktree: only its text", "/w/missing", {}, {}, std::nullopt, rw("/w/missing")},
    {"canonical worktree: one pair", "/w", {}, {{"/w", "/w"}}, std::nullopt, rw("/w")},
    {"dot: the text and the absolute directory",
     ".",
     {},
     {{".", "/home/u/proj"}},
     std::nullopt,
     rw(".") + rw("/home/u/proj")},
    {"linked worktree: both names",
     "/link",
     {},
     {{"/link", "/real/tree"}},
     std::nullopt,
     rw("/link") + rw("/real/tree")},
    {"text neither trimmed nor made absolute", " w/ ", {}, {}, std::nullopt, rw(" w/ ")},
    {"empty worktree", "", {}, {}, std::nullopt, rw("")},
    {"quote and backslash", "/a\"b\\c", {}, {}, std::nullopt, rw("/a\\\"b\\\\c")},
    {"backslash before a quote: three backslashes", "/a\\\"", {}, {}, std::nullopt, rw("/a\\\\\\\"")},
    {"canonical form escaped too", "q", {}, {{"q", "/x/\"q\\"}}, std::nullopt, rw("q") + rw("/x/\\\"q\\\\")},
    {"control and non-ASCII bytes unchanged", "/t\tn\n\xC3\xA9", {}, {}, std::nullopt, rw("/t\tn\n\xC3\xA9")},
    {"invalid UTF-8 in the canonical path",
     "bad",
     {},
     {{"bad", "/x/\xFF\xC3("}},
     std::nullopt,
     rw("bad") + rw("/x/" + replacement + replacement + "(")},
    {"canonical path equal after replacement: one pair",
     "/x/" + replacement,
     {},
     {{"/x/" + replacement, "/x/\xFF"}},
     std::nullopt,
     rw("/x/" + replacement)},
    {"system paths in table order, missing ones left out",
     "/w",
     {"/var", "/usr", "/nix", "/Applications"},
     {},
     std::nullopt,
     rw("/w") + r("/usr") + r("/nix") + r("/var")},
    {"every system, temporary and device path",
     "/w",
     {"/usr", "/bin", "/sbin", "/etc", "/opt", "/System", "/Library", "/nix", "/private", "/var", "/tmp", "/var/tmp",
      "/private/tmp", "/private/var/tmp", "/dev"},
     {},
     std::nullopt,
     rw("/w") + r("/usr") + r("/bin") + r("/sbin") + r("/etc") + r("/opt") + r("/System") + r("/Library") + r("/nix") +
         r("/private") + r("/var") + rw("/tmp") + rw("/var/tmp") + rw("/private/tmp") + rw("/private/var/tmp") +
         rw("/dev")},
    {"temporary paths in table order",
     "/w",
     {"/private/var/tmp", "/tmp"},
     {},
     std::nullopt,
     rw("/w") + rw("/tmp") + rw("/private/var/tmp")},
    {"device path alone", "/w", {"/dev"}, {}, std::nullopt, rw("/w") + rw("/dev")},
    {"HOME unset: no deny rules", "/w", {"/h/.ssh"}, {}, std::nullopt, rw("/w")},
    {"HOME set: existing entries in list order, missing ones left out",
     "/w",
     {"/h/.netrc", "/h/.ssh", "/h/Library/Application Support/Google", "/h/.unlisted"},
     {},
     "/h",
     rw("/w") + deny("/h/.ssh") + deny("/h/Library/Application Support/Google") + deny("/h/.netrc")},
    {"HOME empty: joined like any other", "/w", {"/.ssh", ".aws"}, {}, "", rw("/w") + deny("/.ssh")},
    {"HOME not UTF-8: list skipped", "/w", {"/h\xFF/.ssh"}, {}, "/h\xFF", rw("/w")},
    {"HOME escaped and not normalised", "/w", {"/h\"o//.aws"}, {}, "/h\"o/", rw("/w") + deny("/h\\\"o//.aws")},
    {"sections in order",
     ".",
     {"/dev", "/h/.kube", "/tmp", "/usr"},
     {{".", "/p"}},
     "/h",
     rw(".") + rw("/p") + r("/usr") + rw("/tmp") + rw("/dev") + deny("/h/.kube")},
};

// Every row builds with blocking off, so each profile ends in open_network; a fresh host keeps the
// rows apart.
TEST(sandbox_profile, rules_over_a_made_up_file_system) {
    for (const profile_case& c : profile_cases) {
        SCOPED_TRACE(c.label);
        fake_host host;
        host.m_existing = c.existing;
        host.m_canonical = c.canonical;
        host.m_home = c.home;
        EXPECT_EQ(build_profile(host, c.worktree, false), header + c.rules + open_network);
    }
}

// All twenty-six home entries exist here, so the deny rules show the builder's full list in its
// order, with blocking on.
TEST(sandbox_profile, every_home_entry_in_list_order) {
    const char* const entries[] = {
        ".ssh",
        ".aws",
        ".azure",
        ".gcloud",
        ".config/gcloud",
        ".docker/config.json",
        ".git-credentials",
        ".gitconfig",
        ".gnupg",
        ".bash_history",
        ".zsh_history",
        ".zshrc",
        ".bashrc",
        ".bash_profile",
        ".config",
        "Library/Application Support/Google",
        "Library/Application Support/Firefox",
        "Library/Application Support/BraveSoftware",
        "Library/Application Support/Chromium",
        "Library/Keychains",
        ".npmrc",
        ".yarnrc",
        ".yarnrc.yml",
        ".pypirc",
        ".kube",
        ".netrc",
    };
    fake_host host;
    host.m_home = "/Users/me";
    std::string rules = rw("/w");
    for (const char* entry : entries) {
        host.m_existing.insert(std::string("/Users/me/") + entry);
        rules += deny(std::string("/Users/me/") + entry);
    }
    EXPECT_EQ(build_profile(host, "/w", true), header + rules + blocked_network);
}

// Only backslash and double quote gain a backslash; control bytes, UTF-8 and invalid bytes pass
// through. A backslash before a quote is doubled and the quote escaped, which gives three
// backslashes.
TEST(sandbox_profile, escapes_only_backslashes_and_quotes) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"", ""},
        {"/plain/path", "/plain/path"},
        {"\\", "\\\\"},
        {"\"", "\\\""},
        {"\\\"", "\\\\\\\""},
        {"\"\\", "\\\"\\\\"},
        {"a\\\\b", "a\\\\\\\\b"},
        {"(subpath \"/\"))", "(subpath \\\"/\\\"))"},
        {"\n\t\x01 \xC3\xA9 \xFF", "\n\t\x01 \xC3\xA9 \xFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escape_profile_string(c.text), c.escaped) << c.text;
    }
}

// apply_sandbox builds the profile and hands it to confine exactly once. HOME is the only
// environment variable it reads, and it is read once.
TEST(sandbox_apply, confines_with_the_built_profile_and_reads_only_home) {
    fake_host host;
    host.m_existing = {"/usr", "/h/.ssh"};
    host.m_canonical = {{".", "/p"}};
    host.m_home = "/h";
    const outcome<confined> applied = apply_sandbox(host, ".", true);
    ASSERT_TRUE(applied.ok());
    ASSERT_EQ(host.m_confined_profiles.size(), 1u);
    EXPECT_EQ(host.m_confined_profiles[0], header + rw(".") + rw("/p") + r("/usr") + deny("/h/.ssh") + blocked_network);
    EXPECT_EQ(host.m_variables_read, std::vector<std::string>{"HOME"});
}

TEST(sandbox_apply, failures_are_worded_and_nul_applies_nothing) {
    {
        // A NUL byte in the worktree fails before confine is called, while the builder alone still
        // produces the profile with the byte in it.
        fake_host host;
        const std::string worktree("a\0b", 3);
        const outcome<confined> applied = apply_sandbox(host, worktree, false);
        ASSERT_FALSE(applied.ok());
        EXPECT_EQ(applied.message(), "Sandbox application failed: Profile contains null byte");
        EXPECT_TRUE(host.m_confined_profiles.empty());
        // The builder keeps the byte; refusing it is the applier's part.
        EXPECT_EQ(build_profile(host, worktree, false), header + rw(worktree) + open_network);
    }
    {
        fake_host host;
        // A failure from confine comes back with the same prefix, after confine was called once.
        host.m_confine_failure = "macOS Seatbelt sandbox failed: no";
        const outcome<confined> applied = apply_sandbox(host, "/w", false);
        ASSERT_FALSE(applied.ok());
        EXPECT_EQ(applied.message(), "Sandbox application failed: macOS Seatbelt sandbox failed: no");
        EXPECT_EQ(host.m_confined_profiles.size(), 1u);
    }
}

}  // namespace
}  // namespace tolvane::sandbox
