#pragma once
// Whole-file reads. A missing or unreadable file is an empty optional (logged only when it exists
// but cannot be read: a missing file is an ordinary answer).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::store {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path);
std::optional<std::string> ReadFileText(const std::filesystem::path& path);

}  // namespace engine::store
