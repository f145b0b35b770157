#pragma once
// Base64 with the standard alphabet and padding (RFC 4648 section 4).
//
// Decoding skips ASCII white space (line breaks in settings files) and rejects everything else
// that is not canonical: foreign characters, a length that is not a multiple of four, padding
// anywhere but the end, and non-zero bits under the padding.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::store {

std::string Base64Encode(std::span<const std::uint8_t> bytes);
std::string Base64Encode(std::string_view text);
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);
// The decoded bytes as a string (UTF-8 text, unchecked).
std::optional<std::string> Base64DecodeText(std::string_view text);

}  // namespace engine::store
