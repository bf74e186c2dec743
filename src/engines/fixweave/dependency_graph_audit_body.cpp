// The body of dependency_graph_audit: the repository's providers by risk, as JSON.
#include "engines/fixweave/dependency_audit.hpp"
#include "module/bodies.hpp"

namespace tolvane::bodies {

outcome<std::string> dependency_graph_audit(std::string_view repo_root) {
    const fixweave::DependencyGraph graph = fixweave::build_dependency_graph(std::string(repo_root));
    return fixweave::write_audit_report(fixweave::audit_dependency_graph(graph));
}

}  // namespace tolvane::bodies
