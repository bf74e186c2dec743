// Plan records: reading both forms, enumerations, defaults, failures, and the round trip.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "model/plan.hpp"
#include "shared_tables.hpp"

namespace model = tolvane::model;

namespace {

using model::PlanStatus;
using model::Severity;
using model::UnresolvedReason;

// Sets every field to a value the writer must handle: quotes in api_name, a tab in the change
// summary and upstream change, leading spaces in a line content, and an absent inferred_operation.
// sample_text is its exact written form.
model::MaintenancePlan sample_plan() {
    model::MaintenancePlan plan;
    plan.status = PlanStatus::ActionRequired;
    plan.api_name = "Pay \"API\"";
    plan.old_version = "1.0";
    plan.new_version = "2.0";
    plan.breaking_changes = 2;
    plan.total_affected_files = 1;
    plan.total_affected_callsites = 1;
    model::ImpactedEndpoint e;
    e.path = "/v1/charges";
    e.method = "post";
    e.change_summary = {"removed\tfield"};
    e.severity = Severity::Breaking;
    e.affected_callsites = {{"src/a.ts", 3, "  pay.charges.create(x);", "charges.create"}};
    e.confirmed_count = 1;
    e.false_positive_count = 0;
    e.unresolvable_count = 1;
    e.total_sdk_references = 2;
    e.unresolved_callsites = {
        {UnresolvedReason::CustomWrapper, "src/b.py", 9, "send(x);", "Pay", std::nullopt, "why", "no"}};
    plan.impacted_endpoints = {e};
    plan.patch_targets = {{"src/a.ts", {3}, "POST /v1/charges", "removed\tfield"}};
    plan.verification_specs = {{"/v1/charges", "post", {"amount"}}};
    return plan;
}

// The layout follows from this text: two spaces of indent per level, a space after each colon,
// keys in declaration order, quotes written as \" and tabs as \t, an absent optional written as
// null, and an empty list written as [] on the key's own line.
const char* const sample_text = R"({
  "status": "ActionRequired",
  "api_name": "Pay \"API\"",
  "old_version": "1.0",
  "new_version": "2.0",
  "breaking_changes": 2,
  "total_affected_files": 1,
  "total_affected_callsites": 1,
  "impacted_endpoints": [
    {
      "path": "/v1/charges",
      "method": "post",
      "change_summary": [
        "removed\tfield"
      ],
      "severity": "Breaking",
      "affected_callsites": [
        {
          "file_path": "src/a.ts",
          "line_number": 3,
          "line_content": "  pay.charges.create(x);",
          "matched_pattern": "charges.create"
        }
      ],
      "confirmed_count": 1,
      "false_positive_count": 0,
      "unresolvable_count": 1,
      "total_sdk_references": 2,
      "unresolved_callsites": [
        {
          "reason": "CustomWrapper",
          "file_path": "src/b.py",
          "line_number": 9,
          "source_text": "send(x);",
          "provider": "Pay",
          "inferred_operation": null,
          "confidence_evidence": "why",
          "why_autofix_disabled": "no"
        }
      ],
      "provably_unaffected_callsites": []
    }
  ],
  "patch_targets": [
    {
      "file_path": "src/a.ts",
      "line_numbers": [
        3
      ],
      "reason": "POST /v1/charges",
      "upstream_change": "removed\tfield"
    }
  ],
  "verification_specs": [
    {
      "endpoint": "/v1/charges",
      "method": "post",
      "fields_to_verify": [
        "amount"
      ]
    }
  ]
})";

// An endpoint in object form around `lists` (which may add the two defaulted lists).
std::string endpoint_object(const std::string& lists) {
    // `lists` is appended straight after total_sdk_references, so a non-empty value must begin
    // with a comma, as every caller's does. With "" the endpoint has neither unresolved_callsites
    // nor provably_unaffected_callsites.
    return R"({"path":"/p","method":"get","change_summary":[],"severity":"Info","affected_callsites":[],)"
           R"("confirmed_count":0,"false_positive_count":0,"unresolvable_count":0,"total_sdk_references":0)" +
           lists + "}";
}

// A plan whose only endpoint is `endpoint`.
std::string plan_with_endpoint(const std::string& endpoint) {
    return R"({"status":"NoImpact","api_name":"A","old_version":"1","new_version":"2","breaking_changes":0,)"
           R"("total_affected_files":0,"total_affected_callsites":0,"impacted_endpoints":[)" +
           endpoint + R"(],"patch_targets":[],"verification_specs":[]})";
}

