// A sandbox host over a made-up file system and environment, recording what it confines.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sandbox/sandbox_host.hpp"

namespace tolvane::sandbox::testing {

class fake_host final : public sandbox_host {
public:
    std::set<std::string> m_existing;
    std::map<std::string, std::string> m_canonical;  // only paths listed here resolve
    std::optional<std::string> m_home;
    std::optional<std::string> m_confine_failure;  // the message confine fails with
    std::vector<std::string> m_confined_profiles;
    mutable std::vector<std::string> m_variables_read;

    bool exists(const std::string& path) const override { return m_existing.count(path) != 0; }
    std::optional<std::string> canonicalize(const std::string& path) const override {
        const auto found = m_canonical.find(path);
        if (found == m_canonical.end()) return std::nullopt;
        return found->second;
    }
    std::optional<std::string> environment_variable(const char* name) const override {
        m_variables_read.emplace_back(name);
        return std::string(name) == "HOME" ? m_home : std::nullopt;
    }
    outcome<confined> confine(const std::string& profile) override {
        m_confined_profiles.push_back(profile);
        if (m_confine_failure) return fail(*m_confine_failure);
        return confined{};
    }
};

}  // namespace tolvane::sandbox::testing
