// Step validation and execution order over workflow records built in memory.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "shared_tables.hpp"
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

// A table's steps, each [name, depends_on].
std::vector<step_row> steps_of(const json::value& c) {
    std::vector<step_row> rows;
    for (const json::value& step : shared_tables::at(c, "steps").elements()) {
        const auto pair = step.elements();
        if (pair.size() != 2) {
            ADD_FAILURE() << "a step of the table that is no [name, depends_on]";
            continue;
        }
        rows.push_back({std::string(pair[0].as_string()), shared_tables::texts_of(pair[1])});
    }
    return rows;
}

void expect_order(const std::vector<step_row>& steps, const std::optional<names>& expected) {
    auto result = execution_order(make_workflow(steps));
    if (!expected) {
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.message(), "Circular dependency detected in workflow");
    } else {
        ASSERT_TRUE(result.ok()) << result.message();
        EXPECT_EQ(result.value(), *expected);
    }
}

// The orders of tests/data/workflow_steps.json, which the Python tests also run.
TEST(workflow_execution_order, shared_cases) {
    const json::value table = shared_tables::load("workflow_steps.json");
    for (const json::value& c : shared_tables::cases_of(table, "orders")) {
        SCOPED_TRACE(shared_tables::text_at(c, "name"));
        const json::value* circular = c.find("circular");
        expect_order(steps_of(c), circular != nullptr && circular->as_bool()
                                      ? std::nullopt
                                      : std::optional<names>(shared_tables::texts_at(c, "order")));
    }
}

// Names that are no UTF-8, which no JSON table can carry.
TEST(workflow_execution_order, high_bytes_sort_last) {
    expect_order({{"\xFF", {}}, {"\x7F", {}}, {"a", {}}}, names{"a", "\x7F", "\xFF"});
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
        const std::size_t size = 1 + random() % 60;
        std::vector<step_row> steps;
        for (std::size_t i = 0; i < size; ++i) {
            steps.push_back({stems[random() % 6] + std::to_string(random() % (faults ? 300 : 100000)), {}});
        }
        for (std::size_t i = 0; i < size; ++i) {
            const int entries = static_cast<int>(random() % 4);
            for (int k = 0; k < entries; ++k) {
                // Mostly earlier steps, so that many workflows can be ordered.
                const auto pick = faults ? random() % 20 : 2;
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

// The validations of tests/data/workflow_steps.json, which the Python tests also run.
TEST(workflow_validation, shared_cases) {
    const json::value table = shared_tables::load("workflow_steps.json");
    for (const json::value& c : shared_tables::cases_of(table, "validations")) {
        SCOPED_TRACE(shared_tables::text_at(c, "name"));
        EXPECT_EQ(validate_workflow(make_workflow(steps_of(c))), shared_tables::texts_at(c, "messages"));
    }
}

}  // namespace
}  // namespace tolvane::workflow
