// Fuzzes the scan-configuration selection: no crash, positioned messages, the default
// for "" and "{}", and a configuration that reads comes back the same from both forms.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engines/ast/scan_config.hpp"
#include "fuzz_fields.hpp"
#include "json/pretty_writer.hpp"

namespace {

using tolvane::ast::ScanConfig;
using tolvane::fuzzing::require;

// Writes each text as a JSON string inside one array, so an empty list becomes an empty array.
void write_texts(tolvane::json::pretty_writer& out, const std::vector<std::string>& texts) {
    out.begin_array();
    for (const auto& text : texts) out.string(text);
    out.end_array();
}

// The object form of a configuration; with `with_extensions` false the "extensions" key is left
// out, so the reader has to supply its default list.
std::string write_object(const ScanConfig& config, bool with_extensions) {
    tolvane::json::pretty_writer out;
    out.begin_object();
    // Out of declaration order on purpose: keys may come in any order.
    out.key("method_patterns");
    write_texts(out, config.method_patterns);
    if (with_extensions) {
        out.key("extensions");
        write_texts(out, config.extensions);
    }
    out.key("sdk_names");
    write_texts(out, config.sdk_names);
    out.key("api_base_urls");
    write_texts(out, config.api_base_urls);
    out.end_object();
    return std::move(out).take();
}

// The array form gives fields by position: sdk_names, api_base_urls, method_patterns, then
// extensions. Without extensions the array has only three elements, which checks that a short
// array takes the default.
std::string write_array(const ScanConfig& config, bool with_extensions) {
    tolvane::json::pretty_writer out;
    out.begin_array();
    write_texts(out, config.sdk_names);
    write_texts(out, config.api_base_urls);
    write_texts(out, config.method_patterns);
    if (with_extensions) write_texts(out, config.extensions);
    out.end_array();
    return std::move(out).take();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = tolvane::fuzzing::as_text(data, size);
    auto config = tolvane::ast::select_scan_config(text);
    // "" and "{}" must both read as exactly the default configuration. The later round trips are
    // not run for them.
    if (text.empty() || text == "{}") {
        require(config.ok() && config.value() == tolvane::ast::default_scan_config());
        return 0;
    }
    if (!config.ok()) {
        // Every failure must name a position, which is checked by finding " at line " in the
        // message.
        require(config.message().find(" at line ") != std::string::npos);
        return 0;
    }
    const ScanConfig& read = config.value();
    // Both written forms of a configuration that read must read back equal to it.
    for (const auto& written : {write_object(read, true), write_array(read, true)}) {
        auto again = tolvane::ast::select_scan_config(written);
        require(again.ok() && again.value() == read);
    }
    // Leaving the extensions out gives the default list in both forms.
    ScanConfig defaulted = read;
    // Only extensions is replaced, so every other field must still equal what was read.
    defaulted.extensions = tolvane::ast::default_extensions();
    for (const auto& written : {write_object(read, false), write_array(read, false)}) {
        auto again = tolvane::ast::select_scan_config(written);
        require(again.ok() && again.value() == defaulted);
    }
    return 0;
}
