// Confinement with macOS Seatbelt, and the honest refusal where the platform has none.
#pragma once

#include <string>
#include <string_view>

#include "common/outcome.hpp"
#include "sandbox/sandbox_host.hpp"

namespace tolvane::sandbox {

// "macOS Seatbelt sandbox failed: " followed by the inner message.
failure seatbelt_failure(std::string_view inner_message);

// Applies the profile with sandbox_init (flags 0). Fails with the platform's error text
// (invalid UTF-8 replaced by U+FFFD), or "Unknown sandbox_init error" when it gives
// none. Defined only on macOS, and in the test that builds it against fake entry points.
outcome<confined> confine_with_seatbelt(const std::string& profile);

// Where Seatbelt does not exist nothing is confined, and saying so is the only honest
// answer: always fails with "Seatbelt is not available on this platform" as the inner
// message.
outcome<confined> refuse_without_seatbelt();

}  // namespace tolvane::sandbox
