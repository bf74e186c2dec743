// Step validation and execution order over workflow records built in memory.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "workflow/execution_order.hpp"
#include "workflow/validation.hpp"

namespace tolvane::workflow {
namespace {

using names = std::vector<std::string>;

// One step as its name and depends_on list; the other fields do not matter here.
struct step_spec {
    std::string name;
    names depends_on;
};

WorkflowDef make_workflow(const std::vector<step_spec>& specs) {
    WorkflowDef def;
    def.name = "wf";
    for (const step_spec& spec : specs) {
        WorkflowStep step;
        step.name = spec.name;
        step.depends_on = spec.depends_on;
        def.steps.push_back(std::move(step));
    }
    return def;
}

struct order_case {
    const char* label;
    std::vector<step_spec> steps;
    names expected;  // ignored when circular
    bool circular;
};

const order_case order_cases[] = {
    {"no steps", {}, {}, false},
    {"ready list not document order", {{"c", {}}, {"b", {}}, {"a", {}}}, {"a", "b", "c"}, false},
    {"newly ready sorts before waiting", {{"a", {}}, {"b", {"a"}}, {"c", {}}}, {"a", "b", "c"}, false},
    {"dependent waits for later name", {{"a", {}}, {"c", {}}, {"b", {"c"}}}, {"a", "c", "b"}, false},
    {"small name waits for its dependency", {{"z", {}}, {"a", {"z"}}}, {"z", "a"}, false},
    {"bytes not case", {{"a", {}}, {"B", {}}}, {"B", "a"}, false},
    {"prefix first", {{"aa", {}}, {"a", {}}}, {"a", "aa"}, false},
    {"digits as bytes", {{"a9", {}}, {"a10", {}}}, {"a10", "a9"}, false},
    {"non-ascii after ascii", {{"\xC3\xA9", {}}, {"z", {}}}, {"z", "\xC3\xA9"}, false},
    {"empty name first", {{"x", {}}, {"", {}}}, {"", "x"}, false},
    {"repeated entry counts twice", {{"b", {"a", "a"}}, {"a", {}}}, {"a", "b"}, false},
    {"fan-in", {{"d", {"a", "b", "c"}}, {"c", {}}, {"b", {}}, {"a", {}}}, {"a", "b", "c", "d"}, false},
    {"diamond", {{"top", {}}, {"l", {"top"}}, {"r", {"top"}}, {"end", {"r", "l"}}}, {"top", "l", "r", "end"}, false},
    {"two-step cycle", {{"a", {"b"}}, {"b", {"a"}}}, {}, true},
    {"cycle behind a free step", {{"free", {}}, {"x", {"y"}}, {"y", {"z"}}, {"z", {"x"}}}, {}, true},
    {"self dependency", {{"a", {"a"}}}, {}, true},
    {"missing dependency", {{"a", {}}, {"b", {"ghost"}}}, {}, true},
    {"downstream of missing dependency", {{"a", {"ghost"}}, {"b", {"a"}}}, {}, true},
    {"duplicate name without dependencies", {{"x", {}}, {"x", {}}}, {}, true},
    {"duplicate name with other steps", {{"a", {}}, {"x", {}}, {"b", {}}, {"x", {"a"}}}, {}, true},
};

TEST(WorkflowExecutionOrder, Cases) {
    for (const order_case& c : order_cases) {
        SCOPED_TRACE(c.label);
        auto result = execution_order(make_workflow(c.steps));
        if (c.circular) {
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.message(), "Circular dependency detected in workflow");
        } else {
            ASSERT_TRUE(result.ok()) << result.message();
            EXPECT_EQ(result.value(), c.expected);
        }
    }
}

// A long chain given in reverse document order, with fan-in onto its last step:
// each link becomes ready only once its predecessor is placed.
TEST(WorkflowExecutionOrder, LongChainWithFanIn) {
    const int length = 2000;
    std::vector<step_spec> specs;
    auto name_of = [](int i) { return "s" + std::to_string(100000 + i); };
    names all;
    for (int i = length - 1; i >= 0; --i) {
        specs.push_back({name_of(i), i == 0 ? names{} : names{name_of(i - 1)}});
    }
    for (int i = 0; i < length; ++i) all.push_back(name_of(i));
    specs.push_back({"a_sink", all});

    auto result = execution_order(make_workflow(specs));
    ASSERT_TRUE(result.ok()) << result.message();
    names expected = all;
    expected.push_back("a_sink");
    EXPECT_EQ(result.value(), expected);
}

struct validation_case {
    const char* label;
    std::vector<step_spec> steps;
    names expected;
};

const validation_case validation_cases[] = {
    {"no steps", {}, {"Workflow must have at least one step"}},
    {"clean", {{"a", {}}, {"b", {"a", "a"}}}, {}},
    {"cycles are not looked for", {{"a", {"b"}}, {"b", {"a"}}}, {}},
    {"self dependency only", {{"a", {"a"}}}, {"Step 'a' depends on itself"}},
    {"missing dependency", {{"a", {"ghost"}}}, {"Step 'a' depends on 'ghost' which does not exist"}},
    {"repeated missing entry reported each time",
     {{"a", {"q", "q"}}},
     {"Step 'a' depends on 'q' which does not exist", "Step 'a' depends on 'q' which does not exist"}},
    {"two of a name", {{"x", {}}, {"x", {}}}, {"Duplicate step name: 'x'"}},
    {"three of a name", {{"x", {}}, {"y", {}}, {"x", {}}, {"x", {}}},
     {"Duplicate step name: 'x'", "Duplicate step name: 'x'"}},
    {"duplicates before dependencies",
     {{"x", {}}, {"x", {}}, {"y", {"q", "y"}}},
     {"Duplicate step name: 'x'", "Step 'y' depends on 'q' which does not exist", "Step 'y' depends on itself"}},
    {"dependency on a later step exists", {{"a", {"b"}}, {"b", {}}}, {}},
    {"prefix is not a match", {{"ab", {"a"}}}, {"Step 'ab' depends on 'a' which does not exist"}},
    {"case matters", {{"a", {"A"}}}, {"Step 'a' depends on 'A' which does not exist"}},
    {"empty names", {{"", {""}}, {"", {}}}, {"Duplicate step name: ''", "Step '' depends on itself"}},
    {"dependency messages in step then entry order",
     {{"b", {"z", "b"}}, {"a", {"y"}}},
     {"Step 'b' depends on 'z' which does not exist", "Step 'b' depends on itself",
      "Step 'a' depends on 'y' which does not exist"}},
};

TEST(WorkflowValidation, Cases) {
    for (const validation_case& c : validation_cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(validate_workflow(make_workflow(c.steps)), c.expected);
    }
}

}  // namespace
}  // namespace tolvane::workflow
