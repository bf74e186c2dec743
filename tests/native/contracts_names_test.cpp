// Assertions built from fields, pytest class and test names, and the language choice.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "contracts/contract_names.hpp"
#include "contracts/contract_suite.hpp"
#include "contracts/contract_writers.hpp"

namespace tolvane::contracts {
namespace {

struct assertion_case {
    const char* field;
    bool request;  // RequestHasParam, else ResponseHasField
    const char* path_or_name;
    const char* message;
};

const assertion_case assertion_cases[] = {
    {"parameters.limit", true, "limit", "parameter 'limit' must be present in request"},
    {"parameters.", true, "", "parameter '' must be present in request"},
    {"parameters.parameters.x", true, "parameters.x", "parameter 'parameters.x' must be present in request"},
    {"response.data.id", false, "data.id", "response field 'data.id' must exist in new schema"},
    {"response.", false, "", "response field '' must exist in new schema"},
    {"id", false, "id", "field 'id' must be verified"},
    {"Parameters.x", false, "Parameters.x", "field 'Parameters.x' must be verified"},
    {"parameters", false, "parameters", "field 'parameters' must be verified"},
    {"", false, "", "field '' must be verified"},
};

TEST(contract_names, assertions_follow_the_field_prefix) {
    for (const assertion_case& c : assertion_cases) {
        const ContractAssertion a = build_assertion(c.field);
        EXPECT_EQ(a.message, c.message) << c.field;
        if (c.request) {
            ASSERT_TRUE(std::holds_alternative<RequestHasParam>(a.kind)) << c.field;
            EXPECT_EQ(std::get<RequestHasParam>(a.kind).name, c.path_or_name) << c.field;
        } else {
            ASSERT_TRUE(std::holds_alternative<ResponseHasField>(a.kind)) << c.field;
            EXPECT_EQ(a.path, c.path_or_name) << c.field;
        }
    }
}

TEST(contract_names, suite_keeps_spec_order_and_repeated_fields) {
    const ContractSuite suite =
        build_contract_suite("api", "1", "2", {{"/a", "get", {"x", "x", "parameters.y"}}, {"/b", "POST", {}}});
    ASSERT_EQ(suite.test_cases.size(), 2u);
    EXPECT_EQ(suite.test_cases[0].endpoint, "/a");
    ASSERT_EQ(suite.test_cases[0].assertions.size(), 3u);
    EXPECT_EQ(suite.test_cases[0].assertions[0].message, suite.test_cases[0].assertions[1].message);
    EXPECT_TRUE(std::holds_alternative<RequestHasParam>(suite.test_cases[0].assertions[2].kind));
    EXPECT_EQ(suite.test_cases[1].method, "POST");  // stored as given
    EXPECT_TRUE(suite.test_cases[1].assertions.empty());
}

struct class_case {
    const char* method;
    const char* endpoint;
    const char* name;
};

const class_case class_cases[] = {
    {"get", "/charges/{charge}/capture", "TestGet_charges_charge_capture"},
    {"post", "/payment-methods", "TestPost_paymentmethods"},
    {"delete", "/customers/{customer}", "TestDelete_customers_customer"},
    {"get", "/v1.2/files.json", "TestGet_v12_filesjson"},
    {"", "/x", "Test_x"},
    {"get", "", "TestGet"},
    // Non-ASCII letters and numbers stay when Python reads them as themselves in a name;
    // the first character of the method takes its full upper-case mapping.
    {"\u00E9x", "/caf\u00E9/\u0663/\u3007", "Test\u00C9x_caf\u00E9_\u0663_\u3007"},
    // Not so: No (x², ½), So that is Alphabetic (ⓐ), Lo outside XID_Continue (U+FDFA),
    // changed by NFKC (Ⅻ, the ligature ﬁ), assigned after Unicode 13.0 (U+1E290).
    {"get", "/x\u00B2\u00BD\u24D0\uFDFA\u216B\uFB01\U0001E290y", "TestGet_xy"},
    {"\u00B2x", "/a", "Testx_a"},
    // Combining marks in canonical order, as Python's NFKC would put them.
    {"get", "/\u05D0\u05B4\u05B0\u05B4_\u05D1\u05B0", "TestGet_\u05D0\u05B0\u05B4\u05B4_\u05D1\u05B0"},
    {"\u00DFx", "/a", "TestSSx_a"},
    // Blanks, punctuation, quotes and line breaks all disappear.
    {"g e\tt", "/a b/'x'\n\"y\"\u00A0z\u2028;", "TestGet_ab_xyz"},
};

TEST(contract_names, class_names_keep_only_underscores_and_alphanumerics) {
    for (const class_case& c : class_cases) {
        std::string out;
        append_class_name(out, c.method, c.endpoint);
        EXPECT_EQ(out, c.name) << c.method << " " << c.endpoint;
    }
}

struct test_name_case {
    const char* message;
    const char* name;
};

const test_name_case test_name_cases[] = {
    {"parameter 'limit' must be present in request", "test_parameter__limit__must_be_present_in_request"},
    {"response field 'data.id' must exist in new schema", "test_response_field__data_id__must_exist_in_new_schema"},
    {"field 'payment-method' must be verified", "test_field__payment_method__must_be_verified"},
    {"Field 'ID_2'", "test_field__id_2_"},
    // One "_" per character, whatever its length in bytes.
    {"a\u00A0\u2028\U0001F600b", "test_a___b"},
    {"\u00C9T\u00C9 \u0663\u3007", "test_\u00E9t\u00E9_\u0663\u3007"},
    // What Python would not read as itself becomes "_" as well, after lower-casing:
    // the ohm sign lower-cases to ω, which stays.
    {"x\u00B2\u216B\uFB01\U0001E290\u2126\u05D0\u05B4\u05B0", "test_x____\u03C9\u05D0\u05B0\u05B4"},
    // Replaced first, lower-cased second: the apostrophe became "_", which ends the
    // word, so the sigma is final.
    {"\u039F\u0394\u039F\u03A3'x", "test_\u03BF\u03B4\u03BF\u03C2_x"},
    // İ lower-cases to i and U+0307, a mark that NFKC may join to what is before it.
    {"\u0130", "test_i_"},
    {"", "test_"},
};

TEST(contract_names, test_names_replace_every_other_character_and_lower_case) {
    for (const test_name_case& c : test_name_cases) {
        std::string out;
        append_test_name(out, c.message);
        EXPECT_EQ(out, c.name) << c.message;
    }
}

struct language_case {
    const char* lang;
    bool accepted;
    contract_language language;
};

const language_case language_cases[] = {
    {"ts", true, contract_language::vitest},
    {"typescript", true, contract_language::vitest},
    {"TypeScript", true, contract_language::vitest},
    {"JS", true, contract_language::vitest},
    {"javascript", true, contract_language::vitest},
    {"py", true, contract_language::pytest},
    {"PYTHON", true, contract_language::pytest},
    {"tsx", false, {}},
    {" ts", false, {}},
    {"ts\n", false, {}},
    {"", false, {}},
    {"pytest", false, {}},
    {"vitest", false, {}},
    {"\u0130s", false, {}},
};

TEST(contract_names, language_is_chosen_after_lower_casing_without_trimming) {
    for (const language_case& c : language_cases) {
        const outcome<contract_language> chosen = select_contract_language(c.lang);
        ASSERT_EQ(chosen.ok(), c.accepted) << c.lang;
        if (c.accepted) {
            EXPECT_EQ(chosen.value(), c.language) << c.lang;
        } else {
            EXPECT_EQ(chosen.message(), std::string("Unsupported contract language: '") + c.lang +
                                            "' (supported: 'typescript', 'python')");
        }
    }
}

}  // namespace
}  // namespace tolvane::contracts
