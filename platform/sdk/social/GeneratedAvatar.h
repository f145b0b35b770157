#pragma once
// A friendly face drawn from a user id: the same id always gives the same picture (background,
// skin, hair and smile picked by a hash of the id), so a list of friends tells them apart.
#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace Brivolt::SDK {

inline constexpr int AVATAR_SIZE = 128;

std::shared_ptr<engine::Texture> DrawAvatar(const std::string& id);

}  // namespace Brivolt::SDK