// The seven required fields of an unresolved call site in object form, without inferred_operation,
// so a test can append it or leave it out.
const std::string unresolved_fields =
    R"("reason":"ImportReference","file_path":"f","line_number":1,"source_text":"s","provider":"P",)"
    R"("confidence_evidence":"c","why_autofix_disabled":"w")";

// Success gives an empty string, so a test compares success and failure with the same EXPECT_EQ.
std::string failure_of(const std::string& text) {
    auto r = model::read_maintenance_plan(text);
    return r.ok() ? "" : r.message();
}

// The message without its position, for cases whose position is checked elsewhere.
std::string reason_of(const std::string& text) {
    // A message without " at line " makes rfind return npos, and the whole message is kept; a
    // successful read stays empty. rfind takes the last match, so only the trailing position is
    // cut.
    std::string m = failure_of(text);
    return m.substr(0, m.rfind(" at line "));
}

// The second check pins the defaults: an empty plan is written with status Clean, empty strings,
// zero counts and empty lists.
TEST(plan_writer, writes_every_key_in_declared_order) {
    EXPECT_EQ(model::write_maintenance_plan(sample_plan()), sample_text);
    EXPECT_EQ(model::write_maintenance_plan(model::MaintenancePlan{}),
              "{\n  \"status\": \"Clean\",\n  \"api_name\": \"\",\n  \"old_version\": \"\",\n  \"new_version\": \"\",\n"
              "  \"breaking_changes\": 0,\n  \"total_affected_files\": 0,\n  \"total_affected_callsites\": 0,\n"
              "  \"impacted_endpoints\": [],\n  \"patch_targets\": [],\n  \"verification_specs\": []\n}");
}

// The odd plan could never come from a consistent analysis. Reading it back unchanged shows the
// reader keeps values as stored and neither recomputes nor normalizes them.
TEST(plan_reader, written_plan_reads_back_equal) {
    auto r = model::read_maintenance_plan(sample_text);
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(r.value(), sample_plan());
    model::MaintenancePlan odd = sample_plan();
    odd.impacted_endpoints[0].confirmed_count = 5;  // disagrees with its list: read as stored
    odd.impacted_endpoints[0].affected_callsites.clear();
    // Duplicate and unsorted line numbers must come back in the same order, neither deduplicated
    // nor sorted.
    odd.patch_targets[0].line_numbers = {3, 3, 1};
    odd.impacted_endpoints[0].unresolved_callsites[0].inferred_operation = "op";
    // 18446744073709551615 is 2^64-1, the largest unsigned 64-bit count, and it must read back
    // exactly.
    odd.breaking_changes = 18446744073709551615u;
    auto again = model::read_maintenance_plan(model::write_maintenance_plan(odd));
    ASSERT_TRUE(again.ok()) << again.message();
    EXPECT_EQ(again.value(), odd);
}

// Any record may also be an array of its field values in declaration order, and any enumeration an
// object mapping its name to null. Mixing these forms must give the same plan as sample_text.
TEST(plan_reader, array_forms_read_like_objects) {
    const std::string array_plan =
        R"(["ActionRequired","Pay \"API\"","1.0","2.0",2,1,1,)"
        R"([["/v1/charges","post",["removed\tfield"],{"Breaking":null},[["src/a.ts",3,"  pay.charges.create(x);","charges.create"]],)"
        R"(1,0,1,2,[[{"CustomWrapper":null},"src/b.py",9,"send(x);","Pay",null,"why","no"]]]],)"
        R"([["src/a.ts",[3],"POST /v1/charges","removed\tfield"]],[["/v1/charges","post",["amount"]]]])";
    auto r = model::read_maintenance_plan(array_plan);
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(r.value(), sample_plan());
    // rfind finds the last ",[["/v1", which is the start of verification_specs, so the cut leaves
    // nine of the ten values. The error points at the closing bracket, the last character, so its
    // column equals the text's length.
    const std::string nine = array_plan.substr(0, array_plan.rfind(",[[\"/v1")) + "]";
    EXPECT_EQ(failure_of(nine), "invalid length 9, expected struct MaintenancePlan with 10 elements at line 1 column " +
                                    std::to_string(nine.size()));
}

