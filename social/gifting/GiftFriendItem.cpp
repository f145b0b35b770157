/*
 * Fills one pooled row and passes its button press to the tab that set ButtonCallback. A picture
 * may be delivered as soon as it is requested. The tab therefore sets itemID and calls ClearAvatar
 * first, or the picture would be refused or wiped.
 */
#include "social/gifting/GiftFriendItem.h"

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace Brivolt {

void GiftFriendItem::OnButtonPressed() {
  if (ButtonCallback) ButtonCallback(this);
}

void GiftFriendItem::SetName(const std::string& name) {
  if (engine::Text* t = PlayerName.Get()) t->text = name;
}

void GiftFriendItem::SetButtonShown(bool shown) {
  if (engine::GameObject* b = button.Get()) b->SetActive(shown);
}

bool GiftFriendItem::IsButtonShown() const {
  engine::GameObject* b = button.Get();
  return b && b->activeSelf();
}

void GiftFriendItem::SetAvatar(const std::shared_ptr<engine::Texture>& texture, const std::string& forItem) {
  if (!texture || forItem != itemID) return;
  if (engine::Image* image = Avatar.Get()) {
    image->sprite = engine::Sprite::Create(texture);
    image->type = engine::Image::Type::SIMPLE;
    image->color = engine::Color::white();
  }
}

void GiftFriendItem::ClearAvatar() {
  // Back to the template's placeholder until the picture arrives.
  if (engine::Image* image = Avatar.Get()) {
    // A placeholder already held is not replaced, since by a later clear the image may show a
    // friend's picture.
    if (!placeholder) placeholder = image->sprite;
    image->sprite = placeholder;
    image->type = placeholder && placeholder->HasBorder() ? engine::Image::Type::SLICED : engine::Image::Type::SIMPLE;
    image->color = placeholderColor;
  }
}

}  // namespace Brivolt
