// Writing a document value: one pass over its tree, with an explicit stack.
#include "json/value_writer.hpp"

#include <vector>

#include "common/enum_text.hpp"
#include "common/internal_failure.hpp"

namespace tolvane::json {

namespace {

void write_scalar(pretty_writer& out, const value& v) {
    switch (v.type()) {
        case value::kind::null: out.null(); return;
        case value::kind::boolean: out.boolean(v.as_bool()); return;
        case value::kind::unsigned_integer: out.unsigned_integer(v.as_unsigned()); return;
        case value::kind::signed_integer: out.signed_integer(v.as_signed()); return;
        case value::kind::floating: out.floating(v.as_double()); return;
        case value::kind::string: out.string(v.as_string()); return;
        case value::kind::array:
        case value::kind::object: internal_failure("a container written as a scalar");
    }
    enum_out_of_range();
}

}  // namespace

void write_value(pretty_writer& out, const value& v) {
    // A tree built with make_* may nest without limit, so no recursion here.
    struct open_container {
        const value* container;
        std::size_t next;
    };
    std::vector<open_container> stack;
    const value* current = &v;
    while (true) {
        if (current != nullptr) {
            if (current->is_array()) {
                out.begin_array();
                stack.push_back({current, 0});
            } else if (current->is_object()) {
                out.begin_object();
                stack.push_back({current, 0});
            } else {
                write_scalar(out, *current);
            }
            current = nullptr;
        }
        if (stack.empty()) return;
        open_container& top = stack.back();
        if (top.container->is_array()) {
            const auto elements = top.container->elements();
            if (top.next == elements.size()) {
                out.end_array();
                stack.pop_back();
                continue;
            }
            current = &elements[top.next++];
        } else {
            const auto members = top.container->members();
            if (top.next == members.size()) {
                out.end_object();
                stack.pop_back();
                continue;
            }
            const member& m = members[top.next++];
            out.key(m.first);
            current = &m.second;
        }
    }
}

std::string write_document(const value& v) {
    pretty_writer out;
    write_value(out, v);
    return std::move(out).take();
}

}  // namespace tolvane::json
