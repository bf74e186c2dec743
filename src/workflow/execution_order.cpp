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

namespace {

using node = std::uint32_t;

// The dependency graph over nodes, a node being a step name's rank in byte order.
// The per-node arrays are 32-bit so that the traversal stays in cache.
struct step_graph {
    std::vector<std::uint32_t> in_degree;
    // The dependents of every node in one flat array, those of node n at
    // [first_dependent[n], first_dependent[n + 1]).
    std::vector<std::uint32_t> first_dependent;
    std::vector<node> dependents;
};

// Every depends_on entry counts toward its step's in-degree: repeated entries, a
// reference to itself and names no step bears included. Only entries naming a step
// get an edge; the others keep their step's count above zero for good.
step_graph build_graph(const std::vector<WorkflowStep>& steps, const detail::name_table& names,
                       const std::vector<node>& node_of_step) {
    const std::size_t count = steps.size();
    step_graph graph{std::vector<std::uint32_t>(count, 0), std::vector<std::uint32_t>(count + 1, 0), {}};
    std::vector<detail::name_id> edge_source;  // the dependency's step for each entry, in document order
    for (std::size_t s = 0; s < count; ++s) {
        const std::vector<std::string>& depends_on = steps[s].depends_on;
        // Four billion entries would take hundreds of gigabytes of parsed steps.
        TOLVANE_CHECK(edge_source.size() + depends_on.size() < UINT32_MAX, "more dependency entries than edge numbers");
        graph.in_degree[node_of_step[s]] = static_cast<std::uint32_t>(depends_on.size());
        for (const std::string& dependency : depends_on) {
            detail::name_id source = names.find(dependency);
            edge_source.push_back(source);
            if (source != detail::no_name) ++graph.first_dependent[node_of_step[source] + 1];
        }
    }
    std::partial_sum(graph.first_dependent.begin(), graph.first_dependent.end(), graph.first_dependent.begin());

    graph.dependents.resize(graph.first_dependent[count]);
    std::vector<std::uint32_t> fill(graph.first_dependent.begin(), graph.first_dependent.end() - 1);
    std::size_t entry = 0;
    for (std::size_t s = 0; s < count; ++s) {
        for (std::size_t k = 0; k < steps[s].depends_on.size(); ++k, ++entry) {
            detail::name_id source = edge_source[entry];
            if (source != detail::no_name) graph.dependents[fill[node_of_step[source]]++] = node_of_step[s];
        }
    }
    return graph;
}

// Kahn's algorithm, the smallest ready node first; the nodes it could place, in order.
std::vector<node> place_nodes(step_graph& graph) {
    const auto count = static_cast<node>(graph.in_degree.size());
    // Those ready at the start come in ascending order, which is already a min-heap.
    std::vector<node> initially_ready;
    for (node n = 0; n < count; ++n) {
        if (graph.in_degree[n] == 0) initially_ready.push_back(n);
    }
    std::priority_queue<node, std::vector<node>, std::greater<node>> ready(std::greater<node>{},
                                                                           std::move(initially_ready));
    std::vector<node> placed;
    placed.reserve(count);
    while (!ready.empty()) {
        node next = ready.top();
        ready.pop();
        placed.push_back(next);
        for (std::uint32_t e = graph.first_dependent[next]; e < graph.first_dependent[next + 1]; ++e) {
            if (--graph.in_degree[graph.dependents[e]] == 0) ready.push(graph.dependents[e]);
        }
    }
    return placed;
}

// The names are gathered only at the end: each fetch is independent of the others, so
// their cache misses overlap instead of lengthening the traversal.
std::vector<std::string> names_of(const std::vector<node>& placed, const detail::name_table& names,
                                  const std::vector<node>& node_of_step) {
    std::vector<detail::name_id> step_of_node(node_of_step.size());
    for (std::size_t s = 0; s < node_of_step.size(); ++s) {
        step_of_node[node_of_step[s]] = static_cast<detail::name_id>(s);
    }
    std::vector<std::string> order;
    order.reserve(placed.size());
    for (node n : placed) order.emplace_back(names.name(step_of_node[n]));
    return order;
}

}  // namespace

outcome<std::vector<std::string>> execution_order(const WorkflowDef& def) {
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
    step_graph graph = build_graph(steps, names, node_of_step);
    const std::vector<node> placed = place_nodes(graph);
    if (placed.size() != steps.size()) return fail(circular_dependency_message);
    return names_of(placed, names, node_of_step);
}

}  // namespace tolvane::workflow
