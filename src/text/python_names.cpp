// Python identifier characters and the canonical order of their combining marks.
#include "text/python_names.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "common/internal_failure.hpp"
#include "text/unicode.hpp"
#include "text/unicode_tables.hpp"

namespace tolvane::text {

namespace {

// Finds the first run whose last code point is not below c. That run holds c only if its first
// code point is at most c. Every name mark is expected to lie in some run, and a miss fails the
// check.
std::uint8_t mark_class(char32_t c) {
    const detail::combining_run* end = detail::name_mark_classes + detail::name_mark_class_count;
    const detail::combining_run* hit = std::lower_bound(
        detail::name_mark_classes, end, c, [](const detail::combining_run& r, char32_t v) { return r.last < v; });
    TOLVANE_CHECK(hit != end && hit->first <= c, "name mark record points to no combining class");
    return hit->combining_class;
}

bool is_name_mark(char32_t c) { return (detail::flags_of(c) & detail::flag_python_name_mark) != 0; }

// One mark of a run: its class and where its bytes are in the name.
struct mark {
    std::uint8_t combining_class;
    std::size_t offset;
    std::size_t length;
};

// Rewrites name[start, end) with the marks in canonical order; the bytes keep their length.
void sort_run(std::string& name, std::size_t start, std::size_t end, std::vector<mark>& run) {
    // A stable sort keeps marks of equal class in the order they were written; only whole marks
    // move.
    std::stable_sort(run.begin(), run.end(),
                     [](const mark& a, const mark& b) { return a.combining_class < b.combining_class; });
    std::string sorted;
    sorted.reserve(end - start);
    // The sorted bytes are gathered apart before the replace, because they are read from name
    // itself.
    for (const mark& m : run) sorted.append(name, m.offset, m.length);
    name.replace(start, end - start, sorted);
}

}  // namespace

bool is_python_name_character(char32_t c) { return (detail::flags_of(c) & detail::flag_python_name) != 0; }

// i goes one step past the end so that a run at the end of the name is still flushed. There c is 0
// and no decode happens.
void order_python_name_marks(std::string& name, std::size_t from) {
    std::vector<mark> run;
    bool ordered = true;
    std::size_t run_start = 0;
    std::size_t i = from;
    while (i <= name.size()) {
        const std::size_t at = i;
        const char32_t c = i < name.size() ? decode_utf8(name, i) : 0;
        // Only bytes from 0x80 up are tested, so an ASCII character never starts or extends a run.
        // ordered turns false as soon as a class is lower than the one before it, for example 230
        // followed by 220.
        if (at < name.size() && static_cast<unsigned char>(name[at]) >= 0x80 && is_name_mark(c)) {
            const std::uint8_t cc = mark_class(c);
            if (run.empty()) run_start = at;
            if (!run.empty() && cc < run.back().combining_class) ordered = false;
            run.push_back({cc, at, i - at});
            continue;
        }
        // Any character that is not a mark ends the run. A run already in order is left untouched,
        // so most names are never rewritten. The run keeps its byte length, so i still points
        // where it did.
        if (!ordered) sort_run(name, run_start, at, run);
        run.clear();
        ordered = true;
        if (at == name.size()) break;
    }
}

}  // namespace tolvane::text