// Both trailing lists may be left out of an endpoint object. They read as empty and are written
// back explicitly, but an explicit null is still refused.
TEST(plan_reader, endpoint_lists_default_when_left_out) {
    auto r = model::read_maintenance_plan(plan_with_endpoint(endpoint_object("")));
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_TRUE(r.value().impacted_endpoints.at(0).unresolved_callsites.empty());
    EXPECT_TRUE(r.value().impacted_endpoints.at(0).provably_unaffected_callsites.empty());
    const std::string written = model::write_maintenance_plan(r.value());
    EXPECT_NE(written.find("\"unresolved_callsites\": [],\n"), std::string::npos);
    EXPECT_NE(written.find("\"provably_unaffected_callsites\": []\n"), std::string::npos);
    EXPECT_EQ(reason_of(plan_with_endpoint(endpoint_object(R"(,"unresolved_callsites":null)"))),
              "invalid type: null, expected a sequence");
}

// In array form an endpoint needs nine values, followed by its two defaulted lists, which may only
// be dropped from the end.
TEST(plan_reader, endpoint_array_form_takes_9_10_or_11_values) {
    // These are path, method, change summary, severity, affected call sites and three counts;
    // total_sdk_references would be the ninth.
    const std::string first8 = R"(["/p","get",[],"Info",[],0,0,0)";
    EXPECT_EQ(failure_of(plan_with_endpoint(first8 + ",0]")), "");
    EXPECT_EQ(failure_of(plan_with_endpoint(first8 + ",0,[]]")), "");
    EXPECT_EQ(failure_of(plan_with_endpoint(first8 + ",0,[],[]]")), "");
    const std::string short_plan = plan_with_endpoint(first8 + "]");
    // The message names 11, the full length, even for the shortest form. ",0,0,0]" is 7 characters
    // long, so find plus 7 is the 1-based column of its "]".
    EXPECT_EQ(failure_of(short_plan),
              "invalid length 8, expected struct ImpactedEndpoint with 11 elements at line 1 column " +
                  std::to_string(short_plan.find(",0,0,0]") + 7));
    // A twelfth value gives trailing characters, not a length error. find gives the 0-based index
    // of the extra list's comma, and plus 2 is the 1-based column of the "[" after it.
    const std::string long_plan = plan_with_endpoint(first8 + ",0,[],[],[]]");
    EXPECT_EQ(failure_of(long_plan),
              "trailing characters at line 1 column " + std::to_string(long_plan.find(",[]]") + 2));
}

// inferred_operation may be missing or null in object form. It reads as empty either way and is
// always written as null.
TEST(plan_reader, unresolved_inferred_operation) {
    const auto plan_with_unresolved = [](const std::string& unresolved) {
        return plan_with_endpoint(endpoint_object(R"(,"unresolved_callsites":[)" + unresolved + "]"));
    };
    for (const std::string& extra : {std::string(), std::string(R"(,"inferred_operation":null)")}) {
        auto r = model::read_maintenance_plan(plan_with_unresolved("{" + unresolved_fields + extra + "}"));
        ASSERT_TRUE(r.ok()) << r.message();
        EXPECT_FALSE(r.value().impacted_endpoints[0].unresolved_callsites.at(0).inferred_operation.has_value());
        EXPECT_NE(model::write_maintenance_plan(r.value()).find("\"inferred_operation\": null,"), std::string::npos);
    }
    EXPECT_EQ(reason_of(plan_with_unresolved("{" + unresolved_fields +
                                             R"(,"inferred_operation":null,"inferred_operation":null})")),
              "duplicate field `inferred_operation`");
    // Unlike the endpoint's trailing lists, no shorter array form is accepted here: five values
    // and seven values both fail.
    EXPECT_EQ(reason_of(plan_with_unresolved(R"(["ImportReference","f",1,"s","P"])")),
              "invalid length 5, expected struct UnresolvedCallsite with 8 elements");
    EXPECT_EQ(reason_of(plan_with_unresolved(R"(["ImportReference","f",1,"s","P",null,"c"])")),
              "invalid length 7, expected struct UnresolvedCallsite with 8 elements");
}

struct enum_case {
    const char* value;
    // Holds the expected message with its position removed, as reason_of returns it.
    const char* reason;  // empty when read
};

// Each case's value put in place of `placeholder` in `text`, read as a plan.
void expect_forms(const std::string& text, std::string_view placeholder, std::span<const enum_case> cases) {
    for (const enum_case& c : cases) {
        std::string plan = text;
        plan.replace(plan.find(placeholder), placeholder.size(), c.value);
        EXPECT_EQ(reason_of(plan), c.reason) << c.value;
    }
}

