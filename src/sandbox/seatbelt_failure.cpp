// The Seatbelt failure message, and the refusal used where the platform has no Seatbelt.
#include "sandbox/seatbelt.hpp"

namespace tolvane::sandbox {

failure seatbelt_failure(std::string_view inner_message) {
    std::string text = "macOS Seatbelt sandbox failed: ";
    text += inner_message;
    return fail(std::move(text));
}

outcome<confined> refuse_without_seatbelt() { return seatbelt_failure("Seatbelt is not available on this platform"); }

}  // namespace tolvane::sandbox
