// The fixed table of SDK methods of the built-in providers with their HTTP method and path.
#pragma once

#include <span>
#include <string_view>

namespace tolvane::fixweave {

struct canonical_route {
    std::string_view sdk_method;
    std::string_view http_method;
    std::string_view path;
};

// Searched in row order; the first row that fits answers. Rows are counted from 0, as
// they are indexed: rows 65 and 71 share "messages.create", so row 71 never answers.
extern const std::span<const canonical_route> CANONICAL_ROUTES;

// The first row whose SDK method equals `expression` or, followed by "(", begins it
// (so "charges.create({ amount })" fits "charges.create"); nullptr when none fits.
const canonical_route* find_canonical_route(std::string_view expression);

}  // namespace tolvane::fixweave
