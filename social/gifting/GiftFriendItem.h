#pragma once
// One row of the gifting lists: a friend's picture and name and one action button (send a gift
// in the friends tab, collect it in the inbox). Rows are pooled by their tab and reused.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"

namespace engine {
class Texture;
}

namespace Brivolt {

class GiftFriendItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> PlayerName;
  engine::Ref<engine::Image> Avatar;
  std::string itemID;
  std::function<void(GiftFriendItem*)> ButtonCallback;
  engine::Ref<engine::GameObject> button;

  void OnButtonPressed();
  void SetName(const std::string& name);
  void SetButtonShown(bool shown);
  bool IsButtonShown() const;
  // Shows the picture, unless the row has meanwhile been reused for another item.
  void SetAvatar(const std::shared_ptr<engine::Texture>& texture, const std::string& forItem);
  void ClearAvatar();

 private:
  engine::SpritePtr placeholder;
  engine::Color placeholderColor = engine::Color(0.79f, 0.83f, 0.86f, 1.0f);
};

}  // namespace Brivolt
