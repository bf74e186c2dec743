// Fuzzes the document value: no crash, sorted unique members, and a written value reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "json/value.hpp"
#include "json/value_writer.hpp"

namespace {

// Members ascend strictly, and find() reaches each of them.
void check_members(const tolvane::json::value& v) {
    // Recurses into every member value and every array element, so the whole tree is checked.
    const auto members = v.members();
    for (std::size_t i = 0; i < members.size(); ++i) {
        // A strict less-than fails on equal neighbouring keys as well, so duplicate keys are
        // caught.
        if (i > 0 && !(std::string_view(members[i - 1].first) < std::string_view(members[i].first))) __builtin_trap();
        // find must return the address of the stored member itself.
        if (v.find(members[i].first) != &members[i].second) __builtin_trap();
        check_members(members[i].second);
    }
    for (const auto& e : v.elements()) check_members(e);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = tolvane::json::parse_value(text);
    if (!parsed.ok()) {
        // A parse failure must still name a position.
        if (parsed.message().find(" at line ") == std::string::npos) __builtin_trap();
        return 0;
    }
    check_members(parsed.value());
    const std::string written = tolvane::json::write_document(parsed.value());
    // A copy must write the same text as the value it was made from.
    const tolvane::json::value copy = parsed.value();
    if (tolvane::json::write_document(copy) != written) __builtin_trap();
    auto again = tolvane::json::parse_value(written);
    // Reading the written text and writing it again must give the same text, so one round reaches
    // a fixed point.
    if (!again.ok() || tolvane::json::write_document(again.value()) != written) __builtin_trap();
    return 0;
}
