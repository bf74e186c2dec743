// The receiver prefixes taken off a method pattern before it is looked up.
#include "engines/fixweave/client_prefixes.hpp"

namespace tolvane::fixweave {

std::string_view strip_client_prefix(std::string_view text) {
    for (std::string_view prefix : CLIENT_PREFIXES) {
        if (text.starts_with(prefix)) return text.substr(prefix.size());
    }
    return text;
}

}  // namespace tolvane::fixweave
