// The body of inventory_scan: the inventory of the built-in providers, as JSON.
#include "engines/inventory/inventory_report.hpp"
#include "module/bodies.hpp"

namespace tolvane::bodies {

outcome<std::string> inventory_scan(std::string_view repo_root) {
    return inventory::write_inventory_report(inventory::take_inventory(std::string(repo_root)));
}

}  // namespace tolvane::bodies
