// The two Seatbelt entry points of the macOS system library, declared as this module calls them.
#pragma once

#include <cstdint>

extern "C" {
// Applies the profile text to the calling process; 0 on success. On failure it may
// store a message that the caller releases with sandbox_free_error.
int sandbox_init(const char* profile, std::uint64_t flags, char** errorbuf);
void sandbox_free_error(char* errorbuf);
}
