// Step validation and execution order over workflow records built in memory.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "workflow/execution_order.hpp"
#include "workflow/validation.hpp"

namespace tolvane::workflow {
namespace {

using names = std::vector<std::string>;

// One step as its name and depends_on list; the other fields do not matter here.
struct step_row {
    std::string name;
    names depends_on;
};

WorkflowDef make_workflow(const std::vector<step_row>& rows) {
    WorkflowDef def;
    def.name = "wf";
    for (const step_row& row : rows) {
        WorkflowStep step;
        step.name = row.name;
        step.depends_on = row.depends_on;
        def.steps.push_back(std::move(step));
    }
    return def;
}

struct order_case {
    const char* label;
    std::vector<step_row> steps;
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
    {"shared long prefix", {{"prefix-sharing-b", {}}, {"prefix-sharing-a", {}}, {"prefix-sharing-", {}}},
     {"prefix-sharing-", "prefix-sharing-a", "prefix-sharing-b"}, false},
    {"differs after eight bytes", {{"abcdefgh2", {}}, {"abcdefgh10", {}}, {"abcdefgh", {}}},
     {"abcdefgh", "abcdefgh10", "abcdefgh2"}, false},
    {"nul byte is not padding", {{std::string("abc\0", 4), {}}, {"abc", {}}, {std::string("ab\0c", 4), {}}},
     {std::string("ab\0c", 4), "abc", std::string("abc\0", 4)}, false},
    {"high bytes sort last", {{"\xFF", {}}, {"\x7F", {}}, {"a", {}}}, {"a", "\x7F", "\xFF"}, false},
    {"two-step cycle", {{"a", {"b"}}, {"b", {"a"}}}, {}, true},
    {"cycle behind a free step", {{"free", {}}, {"x", {"y"}}, {"y", {"z"}}, {"z", {"x"}}}, {}, true},
    {"self dependency", {{"a", {"a"}}}, {}, true},
    {"missing dependency", {{"a", {}}, {"b", {"ghost"}}}, {}, true},
    {"downstream of missing dependency", {{"a", {"ghost"}}, {"b", {"a"}}}, {}, true},
    {"duplicate name without dependencies", {{"x", {}}, {"x", {}}}, {}, true},
    {"duplicate name with other steps", {{"a", {}}, {"x", {}}, {"b", {}}, {"x", {"a"}}}, {}, true},
};

TEST(workflow_execution_order, cases) {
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
TEST(workflow_execution_order, long_chain_with_fan_in) {
    const int length = 2000;
    std::vector<step_row> rows;
    auto name_of = [](int i) { return "s" + std::to_string(100000 + i); };
    names all;
    for (int i = length - 1; i >= 0; --i) {
        rows.push_back({name_of(i), i == 0 ? names{} : names{name_of(i - 1)}});
    }
    for (int i = 0; i < length; ++i) all.push_back(name_of(i));
    rows.push_back({"a_sink", all});

    auto result = execution_order(make_workflow(rows));
    ASSERT_TRUE(result.ok()) << result.message();
    names expected = all;
    expected.push_back("a_sink");
    EXPECT_EQ(result.value(), expected);
}

// The order as the plain algorithm states it: in-degrees and dependents in maps, and
// a ready set kept sorted, the smallest name taken each time.
std::optional<names> reference_order(const std::vector<step_row>& steps) {
    std::map<std::string, std::size_t> in_degree;
    std::map<std::string, names> dependents;
    for (const step_row& step : steps) {
        in_degree.try_emplace(step.name, 0);
        for (const std::string& dependency : step.depends_on) {
            dependents[dependency].push_back(step.name);
            ++in_degree[step.name];
        }
    }
    std::set<std::string> ready;
    for (const auto& [name, count] : in_degree) {
        if (count == 0) ready.insert(name);
    }
    names order;
    while (!ready.empty()) {
        std::string next = *ready.begin();
        ready.erase(ready.begin());
        order.push_back(next);
        for (const std::string& dependent : dependents[next]) {
            if (--in_degree[dependent] == 0) ready.insert(dependent);
        }
    }
    if (order.size() != steps.size()) return std::nullopt;
    return order;
}

// Random workflows over names that share long prefixes and differ in length, with a
// few cycles, self-references, missing names and repeats, against the plain algorithm.
TEST(workflow_execution_order, agrees_with_plain_algorithm_on_random_workflows) {
    std::mt19937 random(12345);
    const char* stems[] = {"", "a", "step-number-", "step-number-1", "\xC3\xA9tape-", "Z"};
    int ordered = 0;
    for (int round = 0; round < 400; ++round) {
        // Half the rounds may hold faults; the others can always be ordered unless
        // two random names happen to coincide.
        const bool faults = round % 2 == 1;
        const int size = 1 + static_cast<int>(random() % 60);
        std::vector<step_row> steps;
        for (int i = 0; i < size; ++i) {
            steps.push_back({stems[random() % 6] + std::to_string(random() % (faults ? 300 : 100000)), {}});
        }
        for (int i = 0; i < size; ++i) {
            const int entries = static_cast<int>(random() % 4);
            for (int k = 0; k < entries; ++k) {
                // Mostly earlier steps, so that many workflows can be ordered.
                const unsigned pick = faults ? random() % 20 : 2;
                if (pick == 0) {
                    steps[i].depends_on.push_back("missing");
                } else if (pick == 1) {
                    steps[i].depends_on.push_back(steps[random() % size].name);
                } else if (i > 0) {
                    steps[i].depends_on.push_back(steps[random() % i].name);
                }
            }
        }
        SCOPED_TRACE("round " + std::to_string(round));
        std::optional<names> expected = reference_order(steps);
        auto result = execution_order(make_workflow(steps));
        if (expected) {
            ASSERT_TRUE(result.ok()) << result.message();
            EXPECT_EQ(result.value(), *expected);
            ++ordered;
        } else {
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.message(), "Circular dependency detected in workflow");
        }
    }
    // Both outcomes must be well represented for the comparison to mean anything.
    EXPECT_GT(ordered, 100);
    EXPECT_LT(ordered, 300);
}

struct validation_case {
    const char* label;
    std::vector<step_row> steps;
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

TEST(workflow_validation, cases) {
    for (const validation_case& c : validation_cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(validate_workflow(make_workflow(c.steps)), c.expected);
    }
}

}  // namespace
}  // namespace tolvane::workflow
