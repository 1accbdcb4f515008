#pragma once
// Where the game keeps its per-user files: a directory the program names (--data-dir), or
// $XDG_DATA_HOME/keno, or ~/.local/share/keno. Resolved once at boot and created if missing.
#include <filesystem>
#include <string>

namespace eng {

// The default directory for these environment values (either may be null or empty). A relative
// XDG_DATA_HOME is ignored, as the XDG rules ask. Empty when neither gives an absolute base.
std::filesystem::path DefaultDataDir(const char* xdgDataHome, const char* home);

// The data directory: `explicitDir` when not empty, otherwise the default for this process's
// environment. Creates it with its parents. Returns an empty path, after logging why, when no
// directory can be had; the caller then runs with settings that are not kept.
std::filesystem::path ResolveDataDir(const std::string& explicitDir = "");

}  // namespace eng