// A severity reads from its name as a string, or from a one-key object mapping that name to null,
// with whitespace allowed. Case matters, and other shapes get only the plain "expected value",
// except a non-null payload, which is reported as not a unit.
TEST(plan_reader, severity_forms) {
    const enum_case cases[] = {
        {R"("Warning")", ""},
        {R"({"Warning":null})", ""},
        {R"({ "Warning" : null })", ""},
        {R"("warning")", "unknown variant `warning`, expected one of `Info`, `Warning`, `Breaking`"},
        {R"("Critical")", "unknown variant `Critical`, expected one of `Info`, `Warning`, `Breaking`"},
        {"null", "expected value"},
        {"1", "expected value"},
        {R"(["Warning"])", "expected value"},
        {R"({"Warning":0})", "invalid type: integer `0`, expected unit"},
        {R"({"Warning":null,"Info":null})", "expected value"},
        {"{}", "expected value"},
    };
    expect_forms(plan_with_endpoint(endpoint_object("")), R"("Info")", cases);
}

// Plan status follows the same rules as severity: the name as a string or as a null-valued key,
// matched by exact case.
TEST(plan_reader, status_forms) {
    const enum_case cases[] = {
        {R"("NoImpact")", ""},
        {R"({"Clean":null})", ""},
        {R"({"Clean":1})", "invalid type: integer `1`, expected unit"},
        {R"("clean")", "unknown variant `clean`, expected one of `Clean`, `NoImpact`, `ActionRequired`"},
        {R"("No_Impact")", "unknown variant `No_Impact`, expected one of `Clean`, `NoImpact`, `ActionRequired`"},
    };
    expect_forms(plan_with_endpoint(endpoint_object("")), R"("NoImpact")", cases);
}

// The names must be listed in enumerator order, since the loop casts each index to
// UnresolvedReason and expects that name for it.
TEST(plan_reader, every_unresolved_reason_reads_and_writes_back_by_name) {
    const char* names[] = {"ImportReference",
                           "TypeReference",
                           "DynamicMethodChain",
                           "DynamicEndpointConstruction",
                           "CustomWrapper",
                           "GenericHttpClient",
                           "GeneratedCode",
                           "ReflectionOrMetaprogramming",
                           "MissingSpecMapping",
                           "AmbiguousOperation",
                           "RuntimeOnlyDependency",
                           "InsufficientEvidence",
                           "UnsupportedLanguageConstruct"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const auto reason = static_cast<UnresolvedReason>(i);
        EXPECT_EQ(model::unresolved_reason_name(reason), names[i]);
        std::string fields = unresolved_fields;
        // 15 is the length of "ImportReference", the name being replaced.
        fields.replace(fields.find("ImportReference"), 15, names[i]);
        auto r = model::read_maintenance_plan(
            plan_with_endpoint(endpoint_object(R"(,"unresolved_callsites":[{)" + fields + "}]")));
        ASSERT_TRUE(r.ok()) << names[i] << ": " << r.message();
        EXPECT_EQ(r.value().impacted_endpoints[0].unresolved_callsites[0].reason, reason);
        EXPECT_NE(model::write_maintenance_plan(r.value()).find("\"reason\": \"" + std::string(names[i]) + "\""),
                  std::string::npos);
    }
    EXPECT_EQ(model::severity_name(Severity::Warning), "Warning");
    EXPECT_EQ(model::plan_status_name(PlanStatus::ActionRequired), "ActionRequired");
    // The object holds nothing but an unknown reason. The unknown name is reported instead of the
    // missing fields, and the message lists all thirteen names in enumerator order.
    const std::string bad = plan_with_endpoint(endpoint_object(R"(,"unresolved_callsites":[{"reason":"Nope"}])"));
    EXPECT_EQ(reason_of(bad),
              "unknown variant `Nope`, expected one of `ImportReference`, `TypeReference`, `DynamicMethodChain`, "
              "`DynamicEndpointConstruction`, `CustomWrapper`, `GenericHttpClient`, `GeneratedCode`, "
              "`ReflectionOrMetaprogramming`, `MissingSpecMapping`, `AmbiguousOperation`, `RuntimeOnlyDependency`, "
              "`InsufficientEvidence`, `UnsupportedLanguageConstruct`");
}

