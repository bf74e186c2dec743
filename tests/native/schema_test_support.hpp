// What the schema tests share: reading a document that must be valid.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engines/schema/openapi_reader.hpp"

namespace tolvane::schema::testing {

using texts = std::vector<std::string>;

// The document read; a reading failure fails the test and gives an empty document.
inline ParsedSpec read(const std::string& text) {
    outcome<ParsedSpec> spec = parse_openapi(text);
    if (!spec.ok()) ADD_FAILURE() << "unexpected failure: " << spec.message();
    return spec.ok() ? std::move(spec).value() : ParsedSpec{};
}

}  // namespace tolvane::schema::testing
