// Seatbelt confinement: the profile passed to sandbox_init, its error text read and released.
#include "sandbox/seatbelt.hpp"

// Built on macOS, and on every platform inside the native test that supplies fake entry
// points, so that this branch compiles everywhere the tests run.
#if defined(__APPLE__) || defined(TOLVANE_SEATBELT_NATIVE)

#include "sandbox/seatbelt_api.hpp"
#include "text/unicode.hpp"

namespace tolvane::sandbox {

outcome<confined> confine_with_seatbelt(const std::string& profile) {
    char* error = nullptr;
    if (sandbox_init(profile.c_str(), 0, &error) == 0) return confined{};
    if (error == nullptr) return seatbelt_failure("Unknown sandbox_init error");
    std::string inner = text::replace_invalid_utf8(error);
    sandbox_free_error(error);
    return seatbelt_failure(inner);
}

}  // namespace tolvane::sandbox

#endif
