// The escapes of values from outside input in generated JavaScript and Python source,
// each on its own: what each one changes, and the direction controls written everywhere.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/source_escapes.hpp"

namespace tolvane::text {
namespace {

using append_fn = void (*)(std::string&, std::string_view);

struct escape_case {
    const char* name;
    append_fn append;
    std::string_view input;
    std::string_view output;
};

const escape_case escape_cases[] = {
    {"js plain", append_javascript_string, "data.id \u00E9\"x\u2192\u200D", "data.id \u00E9\"x\u2192\u200D"},
    {"js line separators", append_javascript_string, "a\u2028b\u2029", "a\\u2028b\\u2029"},
    // The runner opens the path of a source-map directive wherever the text stands.
    {"js source directives", append_javascript_string,
     "//# sourceMappingURL=/p //@ sourceURL=x sourceURL =y SourceURL=z =sourceURL",
     "//# sourceMappingURL\\x3d/p //@ sourceURL\\x3dx sourceURL =y SourceURL=z =sourceURL"},
    {"js comment source directives", append_javascript_comment,
     "//# sourceMappingURL=/p sourceURL=", "//# sourceMappingURL\\x3d/p sourceURL\\x3d"},
    {"py keeps directives and separators", append_python_string, "sourceMappingURL=/p\u2028",
     "sourceMappingURL=/p\u2028"},
    {"js quote backslash breaks", append_javascript_string, "a'b\\c\nd\re", "a\\'b\\\\c\\nd\\re"},
    {"js environment words", append_javascript_string, "@vitest-environment x @jest-environment y @vitest @x",
     "\\u0040vitest-environment x \\u0040jest-environment y @vitest @x"},
    {"py plain", append_python_string, "data.id \u00E9\"x@vitest-environment", "data.id \u00E9\"x@vitest-environment"},
    {"py quote backslash breaks", append_python_string, "a'b\\c\nd\re", "a\\'b\\\\c\\nd\\re"},
    {"docstring plain", append_docstring, "parameter 'limit' \u00E9", "parameter 'limit' \u00E9"},
    {"docstring quotes and backslash", append_docstring, "\"\"\"x\\\"", "\\\"\\\"\\\"x\\\\\\\""},
    {"docstring line breaks stay text", append_docstring, "a\n>>> b\r\n", "a\\\\n>>> b\\\\r\\\\n"},
    {"js comment", append_javascript_comment, "a'\\\"b\nc\rd\u2028e\u2029f\u0085g",
     "a'\\\"b\\nc\\rd\\u2028e\\u2029f\u0085g"},
    {"js comment environment word", append_javascript_comment, "x @vitest-environment-options {}",
     "x \\u0040vitest-environment-options {}"},
    {"js comment near separators", append_javascript_comment, "\xE2\x80\xA7\xE2\x80", "\xE2\x80\xA7\xE2\x80"},
    {"py comment", append_python_comment, "a'\\\"b\nc\rd\u2028", "a'\\\"b\\nc\\rd\u2028"},
    {"py comment encoding declaration", append_python_comment, "-*- coding: utf-7 -*- coding=latin-1 coding :x",
     "-*- coding\\x3a utf-7 -*- coding\\x3dlatin-1 coding :x"},
    {"py comment declaration at the start", append_python_comment, ":coding:", ":coding\\x3a"},
    // An escape's last hex digit never begins the word "coding".
    {"py comment escape before oding", append_python_comment, "\u202Coding: x", "\\u202Coding: x"},
    // Python compiles no source text with a NUL in it; a JavaScript file may hold one.
    {"py NUL", append_python_string, std::string_view("a\0b\0", 4), "a\\x00b\\x00"},
    {"docstring NUL", append_docstring, std::string_view("\0\n", 2), "\\x00\\\\n"},
    {"py comment NUL", append_python_comment, std::string_view("v\0", 2), "v\\x00"},
    {"js NUL", append_javascript_string, std::string_view("a\0b", 3), std::string_view("a\0b", 3)},
};

TEST(source_escapes, each_escape_changes_only_what_could_leave_its_place) {
    for (const escape_case& c : escape_cases) {
        std::string out = "<";
        c.append(out, c.input);
        EXPECT_EQ(out, "<" + std::string(c.output)) << c.name;
    }
}

// Every text-direction control, then characters next to them in code or bytes (U+061B,
// U+200D, U+2065, U+206A, U+2030) and cut-off or ill-formed sequences, which stay as
// they are.
TEST(source_escapes, direction_controls_are_written_as_escapes_everywhere) {
    const std::string controls = "\u061C\u200E\u200F\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u2069";
    const std::string escaped = "\\u061C\\u200E\\u200F\\u202A\\u202B\\u202C\\u202D\\u202E\\u2066\\u2067\\u2068\\u2069";
    const std::string neighbours = "\u061B\u200D\u2065\u206A\u2030";
    const append_fn appenders[] = {append_javascript_string, append_python_string, append_docstring,
                                   append_javascript_comment, append_python_comment};
    for (const append_fn append : appenders) {
        std::string out;
        append(out, "a" + controls + neighbours + "\xD8");
        EXPECT_EQ(out, "a" + escaped + neighbours + "\xD8");
        out.clear();
        append(out, "\xE2\x80");
        EXPECT_EQ(out, "\xE2\x80");
        // Ill-formed: the third byte would give U+2029 or U+202E if its top bits were ignored.
        out.clear();
        append(out, "\xE2\x80i\xE2\x80n");
        EXPECT_EQ(out, "\xE2\x80i\xE2\x80n");
    }
}

}  // namespace
}  // namespace tolvane::text
