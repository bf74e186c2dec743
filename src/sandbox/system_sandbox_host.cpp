// The sandbox host of the running process: stat, realpath, getenv and the platform's confinement.
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>

#include "sandbox/sandbox_host.hpp"
#include "sandbox/seatbelt.hpp"

namespace tolvane::sandbox {

namespace {

struct free_deleter {
    void operator()(char* p) const noexcept { std::free(p); }
};

// The C calls would stop at an embedded NUL and answer for a shorter path.
bool holds_nul(const std::string& path) { return path.find('\0') != std::string::npos; }

}  // namespace

bool system_sandbox_host::exists(const std::string& path) const {
    if (holds_nul(path)) return false;
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

std::optional<std::string> system_sandbox_host::canonicalize(const std::string& path) const {
    if (holds_nul(path)) return std::nullopt;
    // With a null buffer realpath allocates the result itself, so no PATH_MAX limit applies.
    const std::unique_ptr<char, free_deleter> resolved(::realpath(path.c_str(), nullptr));
    if (!resolved) return std::nullopt;
    return std::string(resolved.get());
}

std::optional<std::string> system_sandbox_host::environment_variable(const char* name) const {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

outcome<confined> system_sandbox_host::confine(const std::string& profile) {
#if defined(__APPLE__)
    return confine_with_seatbelt(profile);
#else
    (void)profile;
    return refuse_without_seatbelt();
#endif
}

}  // namespace tolvane::sandbox
