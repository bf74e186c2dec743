// Reading workflow documents: every record form, the defaults, and the exact messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workflow/workflow_reader.hpp"

namespace tolvane::workflow {
namespace {

using tag = StepKind::tag;

// Builds a step kind with an empty second field, which is how every kind other than Command
// appears in the expected values; the reader gives a unit kind no text.
StepKind unit(tag t) { return StepKind{t, ""}; }
// The Command kind keeps its command text in the second field; the accepted cases expect the same
// text whether it came from an object with "cmd" or from a one-element array.
StepKind command(std::string cmd) { return StepKind{tag::Command, std::move(cmd)}; }

// The default arguments match what the accepted cases expect when a step omits a field: empty
// compartment, no dependencies and a timeout of 0. Callers list the fields in the same order as
// the positional step array, which is name, kind, compartment, depends_on, timeout_s.
WorkflowStep make_step(std::string name, StepKind kind, std::string compartment = "",
                       std::vector<std::string> depends_on = {}, std::uint64_t timeout_s = 0) {
    // Fields are given in declaration order to the aggregate, so this order must follow the
    // WorkflowStep layout.
    return WorkflowStep{std::move(name), std::move(kind), std::move(compartment), std::move(depends_on), timeout_s};
}

// Expected value for a document that gives only the name "w", a Manual trigger and the steps: the
// description, api_name and schedule_cron all stay empty.
WorkflowDef minimal(std::vector<WorkflowStep> steps = {}) {
    // The trigger fields are kind, api_name and schedule_cron, the same order the positional
    // trigger array uses.
    return WorkflowDef{"w", "", TriggerConfig{TriggerKind::Manual, "", ""}, std::move(steps)};
}

// One accepted document: the label tags failures through SCOPED_TRACE, and the parsed text must
// compare equal to expected as a whole.
struct read_case {
    const char* label;
    std::string text;
    // Compared with operator== on the whole definition, so any field the reader fills wrongly
    // fails the case, including steps and their order.
    WorkflowDef expected;
};

// Fragment spliced between the name and steps literals; it has no commas of its own, so the
// neighbouring raw strings supply them.
const std::string manual = R"("trigger":{"kind":"Manual"})";

// Built at run time and returned by value because several texts are joined with the std::string
// fragment above. Taken together, the cases show these rules. The document and its parts may be
// objects with keys in any order, or positional arrays, and the two forms can be mixed. Trailing
// array elements with defaults may be left off. Duplicate dependency names are kept as given.
// UINT64_MAX is still a valid timeout. Unknown keys are ignored even when repeated or deeply
// nested.
std::vector<read_case> read_cases() {
    return {
        {"defaults everywhere", R"({"name":"w",)" + manual + R"(,"steps":[]})", minimal()},
        {"keys in any order, white space",
         " {\n\t\"steps\" : [ ] ,\r\n \"trigger\":{\"kind\":\"Manual\"},\"name\":\"w\"}\n ", minimal()},
        {"every field given",
         R"({"name":"w","description":"d","trigger":{"kind":"Scheduled","api_name":"api","schedule_cron":"0 * * * *"},)"
         R"("steps":[{"name":"s","kind":"Verify","compartment":"c","depends_on":["x","x"],"timeout_s":18446744073709551615}]})",
         WorkflowDef{"w",
                     "d",
                     TriggerConfig{TriggerKind::Scheduled, "api", "0 * * * *"},
                     {make_step("s", unit(tag::Verify), "c", {"x", "x"}, 18446744073709551615u)}}},
        {"array forms with defaults left off the end",
         R"(["w","d",["Incident"],[["a","Patch"],["b","Test","c"],["c","Verify","",["a"]],["d","UpstreamWatch","",[],9]]])",
         WorkflowDef{
             "w",
             "d",
             TriggerConfig{TriggerKind::Incident, "", ""},
             {make_step("a", unit(tag::Patch)), make_step("b", unit(tag::Test), "c"),
              make_step("c", unit(tag::Verify), "", {"a"}), make_step("d", unit(tag::UpstreamWatch), "", {}, 9)}}},
        {"full trigger array", R"(["w","",["Vulnerability","a","b"],[]])",
         WorkflowDef{"w", "", TriggerConfig{TriggerKind::Vulnerability, "a", "b"}, {}}},
        {"unit kinds as a name and as an object with null",
         R"({"name":"w",)" + manual +
             R"(,"steps":[{"name":"a","kind":"ImpactAnalysis"},{"name":"b","kind":{"ImpactAnalysis":null}},)"
             R"({"name":"c","kind":{ "PlanGeneration" : null }}]})",
         minimal({make_step("a", unit(tag::ImpactAnalysis)), make_step("b", unit(tag::ImpactAnalysis)),
                  make_step("c", unit(tag::PlanGeneration))})},
        {"command in object and array form",
         R"({"name":"w",)" + manual +
             R"(,"steps":[{"name":"a","kind":{"Command":{"cmd":"make test"}}},{"name":"b","kind":{"Command":["ls -l"]}},)"
             R"({"name":"c","kind":{"Command":{"shell":{"x":[1,2]},"cmd":""}}}]})",
         minimal(
             {make_step("a", command("make test")), make_step("b", command("ls -l")), make_step("c", command(""))})},
        {"every trigger kind read by name", R"(["w","",{"kind":"FrameworkUpgrade"},[]])",
         WorkflowDef{"w", "", TriggerConfig{TriggerKind::FrameworkUpgrade, "", ""}, {}}},
        {"unknown keys at every level, repeated and nested",
         R"({"x":1,"x":[{"y":null}],"name":"w","trigger":{"kind":"Manual","when":{"a":[[[]]]}},)"
         R"("steps":[{"retries":3,"name":"a","retries":{"n":-1.5e3},"kind":"Patch"}],"z":"\u00e9"})",
         minimal({make_step("a", unit(tag::Patch))})},
        {"keys matched after escapes", R"({"n\u0061me":"w",)" + manual + R"(,"st\u0065ps":[]})", minimal()},
        {"non-ascii and escaped texts",
         R"({"name":"w",)" + manual +
             R"(,"steps":[{"name":"\u00e9t\u00e9 \ud83d\ude00","kind":"Test","depends_on":["é\n"]}]})",
         minimal({make_step("\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80", unit(tag::Test), "", {"\xC3\xA9\n"})})},
    };
}

// Every accepted form must parse and equal its expected definition. ASSERT_TRUE returns from the
// whole test, so the first case that fails to parse hides the later ones, and the reader's message
// is printed with it.
TEST(workflow_reader, accepted_forms) {
    for (const read_case& c : read_cases()) {
        // Names the current case in any failure, since all cases share one loop and one line.
        SCOPED_TRACE(c.label);
        outcome<WorkflowDef> def = parse_workflow(c.text);
        ASSERT_TRUE(def.ok()) << def.message();
        // Runs only after ok() held, so value() is read only on success.
        EXPECT_EQ(def.value(), c.expected);
    }
}

// Skipping the value of an unknown key takes no stack per level of nesting.
TEST(workflow_reader, deep_nesting_under_unknown_key_is_skipped) {
    // A million nested arrays under the unknown "retries" key. A skip that used a stack frame per
    // level would most likely overflow here, so success shows the depth is tracked without
    // recursion.
    const std::size_t depth = 1'000'000;
    std::string text = R"({"name":"w",)" + manual + R"(,"steps":[{"name":"a","kind":"Patch","retries":)";
    // Opening brackets, then the same number of closing brackets, then the closers for the step
    // object, the steps array and the document, which is two million bracket characters in all.
    text += std::string(depth, '[') + std::string(depth, ']') + "}]}";
    outcome<WorkflowDef> def = parse_workflow(text);
    ASSERT_TRUE(def.ok()) << def.message();
    // The skipped value leaves no trace, so the step equals a plain Patch step with all its
    // defaults.
    EXPECT_EQ(def.value(), minimal({make_step("a", unit(tag::Patch))}));
}

// One rejected document. The reader's message must equal the prefix followed by this text exactly,
// so the wording and the line and column are both checked.
struct error_case {
    const char* label;
    const char* text;
    // Stored as const char* so the table can be a static array built without run-time
    // concatenation.
    const char* message;  // without the prefix
};

// Length rules for the positional forms: an array that is too short reports the expected element
// count, and one that is too long reports trailing characters at the extra element. Keys and
// variant names are case-sensitive. A missing field is reported where its object closes; for
// example the 40-character "missing steps" text reports column 40. A bad value is reported as soon
// as it is read, so it wins over a later missing field. Errors come in text order, and the value
// of an unknown key is still checked for syntax.
const error_case error_cases[] = {
    {"empty text", "", "EOF while parsing a value at line 1 column 0"},
    {"not json", "not json", "expected ident at line 1 column 2"},
    {"missing everything", "{}", "missing field `name` at line 1 column 2"},
    {"missing trigger and steps", "{\"name\":\"w\"}", "missing field `trigger` at line 1 column 12"},
    {"missing steps", "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"}}",
     "missing field `steps` at line 1 column 40"},
    {"capitalised key is unknown", "{\"Name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[]}",
     "missing field `name` at line 1 column 51"},
    {"repeated key", "{\"name\":\"w\",\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[]}",
     "duplicate field `name` at line 1 column 18"},
    {"repeated description",
     "{\"name\":\"w\",\"description\":\"\",\"description\":\"\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[]}",
     "duplicate field `description` at line 1 column 42"},
    {"repeated steps", "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[],\"steps\":[]}",
     "duplicate field `steps` at line 1 column 58"},
    {"empty array", "[]", "invalid length 0, expected struct WorkflowDef with 4 elements at line 1 column 2"},
    {"array of one", "[\"w\"]", "invalid length 2, expected struct WorkflowDef with 4 elements at line 1 column 5"},
    {"array of two", "[\"w\",\"\"]",
     "invalid length 2, expected struct WorkflowDef with 4 elements at line 1 column 8"},
    {"array of three", "[\"w\",\"\",[\"Manual\"]]",
     "invalid length 3, expected struct WorkflowDef with 4 elements at line 1 column 19"},
    {"array of five", "[\"w\",\"\",[\"Manual\"],[],1]", "trailing characters at line 1 column 23"},
    {"document is a number", "5", "invalid type: integer `5`, expected struct WorkflowDef at line 1 column 1"},
    {"document is a string", "\"wf\"", "invalid type: string \"wf\", expected struct WorkflowDef at line 1 column 4"},
    {"text after document", "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[]} x",
     "trailing characters at line 1 column 53"},
    {"name is a number", "{\"name\":5}", "invalid type: integer `5`, expected a string at line 1 column 9"},
    {"description null", "{\"name\":\"w\",\"description\":null,\"trigger\":{\"kind\":\"Manual\"},\"steps\":[]}",
     "invalid type: null, expected a string at line 1 column 30"},
    {"steps is an object", "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":{}}",
     "invalid type: map, expected a sequence at line 1 column 48"},
    {"steps is a string", "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":\"x\"}",
     "invalid type: string \"x\", expected a sequence at line 1 column 51"},
    {"steps is null", "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":null}",
     "invalid type: null, expected a sequence at line 1 column 52"},
    {"step is a string", "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[\"a\"]}",
     "invalid type: string \"a\", expected struct WorkflowStep at line 1 column 52"},
    {"step empty array", "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[[]]}",
     "invalid length 0, expected struct WorkflowStep with 5 elements at line 1 column 51"},
    {"step of name alone", "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[[\"a\"]]}",
     "invalid length 1, expected struct WorkflowStep with 5 elements at line 1 column 54"},
    {"step of six", "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[[\"a\",\"Patch\",\"\",[],0,1]]}",
     "trailing characters at line 1 column 71"},
    {"step without name", "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{}]}",
     "missing field `name` at line 1 column 51"},
    {"step without kind", "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\"}]}",
     "missing field `kind` at line 1 column 61"},
    {"step repeated kind",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":\"Patch\",\"kind\":\"Test\"}]}",
     "duplicate field `kind` at line 1 column 82"},
    {"step repeated timeout",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":\"Patch\",\"timeout_s\":1,\"timeout_s\":1}]}",
     "duplicate field `timeout_s` at line 1 column 101"},
    {"depends_on a text",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":\"Patch\",\"depends_on\":\"b\"}]}",
     "invalid type: string \"b\", expected a sequence at line 1 column 92"},
    {"depends_on null",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":\"Patch\",\"depends_on\":null}]}",
     "invalid type: null, expected a sequence at line 1 column 93"},
    {"dependency a number",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":\"Patch\",\"depends_on\":[\"b\",7]}]}",
     "invalid type: integer `7`, expected a string at line 1 column 95"},
    {"compartment null",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":\"Patch\",\"compartment\":null}]}",
     "invalid type: null, expected a string at line 1 column 94"},
    {"timeout negative",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":\"Patch\",\"timeout_s\":-1}]}",
     "invalid value: integer `-1`, expected uint64_t at line 1 column 90"},
    {"timeout fraction",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":\"Patch\",\"timeout_s\":1.5}]}",
     "invalid type: floating point `1.5`, expected uint64_t at line 1 column 91"},
    {"timeout exponent",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":\"Patch\",\"timeout_s\":1e3}]}",
     "invalid type: floating point `1000.0`, expected uint64_t at line 1 column 91"},
    {"timeout beyond 64 bits",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":\"Patch\",\"timeout_s\":18446744073709551616}]}",
     "invalid type: floating point `1.8446744073709552e+19`, expected uint64_t at line 1 column 108"},
    {"timeout null",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":\"Patch\",\"timeout_s\":null}]}",
     "invalid type: null, expected uint64_t at line 1 column 92"},
    {"timeout text",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":\"Patch\",\"timeout_s\":\"5\"}]}",
     "invalid type: string \"5\", expected uint64_t at line 1 column 91"},
    {"timeout boolean",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":\"Patch\",\"timeout_s\":true}]}",
     "invalid type: boolean `true`, expected uint64_t at line 1 column 92"},
    {"kind lower case",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":\"patch\"}]}",
     "unknown variant `patch`, expected one of `UpstreamWatch`, `ImpactAnalysis`, `PlanGeneration`, `Patch`, `Test`, `Verify`, `Command` at line 1 column 75"},
    {"kind unknown in object form",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":{\"Deploy\":null}}]}",
     "unknown variant `Deploy`, expected one of `UpstreamWatch`, `ImpactAnalysis`, `PlanGeneration`, `Patch`, `Test`, `Verify`, `Command` at line 1 column 77"},
    {"unit kind with a value",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":{\"Patch\":5}}]}",
     "invalid type: integer `5`, expected unit at line 1 column 78"},
    {"unit kind with a second key",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":{\"Patch\":null,\"Test\":null}}]}",
     "expected value at line 1 column 81"},
    {"kind empty object", "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":{}}]}",
     "expected value at line 1 column 70"},
    {"kind a number", "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":3}]}",
     "expected value at line 1 column 69"},
    {"kind an array",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":[\"Patch\"]}]}",
     "expected value at line 1 column 69"},
    {"kind null", "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":null}]}",
     "expected value at line 1 column 69"},
    {"command as a bare name",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":\"Command\"}]}",
     "invalid type: unit variant, expected struct variant at line 1 column 77"},
    {"command empty object",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":{\"Command\":{}}}]}",
     "missing field `cmd` at line 1 column 81"},
    {"command empty array",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":{\"Command\":[]}}]}",
     "invalid length 0, expected struct variant StepKind::Command with 1 element at line 1 column 81"},
    {"command array of two",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":{\"Command\":[\"a\",\"b\"]}}]}",
     "trailing characters at line 1 column 85"},
    {"command a text",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":{\"Command\":\"ls\"}}]}",
     "invalid type: string \"ls\", expected struct variant StepKind::Command at line 1 column 83"},
    {"command null",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":{\"Command\":null}}]}",
     "invalid type: null, expected struct variant StepKind::Command at line 1 column 83"},
    {"command repeated cmd",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":{\"Command\":{\"cmd\":\"a\",\"cmd\":\"b\"}}}]}",
     "duplicate field `cmd` at line 1 column 95"},
    {"cmd a number",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":{\"Command\":{\"cmd\":1}}}]}",
     "invalid type: integer `1`, expected a string at line 1 column 87"},
    {"command with a second key",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[{\"name\":\"a\",\"kind\":{\"Command\":[\"a\"],\"x\":1}}]}",
     "expected value at line 1 column 84"},
    {"trigger empty array", "{\"name\":\"w\",\"trigger\":[],\"steps\":[]}",
     "invalid length 0, expected struct TriggerConfig with 3 elements at line 1 column 24"},
    {"trigger empty object", "{\"name\":\"w\",\"trigger\":{},\"steps\":[]}",
     "missing field `kind` at line 1 column 24"},
    {"trigger a text", "{\"name\":\"w\",\"trigger\":\"Manual\",\"steps\":[]}",
     "invalid type: string \"Manual\", expected struct TriggerConfig at line 1 column 30"},
    {"trigger of four", "{\"name\":\"w\",\"trigger\":[\"Manual\",\"\",\"\",\"\"],\"steps\":[]}",
     "trailing characters at line 1 column 39"},
    {"trigger kind unknown", "{\"name\":\"w\",\"trigger\":{\"kind\":\"manual\"},\"steps\":[]}",
     "unknown variant `manual`, expected one of `SchemaDrift`, `Vulnerability`, `Incident`, `FrameworkUpgrade`, `Scheduled`, `Manual` at line 1 column 38"},
    {"trigger repeated api_name",
     "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\",\"api_name\":\"\",\"api_name\":\"\"},\"steps\":[]}",
     "duplicate field `api_name` at line 1 column 63"},
    {"error inside a value before missing field", "{\"steps\":[{\"name\":1}]}",
     "invalid type: integer `1`, expected a string at line 1 column 19"},
    {"first error in text order", "{\"trigger\":{\"kind\":\"Nope\"},\"name\":5}",
     "unknown variant `Nope`, expected one of `SchemaDrift`, `Vulnerability`, `Incident`, `FrameworkUpgrade`, `Scheduled`, `Manual` at line 1 column 25"},
    {"bad syntax under an unknown key", "{\"name\":\"w\",\"trigger\":{\"kind\":\"Manual\"},\"steps\":[],\"x\":[1,]}",
     "trailing comma at line 1 column 59"},
};

// Each listed document must be rejected with its exact message. The column counts from 1, while
// empty text reports column 0.
TEST(workflow_reader, failures) {
    for (const error_case& c : error_cases) {
        SCOPED_TRACE(c.label);
        outcome<WorkflowDef> def = parse_workflow(c.text);
        // Stops the test at the first document that is wrongly accepted, before message() is
        // compared.
        ASSERT_FALSE(def.ok());
        // The expected text is built by prefixing the fixed "Workflow parse error: " to the table
        // entry, so a change to that prefix breaks every case at once.
        EXPECT_EQ(def.message(), std::string("Workflow parse error: ") + c.message);
    }
}

}  // namespace
}  // namespace tolvane::workflow
