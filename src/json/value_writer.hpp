// Writes a document value through the pretty writer.
#pragma once

#include <string>

#include "json/pretty_writer.hpp"
#include "json/value.hpp"

namespace tolvane::json {

// Writes `v` as the next value of `out`: objects in their (sorted) member order.
void write_value(pretty_writer& out, const value& v);

// `v` as one pretty-printed document.
std::string write_document(const value& v);

}  // namespace tolvane::json
