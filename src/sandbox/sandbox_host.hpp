// What the sandbox asks of the machine: existence tests, canonical paths, HOME, confinement.
#pragma once

#include <optional>
#include <string>

#include "common/outcome.hpp"

namespace tolvane::sandbox {

// The process is confined from now on.
struct confined {};

// The few operations of the platform that building and applying a profile need, behind
// one interface so that the profile can be built over a made-up file system.
class sandbox_host {
public:
    virtual ~sandbox_host() = default;

    // Whether stat, following symbolic links, succeeds on the path.
    virtual bool exists(const std::string& path) const = 0;
    // The absolute path with every symbolic link resolved, as raw bytes; nothing when
    // the path cannot be resolved.
    virtual std::optional<std::string> canonicalize(const std::string& path) const = 0;
    // The raw bytes of an environment variable; nothing when it is unset.
    virtual std::optional<std::string> environment_variable(const char* name) const = 0;
    // Confines the whole calling process with the profile (which holds no NUL byte), or
    // the message saying why it was not confined.
    virtual outcome<confined> confine(const std::string& profile) = 0;
};

// The running process on this machine: POSIX file system, the real environment, and
// Seatbelt where the platform has it (elsewhere confine refuses, see seatbelt.hpp).
class system_sandbox_host final : public sandbox_host {
public:
    bool exists(const std::string& path) const override;
    std::optional<std::string> canonicalize(const std::string& path) const override;
    std::optional<std::string> environment_variable(const char* name) const override;
    outcome<confined> confine(const std::string& profile) override;
};

}  // namespace tolvane::sandbox
