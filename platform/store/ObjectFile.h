#pragma once
// Object files: records saved and loaded whole in a self-describing binary form (CBOR, opened by
// the CBOR self-describe tag 55799 so a stray file is told apart at once).
//
// A missing, truncated or damaged file is a failed load: logged, an empty optional, never a
// throw. Saving is atomic (AtomicWrite): a failed save keeps the old file.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <vector>

namespace engine::store {

bool SaveObject(const std::filesystem::path& path, const nlohmann::json& object);
std::optional<nlohmann::json> LoadObject(const std::filesystem::path& path);

// The same format in memory (an object packaged as an asset is read asynchronously, then decoded).
std::vector<std::uint8_t> EncodeObject(const nlohmann::json& object);
std::optional<nlohmann::json> DecodeObject(std::span<const std::uint8_t> bytes);

}  // namespace engine::store