// The texts of tests/data/malformed_plans.json, which the Python tests give to both
// report renderers. One pass: the first failure in text order wins over anything later.
TEST(plan_reader, messages_and_positions) {
    // Each case pairs an input text with its full expected message, position included.
    const tolvane::json::value table = tolvane::shared_tables::load("malformed_plans.json");
    for (const tolvane::json::value& c : tolvane::shared_tables::cases_of(table)) {
        const std::string text = tolvane::shared_tables::text_at(c, "text");
        EXPECT_EQ(failure_of(text), tolvane::shared_tables::text_at(c, "message")) << text;
    }
    // Trailing spaces, tabs and line breaks after the plan are not counted as trailing characters.
    EXPECT_EQ(failure_of(sample_text + std::string(" \n\t\r\n")), "");
}

// A count must be a JSON integer from 0 to 2^64-1. A larger integer is read as floating point and
// refused as such, and an exponent form is a float even when its value is whole.
TEST(plan_reader, counts_refuse_what_is_no_unsigned_integer) {
    const enum_case cases[] = {
        {"0", ""},
        {"18446744073709551615", ""},
        {"-1", "invalid value: integer `-1`, expected size_t"},
        {"1.5", "invalid type: floating point `1.5`, expected size_t"},
        {"1e2", "invalid type: floating point `100.0`, expected size_t"},
        {"\"5\"", "invalid type: string \"5\", expected size_t"},
        {"18446744073709551616", "invalid type: floating point `1.8446744073709552e+19`, expected size_t"},
    };
    for (const enum_case& c : cases) {
        std::string plan = plan_with_endpoint(endpoint_object(""));
        // "breaking_changes": is 19 characters long, so plus 19 lands on the 0 that replace swaps
        // for the case's value.
        plan.replace(plan.find("\"breaking_changes\":0") + 19, 1, c.value);
        EXPECT_EQ(reason_of(plan), c.reason) << c.value;
    }
}

// Unknown keys are skipped at plan, endpoint and call-site level, however deeply their values
// nest. Key matching is exact, so "Status" is unknown as well and does not clash with status.
TEST(plan_reader, unknown_keys_at_every_level_are_dropped) {
    std::string plan = plan_with_endpoint(endpoint_object(
        R"(,"extra":{"deep":[[[[{"a":null}]]]]},"provably_unaffected_callsites":[{"file_path":"f","line_number":2,)"
        R"("line_content":"l","matched_pattern":"m","x":[true,false]}])"));
    // Inserting at index 1 puts these keys just after the opening brace, ahead of status.
    plan.insert(1, R"("note":"dropped","Status":1,)");
    auto r = model::read_maintenance_plan(plan);
    ASSERT_TRUE(r.ok()) << r.message();
    const std::string written = model::write_maintenance_plan(r.value());
    EXPECT_EQ(written.find("note"), std::string::npos);
    EXPECT_EQ(written.find("extra"), std::string::npos);
    // The known fields of a call site that also carries an unknown key are still read.
    EXPECT_EQ(r.value().impacted_endpoints[0].provably_unaffected_callsites.at(0).line_number, 2u);
}

// The whole text must be one top-level list, whose items may mix object and array forms.
TEST(verification_specs_reader, whole_text_is_one_list) {
    auto r = model::read_verification_specs(
        R"([{"endpoint":"/a","method":"get","fields_to_verify":["x"]},["/b","put",[]]])");
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(r.value(), (std::vector<model::VerificationSpec>{{"/a", "get", {"x"}}, {"/b", "put", {}}}));
    EXPECT_TRUE(model::read_verification_specs(" [] ").value().empty());
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"5", "invalid type: integer `5`, expected a sequence at line 1 column 1"},
        {"null", "invalid type: null, expected a sequence at line 1 column 4"},
        {R"({"endpoint":"/a","method":"get","fields_to_verify":[]})",
         "invalid type: map, expected a sequence at line 1 column 0"},
        {"[] []", "trailing characters at line 1 column 4"},
        {R"([["/b","put"]])", "invalid length 2, expected struct VerificationSpec with 3 elements at line 1 column 13"},
        {R"([{"endpoint":"/a","method":"get"}])", "missing field `fields_to_verify` at line 1 column 33"},
    };
    for (const auto& c : cases) {
        auto f = model::read_verification_specs(c.text);
        ASSERT_FALSE(f.ok()) << c.text;
        EXPECT_EQ(f.message(), c.message) << c.text;
    }
}

}  // namespace
