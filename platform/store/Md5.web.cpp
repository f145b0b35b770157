/*
 * Implements the byte-span Md5 by handing the bytes to Md5Portable.
 */
#include "platform/store/Digest.h"
#include "platform/store/Md5Portable.h"

namespace engine::store {

Md5Digest Md5(std::span<const std::uint8_t> bytes) { return Md5Portable(bytes); }

}  // namespace engine::store
