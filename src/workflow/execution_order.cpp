// Kahn's algorithm over the step graph, taking the smallest ready name by bytes each time.
#include "workflow/execution_order.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <queue>
#include <string_view>

namespace tolvane::workflow {

namespace detail {

using node = std::uint32_t;
inline constexpr node no_node = UINT32_MAX;

// Distinct step names in ascending byte order. A node is a name's position here, so
// comparing nodes compares names and the ready queue holds plain integers.
// (std::string_view compares as unsigned char, which is byte order.)
struct name_index {
    std::vector<std::string_view> sorted;
    std::vector<node> node_of_step;

    node find(std::string_view name) const {
        auto it = std::lower_bound(sorted.begin(), sorted.end(), name);
        if (it == sorted.end() || *it != name) return no_node;
        return static_cast<node>(it - sorted.begin());
    }
};

// False when two steps share a name.
bool index_names(const std::vector<WorkflowStep>& steps, name_index& index) {
    std::vector<node> by_name(steps.size());
    std::iota(by_name.begin(), by_name.end(), node{0});
    std::sort(by_name.begin(), by_name.end(),
              [&](node a, node b) { return steps[a].name < steps[b].name; });

    index.sorted.resize(steps.size());
    index.node_of_step.resize(steps.size());
    for (std::size_t rank = 0; rank < by_name.size(); ++rank) {
        const std::string& name = steps[by_name[rank]].name;
        if (rank > 0 && index.sorted[rank - 1] == name) return false;
        index.sorted[rank] = name;
        index.node_of_step[by_name[rank]] = static_cast<node>(rank);
    }
    return true;
}

}  // namespace detail

outcome<std::vector<std::string>> execution_order(const WorkflowDef& def) {
    using detail::node;
    const std::vector<WorkflowStep>& steps = def.steps;
    if (steps.empty()) return std::vector<std::string>{};

    // Steps sharing a name share one in-degree entry, so the order could never reach
    // the step count: the answer is known before any dependency is looked at.
    detail::name_index index;
    if (!detail::index_names(steps, index)) return fail(circular_dependency_message);
    const std::size_t count = index.sorted.size();

    // Every depends_on entry counts toward its step's in-degree, repeated entries, a
    // reference to itself and names no step bears included. Only entries naming a
    // step get an edge; the others keep their step's count above zero for good.
    std::vector<std::uint64_t> in_degree(count, 0);
    std::vector<node> edge_source;  // dependency node of each entry, in document order
    std::vector<std::size_t> first_dependent(count + 1, 0);
    for (const WorkflowStep& step : steps) {
        in_degree[index.node_of_step[&step - steps.data()]] = step.depends_on.size();
        for (const std::string& dependency : step.depends_on) {
            node source = index.find(dependency);
            edge_source.push_back(source);
            if (source != detail::no_node) ++first_dependent[source + 1];
        }
    }
    std::partial_sum(first_dependent.begin(), first_dependent.end(), first_dependent.begin());

    // Dependents of each node as one flat array, in document order within a node.
    std::vector<node> dependents(first_dependent[count]);
    {
        std::vector<std::size_t> fill(first_dependent.begin(), first_dependent.end() - 1);
        std::size_t entry = 0;
        for (std::size_t s = 0; s < steps.size(); ++s) {
            for (std::size_t k = 0; k < steps[s].depends_on.size(); ++k, ++entry) {
                node source = edge_source[entry];
                if (source != detail::no_node) dependents[fill[source]++] = index.node_of_step[s];
            }
        }
    }

    // Nodes ready from the start come in ascending order, which is already a min-heap.
    std::vector<node> initially_ready;
    for (node n = 0; n < count; ++n) {
        if (in_degree[n] == 0) initially_ready.push_back(n);
    }
    std::priority_queue<node, std::vector<node>, std::greater<node>> ready(std::greater<node>{},
                                                                           std::move(initially_ready));

    std::vector<std::string> order;
    order.reserve(count);
    while (!ready.empty()) {
        node next = ready.top();
        ready.pop();
        order.emplace_back(index.sorted[next]);
        for (std::size_t e = first_dependent[next]; e < first_dependent[next + 1]; ++e) {
            if (--in_degree[dependents[e]] == 0) ready.push(dependents[e]);
        }
    }

    if (order.size() != steps.size()) return fail(circular_dependency_message);
    return order;
}

}  // namespace tolvane::workflow
