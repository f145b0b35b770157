#include "social/account/UserProfile.h"

namespace Brivolt {

void UserProfile::RequestAvatar(AvatarCallback callback) {
  if (!callback) return;
  if (_avatar) {
    callback(_avatar);
    return;
  }
  requestTextureCallbacked.push_back(std::move(callback));
}

void UserProfile::SetAvatar(std::shared_ptr<engine::Texture> texture) {
  _avatar = std::move(texture);
  if (!_avatar) return;
  // Taken first: a callback may ask again, and that request is answered at once.
  std::vector<AvatarCallback> waiting;
  waiting.swap(requestTextureCallbacked);
  for (auto& callback : waiting) callback(_avatar);
}

}  // namespace Brivolt
