// The fixed table of SDK methods of the built-in providers with their HTTP method and path.
#pragma once

#include <array>
#include <string_view>

namespace tolvane::fixweave {

struct CanonicalRoute {
    std::string_view sdk_method;
    std::string_view http_method;
    std::string_view path;
};

// Searched in row order; the first row that fits answers. Rows 66 and 72 share
// "messages.create", so row 72 never answers.
extern const std::array<CanonicalRoute, 76>& CANONICAL_ROUTES;

// The first row whose SDK method equals `expression` or, followed by "(", begins it
// (so "charges.create({ amount })" fits "charges.create"); nullptr when none fits.
const CanonicalRoute* find_canonical_route(std::string_view expression);

}  // namespace tolvane::fixweave
