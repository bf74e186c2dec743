// Kahn's algorithm over the step graph, taking the smallest ready name by bytes each time.
#include "workflow/execution_order.hpp"

#include <cstdint>
#include <functional>
#include <numeric>
#include <queue>

#include "common/internal_failure.hpp"
#include "workflow/name_order.hpp"
#include "workflow/name_table.hpp"

namespace tolvane::workflow {

outcome<std::vector<std::string>> execution_order(const WorkflowDef& def) {
    using node = std::uint32_t;
    const std::vector<WorkflowStep>& steps = def.steps;
    if (steps.empty()) return std::vector<std::string>{};

    // Steps sharing a name share one in-degree entry, so the order could never reach
    // the step count: the answer is known before any dependency is looked at.
    detail::name_table names(steps.size());
    for (const WorkflowStep& step : steps) {
        if (!names.insert(step.name).second) return fail(circular_dependency_message);
    }
    // Names are now distinct and their ids are the step positions. A node is a name's
    // rank in byte order, so the smallest ready node is the smallest ready name.
    const std::vector<node> node_of_step = detail::byte_order_ranks(names);
    const std::size_t count = steps.size();

    // Every depends_on entry counts toward its step's in-degree: repeated entries, a
    // reference to itself and names no step bears included. Only entries naming a
    // step get an edge; the others keep their step's count above zero for good.
    // The per-node arrays are 32-bit so that the traversal below stays in cache.
    std::vector<std::uint32_t> in_degree(count, 0);
    std::vector<detail::name_id> edge_source;  // the dependency's step for each entry, in document order
    std::vector<std::uint32_t> first_dependent(count + 1, 0);
    for (std::size_t s = 0; s < count; ++s) {
        const std::vector<std::string>& depends_on = steps[s].depends_on;
        // Four billion entries would take hundreds of gigabytes of parsed steps.
        TOLVANE_CHECK(edge_source.size() + depends_on.size() < UINT32_MAX, "more dependency entries than edge numbers");
        in_degree[node_of_step[s]] = static_cast<std::uint32_t>(depends_on.size());
        for (const std::string& dependency : depends_on) {
            detail::name_id source = names.find(dependency);
            edge_source.push_back(source);
            if (source != detail::no_name) ++first_dependent[node_of_step[source] + 1];
        }
    }
    std::partial_sum(first_dependent.begin(), first_dependent.end(), first_dependent.begin());

    // The dependents of every node in one flat array, those of node n at
    // [first_dependent[n], first_dependent[n + 1]).
    std::vector<node> dependents(first_dependent[count]);
    {
        std::vector<std::uint32_t> fill(first_dependent.begin(), first_dependent.end() - 1);
        std::size_t entry = 0;
        for (std::size_t s = 0; s < count; ++s) {
            for (std::size_t k = 0; k < steps[s].depends_on.size(); ++k, ++entry) {
                detail::name_id source = edge_source[entry];
                if (source != detail::no_name) dependents[fill[node_of_step[source]]++] = node_of_step[s];
            }
        }
    }

    // Those ready at the start come in ascending order, which is already a min-heap.
    std::vector<node> initially_ready;
    for (node n = 0; n < count; ++n) {
        if (in_degree[n] == 0) initially_ready.push_back(n);
    }
    std::priority_queue<node, std::vector<node>, std::greater<node>> ready(std::greater<node>{},
                                                                           std::move(initially_ready));
    std::vector<node> placed;
    placed.reserve(count);
    while (!ready.empty()) {
        node next = ready.top();
        ready.pop();
        placed.push_back(next);
        for (std::uint32_t e = first_dependent[next]; e < first_dependent[next + 1]; ++e) {
            if (--in_degree[dependents[e]] == 0) ready.push(dependents[e]);
        }
    }
    if (placed.size() != count) return fail(circular_dependency_message);

    // The names are gathered only now: each fetch is independent of the others, so
    // their cache misses overlap instead of lengthening the traversal.
    std::vector<detail::name_id> step_of_node(count);
    for (std::size_t s = 0; s < count; ++s) step_of_node[node_of_step[s]] = static_cast<detail::name_id>(s);
    std::vector<std::string> order;
    order.reserve(count);
    for (node n : placed) order.emplace_back(names.name(step_of_node[n]));
    return order;
}

}  // namespace tolvane::workflow
