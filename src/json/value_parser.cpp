// parse_value: reads a whole document into a value tree in one pass, without recursion.
#include "json/value.hpp"

#include <array>
#include <new>

#include "common/enum_text.hpp"
#include "json/container_entry.hpp"
#include "json/scanner.hpp"
#include "json/value_document.hpp"

namespace tolvane::json {

namespace {

// Values and members of the containers still open wait on two stacks; when a
// container closes, its part of the stack is moved into the arena as one block (an
// object's members sorted on the way), so every container is contiguous and
// allocated once.
class parser {
public:
    explicit parser(std::string_view text) : m_in(text), m_doc(std::make_unique<detail::document>(text.size())) {}

    outcome<value> run() {
        value root;
        if (!parse(root)) return std::move(m_in).take_failure();
        if (m_in.skip_white_space() != -1) {
            m_in.fail_peeked(error_code::trailing_characters);
            return std::move(m_in).take_failure();
        }
        return detail::document::adopt_root(std::move(m_doc), std::move(root));
    }

private:
    struct frame {
        bool object;
        std::size_t start;  // where its entries begin on m_values or m_members
    };

    bool parse(value& root);
    bool scalar(int c, value& out);
    bool key();
    bool open(bool object) {
        if (m_depth == max_depth) return m_in.fail_peeked(error_code::recursion_limit_exceeded);
        m_frames[m_depth++] = frame{object, object ? m_members.size() : m_values.size()};
        m_in.advance();
        return true;
    }
    value close_array();
    value close_object();

    input m_in;
    std::unique_ptr<detail::document> m_doc;
    std::array<frame, max_depth> m_frames{};
    std::size_t m_depth = 0;
    std::vector<value> m_values;
    std::vector<member> m_members;
    std::string m_scratch;
};

bool parser::scalar(int c, value& out) {
    switch (c) {
        case '"': {
            std::string_view content;
            if (!scan_string(m_in, m_scratch, content)) return false;
            out = value_builder::string_view_of(m_doc->memory.copy_chars(content), content.size());
            return true;
        }
        case 't':
            if (!scan_keyword(m_in, "true")) return false;
            out = value::make_bool(true);
            return true;
        case 'f':
            if (!scan_keyword(m_in, "false")) return false;
            out = value::make_bool(false);
            return true;
        case 'n':
            if (!scan_keyword(m_in, "null")) return false;
            out = value();
            return true;
        default: break;
    }
    if (starts_number(c)) {
        number n;
        if (!scan_number(m_in, n)) return false;
        switch (n.type) {
            case number::kind::unsigned_integer: out = value::make_unsigned(n.u); return true;
            case number::kind::signed_integer: out = value::make_signed(n.i); return true;
            case number::kind::floating: out = value::make_double(n.d); return true;
        }
        enum_out_of_range();
    }
    return m_in.fail_peeked(error_code::expected_value);
}

// A key at the reading position (its quote checked by the caller) and its colon.
bool parser::key() {
    std::string_view content;
    if (!scan_string(m_in, m_scratch, content)) return false;
    if (!read_colon(m_in)) return false;
    m_members.push_back(member{string_ref(m_doc->memory.copy_chars(content), content.size()), value()});
    return true;
}

value parser::close_array() {
    const std::size_t start = m_frames[m_depth - 1].start;
    const std::size_t count = m_values.size() - start;
    value* block = nullptr;
    if (count > 0) {
        block = static_cast<value*>(m_doc->memory.allocate(count * sizeof(value), alignof(value)));
        for (std::size_t i = 0; i < count; ++i) new (block + i) value(std::move(m_values[start + i]));
    }
    m_values.resize(start);
    --m_depth;
    return value_builder::array_view_of(block, count);
}

value parser::close_object() {
    const std::size_t start = m_frames[m_depth - 1].start;
    const std::size_t count = m_members.size() - start;
    member* block = nullptr;
    std::size_t kept = 0;
    if (count > 0) {
        block = static_cast<member*>(m_doc->memory.allocate(count * sizeof(member), alignof(member)));
        kept = value_builder::sort_members(std::span<member>(m_members).subspan(start), block);
    }
    m_members.resize(start);
    --m_depth;
    return value_builder::object_view_of(block, kept);
}

bool parser::parse(value& root) {
    value done;  // the value just completed, to be placed in its container
    while (true) {
        // Start a value: a scalar completes at once, a container opens.
        const int c = m_in.skip_white_space();
        if (c == -1) return m_in.fail_at_end(error_code::eof_while_parsing_value);
        bool first = false;  // just after an opening bracket
        if (c == '[' || c == '{') {
            if (!open(c == '{')) return false;
            first = true;
        } else if (!scalar(c, done)) {
            return false;
        }

        // Place completed values, closing containers, until another value must start.
        while (true) {
            if (m_depth == 0) {
                root = std::move(done);
                return true;
            }
            const bool object = m_frames[m_depth - 1].object;
            if (!first) {
                if (object) {
                    m_members.back().second = std::move(done);
                } else {
                    m_values.push_back(std::move(done));
                }
            }
            const next_entry next = find_next_entry(m_in, object, first);
            first = false;
            if (next == next_entry::failed) return false;
            if (next == next_entry::end) {
                m_in.advance();
                done = object ? close_object() : close_array();
                continue;
            }
            if (object && !key()) return false;
            break;
        }
    }
}

}  // namespace

outcome<value> parse_value(std::string_view text) { return parser(text).run(); }

}  // namespace tolvane::json
