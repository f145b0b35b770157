#pragma once
// MD5 written out (RFC 1321) for builds without a crypto library, such as the browser's.
#include <span>

#include "platform/store/Digest.h"

namespace engine::store {

Md5Digest Md5Portable(std::span<const std::uint8_t> bytes);

}  // namespace engine::store
