#pragma once
// MD5 digests (for content identifiers and the progress file, not for security).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine::store {

using Md5Digest = std::array<std::uint8_t, 16>;

Md5Digest Md5(std::span<const std::uint8_t> bytes);
Md5Digest Md5(std::string_view text);
// 32 lower-case hex digits.
std::string Md5Hex(std::string_view text);
std::string ToHex(std::span<const std::uint8_t> bytes);

}  // namespace engine::store
