#pragma once
// Where the game keeps its files.
//
// Data directory: persistent, writable, per user. $XDG_DATA_HOME/loolevels, else
// ~/.local/share/loolevels; `--data-dir` (SetDataDirectory) overrides it so a test or a second run
// never touches another run's data. Created on first use.
//
// Asset directory: the packaged, read-only `content/`. `--assets-dir` (SetAssetDirectory)
// overrides it; otherwise the first that exists of: content/ beside the executable,
// ../share/loolevels/content from the executable (installed), ../content from the executable,
// the source tree's content/.
//
// The setters take an absolute or relative path; an empty path returns to the default.
// Main thread only.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine::store {

const std::filesystem::path& DataDirectory();
void SetDataDirectory(const std::filesystem::path& dir);

const std::filesystem::path& AssetDirectory();
void SetAssetDirectory(const std::filesystem::path& dir);

// DataDirectory()/name or AssetDirectory()/name, provided `name` is a relative path that stays
// inside the directory (no "..", no root, no empty name): names that come from the network or
// from files must pass through these before they touch the disk.
std::optional<std::filesystem::path> DataPath(std::string_view name);
std::optional<std::filesystem::path> AssetPath(std::string_view name);

// The check behind DataPath/AssetPath.
bool IsSafeRelativeName(std::string_view name);

}  // namespace engine::store
