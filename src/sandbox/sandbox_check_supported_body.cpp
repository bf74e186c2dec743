// The body of sandbox_check_supported: a fixed statement of the sandbox's availability.
#include "module/bodies.hpp"

namespace tolvane::bodies {

// Fixed text, not a test of the platform: the same entries on every call, whatever
// the state of the process.
outcome<text_map> sandbox_check_supported() {
    return text_map{
        {"supported", "true"},
        {"platform", "macos"},
        {"details", "macOS Seatbelt sandbox available (sandbox_init API)"},
    };
}

}  // namespace tolvane::bodies
