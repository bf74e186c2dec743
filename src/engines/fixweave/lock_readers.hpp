// The four lock-file readers: the exact version a lock file pins for one package, if any.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "json/value.hpp"

namespace tolvane::fixweave {

// The three line-scanned formats take the lock text's lines (text::split_lines) so that
// one split serves every package asked for. A result is a view into those lines.
using lock_lines = std::span<const std::string_view>;

// package-lock.json, already read as a document: "packages" → "node_modules/{name}" →
// "version", else "dependencies" → name → "version"; only a string counts.
std::optional<std::string_view> resolve_npm_lock(const json::value& document, std::string_view package_name);

// pnpm-lock.yaml: the "/name@" and "'name@" keys, then "name: <digit>..." lines; when
// both find nothing, the "version:" line of a "name:" block.
std::optional<std::string_view> resolve_pnpm_lock(lock_lines lines, std::string_view package_name);

// yarn.lock (classic and berry): the first version line of an entry whose header names
// the package; a blank line ends an entry.
std::optional<std::string_view> resolve_yarn_lock(lock_lines lines, std::string_view package_name);

// Cargo.lock: the first "version = " line after the package's name line.
std::optional<std::string_view> resolve_cargo_lock(lock_lines lines, std::string_view package_name);

// Cargo.toml (a manifest, scanned the same way): the declared text of the first line that
// begins with "{name} =", whatever section it is in.
std::optional<std::string_view> cargo_declared_version(lock_lines lines, std::string_view package_name);

}  // namespace tolvane::fixweave
