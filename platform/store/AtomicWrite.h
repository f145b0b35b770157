#pragma once
// Whole-file writes that leave either the old or the new content, never a mix: the bytes go to a
// temporary file in the same directory, are flushed to disk, then renamed over the target.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace engine::store {

// Returns false (and logs why) when any step fails; the old file is then untouched and no
// temporary file is left behind. The target's directory must exist.
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view text);

// Removes the temporaries that writes cut off by a kill left in dir and in its folders one level
// down: ".NAME.tmp-PID-N" (WriteFileAtomic) and ".NAME.part-PID-N" (HTTP downloads), unless the
// process PID still runs. Nothing else is touched. Returns how many were removed (logged).
int RemoveStaleTemporaries(const std::filesystem::path& dir);

}  // namespace engine::store
