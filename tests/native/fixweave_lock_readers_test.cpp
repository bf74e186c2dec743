// The lock-file line rules, package-lock.json lookups and the shared quote and range rules.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engines/fixweave/lock_readers.hpp"
#include "engines/fixweave/lock_text_rules.hpp"
#include "json/value.hpp"
#include "text/quotes.hpp"
#include "text/unicode.hpp"

namespace tolvane::fixweave {
namespace {

using reader = std::optional<std::string_view> (*)(lock_lines, std::string_view);

// One row for run_cases: what labels the row in failure output, package is the name looked up,
// text is the raw lock text, and an empty expected means the reader must find nothing.
struct line_case {
    const char* what;
    const char* package;
    const char* text;
    std::optional<std::string> expected;
};

// Runs every row through the given reader so each lock format shares one table shape; ASSERT_TRUE
// stops the row before *found is read when a value was expected but none came back.
void run_cases(reader read, const std::vector<line_case>& cases) {
    for (const auto& c : cases) {
        // The views are built from the row's string literal, and read receives them with the
        // package name.
        const std::vector<std::string_view> lines = text::split_lines(c.text);
        const auto found = read(lines, c.package);
        if (c.expected) {
            ASSERT_TRUE(found.has_value()) << c.what;
            EXPECT_EQ(*found, *c.expected) << c.what;
        } else {
            // The streamed message is built only when the check fails, which is when found holds a
            // value, so *found is never read from an empty optional.
            EXPECT_FALSE(found.has_value()) << c.what << ": found " << *found;
        }
    }
}

TEST(lock_text_rules, range_prefixes_and_quotes) {
    // The rows fit removing leading carets first and then leading tildes: "^~1.2" loses both,
    // "~^1.2" keeps its caret, "^" alone leaves nothing, and a caret after the digits is left
    // alone.
    const std::vector<std::pair<std::string_view, std::string_view>> ranges{
        {"^4.20.0", "4.20.0"},
        {"~1.2.3", "1.2.3"},
        {"^^1.2", "1.2"},
        {"^~1.2", "1.2"},
        {"~^1.2", "^1.2"},
        {">=1.0", ">=1.0"},
        {"workspace:^1.0", "workspace:^1.0"},
        {"", ""},
        {"^", ""},
        {"1.0^", "1.0^"},
    };
    for (const auto& [in, out] : ranges) EXPECT_EQ(strip_range_prefix(in), out) << in;
    // trim_quote_chars takes quote characters of either kind off both ends, so "\"'1.0'\"" becomes
    // 1.0 and a lone opening quote still goes, while a quote inside the text stays.
    const std::vector<std::pair<std::string_view, std::string_view>> quotes{
        {"\"'1.0'\"", "1.0"}, {"'\"'", ""}, {"a\"b", "a\"b"}, {"\"1.0", "1.0"}, {"", ""},
    };
    for (const auto& [in, out] : quotes) EXPECT_EQ(text::trim_quote_chars(in), out) << in;
    // trim_double_quotes touches only double quotes, so the inner apostrophes remain.
    EXPECT_EQ(text::trim_double_quotes("\"'1.2'\""), "'1.2'");
    // cut_at keeps the text before the first given character, and the whole text when that
    // character is absent.
    EXPECT_EQ(cut_at("4.0(x)_y", '('), "4.0");
    EXPECT_EQ(cut_at("4.0", '_'), "4.0");
}

// The rows show two passes: key lines anywhere in the file first, then indented blocks under a
// bare "name:" header; a pass-1 hit wins even when a block for the package comes earlier in the
// file.
TEST(pnpm_lock, key_lines_then_importer_blocks) {
    // In "/name@version:" keys the version is cut at "(" or "_"; in "name: version" lines the
    // value must start with a digit, keeps any suffix and loses its quotes, so "^4.0.0" and
    // "link:" give nothing; a block's "version:" value is cut at "(", is ended by an unindented or
    // empty line, and a tab still counts as indentation.
    run_cases(
        resolve_pnpm_lock,
        {
            {"v5 key with parenthesised peers", "openai", "packages:\n  /openai@4.20.0(zod@3.22.4):\n", "4.20.0"},
            {"v5 key with underscore peers", "openai", "  /openai@4.20.0_zod@3.22.4:\n", "4.20.0"},
            {"plain key keeps its underscore suffix", "openai", "  openai: 4.20.0_zod@3.22.4\n", "4.20.0_zod@3.22.4"},
            {"plain key keeps a parenthesis too", "openai", "  openai: 4.20.0(zod@3)\n", "4.20.0(zod@3)"},
            {"plain key, quoted", "openai", "  openai: '4.20.0'\n", "4.20.0"},
            {"plain key not a digit", "openai", "  openai: ^4.0.0\n", std::nullopt},
            {"link is nothing", "openai", "  openai: link:../x\n", std::nullopt},
            {"scoped quoted key", "@octokit/rest", "  '@octokit/rest@1.0.0':\n", "1.0.0"},
            {"first pass-1 line wins", "openai", "  openai: 4.1.0\n  /openai@4.2.0:\n", "4.1.0"},
            {"pass 1 beats an earlier block", "openai", "  openai:\n    version: 1.0.0\n  /openai@2.0.0:\n", "2.0.0"},
            {"empty key version falls to rule 2", "openai", "/openai@(x):\n", std::nullopt},
            {"v6 importer block", "openai",
             "importers:\n  .:\n    dependencies:\n      openai:\n        specifier: ^4.0.0\n"
             "        version: 4.20.0(zod@3.22.4)\n",
             "4.20.0"},
            {"v9 importer block", "stripe",
             "importers:\n  .:\n    dependencies:\n      stripe:\n        specifier: ^18.1.0\n        version: 18.1.0\n"
             "packages:\n  stripe@18.1.0:\n    resolution: {integrity: x}\n",
             "18.1.0"},
            {"quoted block header", "@octokit/rest", "      '@octokit/rest':\n        version: 20.1.2\n", "20.1.2"},
            {"empty version line gives empty", "openai", "  openai:\n    version:\n", ""},
            {"unindented line ends the block", "openai", "  openai:\nx: 1\n    version: 4.0.0\n", std::nullopt},
            {"empty line ends the block", "openai", "  openai:\n\n    version: 4.0.0\n", std::nullopt},
            {"tab keeps the block", "openai", "  openai:\n\tspecifier: x\n    version: 4.0.0\n", "4.0.0"},
            {"CRLF", "openai", "  openai:\r\n    specifier: ^4\r\n    version: 4.3.0\r\n", "4.3.0"},
            {"another package's key", "openai", "  /openai-extra@1.0.0:\n  openai-extra: 1.0.0\n", std::nullopt},
            {"no lines", "openai", "", std::nullopt},
        });
}

// An entry opens at a header line naming the package and ending in ":", and it runs until a blank
// line; the first version line inside it gives the answer, in classic "version \"x\"" or berry
// "version: x" form.
TEST(yarn_lock, entries_and_their_version_lines) {
    // Only a blank line closes an entry, so "openai@^4:" followed by "zod@^3:" still takes zod's
    // 3.0.0; a "version:" line with no value is passed over, while "version \"\"" gives an empty
    // string.
    run_cases(
        resolve_yarn_lock,
        {
            {"classic, several ranges", "openai", "\"openai@^4.0.0\", \"openai@^4.1.0\":\n  version \"4.20.0\"\n",
             "4.20.0"},
            {"berry", "openai", "\"openai@npm:^4.0.0\":\n  version: 4.20.0\n  resolution: \"x\"\n", "4.20.0"},
            {"unquoted header", "openai", "openai@npm:^4.0.0:\n  version: 4.20.0\n", "4.20.0"},
            {"header without colon opens nothing", "openai", "openai@^4.0.0\n  version \"4.20.0\"\n", std::nullopt},
            {"blank line ends the entry", "openai", "openai@^4:\n\n  version \"4.20.0\"\n", std::nullopt},
            {"another package's header", "openai", "openai-extra@^1:\n  version \"1.0.0\"\n", std::nullopt},
            {"single-field version line", "openai", "openai@^4:\n  version:\n  version \"4.1.0\"\n", "4.1.0"},
            {"quoted empty version", "openai", "openai@^4:\n  version \"\"\n", ""},
            {"only a blank line ends an entry", "openai", "openai@^4:\n  resolved x\nzod@^3:\n  version \"3.0.0\"\n",
             "3.0.0"},
            {"header without colon inside an entry", "openai", "openai@^4:\nopenai@^5\n  version \"4.5.0\"\n", "4.5.0"},
            {"scoped classic", "@octokit/rest",
             "\"@octokit/rest@*\", \"@octokit/rest@21.0.2\", \"@octokit/rest@^20.1.2\":\n  version \"20.1.2\"\n",
             "20.1.2"},
            {"CRLF", "openai", "openai@^4:\r\n  version \"4.2.0\"\r\n", "4.2.0"},
            {"the first entry wins", "openai", "openai@^3:\n  version \"3.0.0\"\n\nopenai@^4:\n  version \"4.0.0\"\n",
             "3.0.0"},
        });
}

// A line name = "openai" raises a flag that only a [[package]] line clears; the next version line
// while the flag is up gives the answer, so a version above the name line is never seen.
TEST(cargo_lock, version_after_the_name_line) {
    // Both lines need exactly " = " and an exact name: "version=\"1\"" and "async-openai" do not
    // match, while CRLF endings still do.
    run_cases(resolve_cargo_lock,
              {
                  {"ordinary block", "openai", "[[package]]\nname = \"openai\"\nversion = \"1.2.3\"\n", "1.2.3"},
                  {"version before name is not seen", "openai", "[[package]]\nversion = \"1.2.3\"\nname = \"openai\"\n",
                   std::nullopt},
                  {"lines between", "openai",
                   "[[package]]\nname = \"openai\"\nsource = \"x\"\nchecksum = \"y\"\nversion = \"2.0.0\"\n", "2.0.0"},
                  {"quoted empty", "openai", "[[package]]\nname = \"openai\"\nversion = \"\"\n", ""},
                  {"another name line keeps the flag", "openai",
                   "name = \"openai\"\nname = \"zod\"\nversion = \"3.1.0\"\n", "3.1.0"},
                  {"[[package]] clears it", "openai",
                   "name = \"openai\"\n[[package]]\nname = \"zod\"\nversion = \"3.1.0\"\n", std::nullopt},
                  {"needs blanks around =", "openai", "name = \"openai\"\nversion=\"1\"\n", std::nullopt},
                  {"name must be exact", "openai", "name = \"async-openai\"\nversion = \"0.14.3\"\n", std::nullopt},
                  {"CRLF", "openai", "[[package]]\r\nname = \"openai\"\r\nversion = \"1.0.0\"\r\n", "1.0.0"},
              });
}

// The first line in any section whose trimmed text starts "openai = " decides; the rows fit
// splitting that line at " = " and trimming double quotes from the second piece, which is why an
// inline table gives "{ version" and a comment leaves "1.2\" # pinned".
TEST(cargo_toml, declared_version_lines) {
    // Exactly one blank on each side of "=" is needed: "openai=" and "openai  =" find nothing, and
    // "async-openai" or "openai-x" never match the shorter name.
    run_cases(cargo_declared_version,
              {
                  {"plain", "openai", "[dependencies]\nopenai = \"1.2\"\n", "1.2"},
                  {"no blanks", "openai", "openai=\"1.2\"\n", std::nullopt},
                  {"two blanks", "openai", "openai  = \"1.2\"\n", std::nullopt},
                  {"inline table", "openai", "openai = { version = \"1.2\", features = [] }\n", "{ version"},
                  {"trailing comment", "openai", "openai = \"1.2\" # pinned\n", "1.2\" # pinned"},
                  {"apostrophes stay", "openai", "openai = '1.2'\n", "'1.2'"},
                  {"first line anywhere wins", "openai",
                   "[package]\nopenai = \"0.1\"\n[dependencies]\nopenai = \"1.2\"\n", "0.1"},
                  {"longer name", "openai", "async-openai = \"0.14.2\"\nopenai-x = \"1\"\n", std::nullopt},
                  {"indented, CRLF", "openai", "  openai = \"1.2\"  \r\n", "1.2"},
              });
}

// Unlike the line readers, this one reads a parsed JSON value: packages["node_modules/openai"] is
// tried first, then dependencies["openai"], and only a string version counts.
TEST(npm_lock, packages_map_then_dependencies_map) {
    struct npm_case {
        const char* what;
        const char* document;
        std::optional<std::string> expected;
    };
    // "node_modules/x/node_modules/openai" is not the top-level key, so it is ignored; a version
    // with blanks comes back exactly as stored.
    const std::vector<npm_case> cases{
        {"packages wins",
         R"({"packages":{"node_modules/openai":{"version":"4.2.0"}},"dependencies":{"openai":{"version":"3.0.0"}}})",
         "4.2.0"},
        {"old dependencies map", R"({"dependencies":{"openai":{"version":"3.0.0"}}})", "3.0.0"},
        {"non-string version falls through",
         R"({"packages":{"node_modules/openai":{"version":4}},"dependencies":{"openai":{"version":"3.0.0"}}})",
         "3.0.0"},
        {"nested node_modules do not count",
         R"({"packages":{"node_modules/x/node_modules/openai":{"version":"1.0.0"}}})", std::nullopt},
        {"taken untrimmed", R"({"packages":{"node_modules/openai":{"version":" 4.2.0 "}}})", " 4.2.0 "},
        {"not an object", R"(["openai"])", std::nullopt},
        {"nothing", R"({})", std::nullopt},
    };
    for (const auto& c : cases) {
        auto document = json::parse_value(c.document);
        // A row whose document fails to parse stops here, so the lookup below always receives a
        // parsed value.
        ASSERT_TRUE(document.ok()) << c.what;
        const auto found = resolve_npm_lock(document.value(), "openai");
        // Comparing presence first keeps *c.expected from being read when the row expects nothing.
        ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.what;
        if (found) {
            EXPECT_EQ(*found, *c.expected) << c.what;
        }
    }
}

}  // namespace
}  // namespace tolvane::fixweave
