#pragma once
// One social-network user as the game holds it: id, name, picture address and the picture once
// it has arrived. Callbacks asking for the picture before it arrives wait, in request order, and
// are each called once when it is set.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

namespace Brivolt {

class UserProfile {
 public:
  using AvatarCallback = std::function<void(const std::shared_ptr<engine::Texture>&)>;

  explicit UserProfile(std::string id) : Id(std::move(id)) {}

  const std::string Id;
  std::string Name;
  std::string PhotoURL;

  void RequestAvatar(AvatarCallback callback);
  void SetAvatar(std::shared_ptr<engine::Texture> texture);
  const std::shared_ptr<engine::Texture>& Avatar() const { return _avatar; }
  std::size_t WaitingCallbacks() const { return requestTextureCallbacked.size(); }

 private:
  std::shared_ptr<engine::Texture> _avatar;
  std::vector<AvatarCallback> requestTextureCallbacked;
};

using UserProfilePtr = std::shared_ptr<UserProfile>;

}  // namespace Brivolt
