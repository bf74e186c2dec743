// The body of dependency_graph_build: the repository's dependency graph, as JSON.
#include "engines/fixweave/dependency_graph.hpp"
#include "module/bodies.hpp"

namespace tolvane::bodies {

outcome<std::string> dependency_graph_build(std::string_view repo_root) {
    return fixweave::write_dependency_graph(fixweave::build_dependency_graph(std::string(repo_root)));
}

}  // namespace tolvane::bodies
