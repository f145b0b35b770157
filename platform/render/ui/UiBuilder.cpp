/*
 * Builds screen elements as game objects on layer 5, each helper adding to the one below it:
 * CreateRect makes the placed rectangle, CreateImage and CreateText put a graphic on it, and
 * CreateButton combines an image with a text child. The returned pointer is a component of the new
 * object, so callers can adjust its fields afterwards.
 */
#include "platform/render/ui/UiBuilder.h"

#include <map>

#include "platform/engine/object/GameObject.h"
#include "platform/render/TextureFactory.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/Text.h"

namespace engine::UiBuilder {

Canvas* CreateCanvas(const std::string& name, int sortingOrder) {
  GameObject* go = GameObject::Create(name);
  go->SetLayer(5);  // "UI"
  go->AddComponent<RectTransform>();
  Canvas* c = go->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  return c;
}

RectTransform* CreateRect(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size, Vector2 position) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(5);
  auto* rt = go->AddComponent<RectTransform>();
  rt->Place(anchor, size, position);
  return rt;
}

Image* CreateImage(const std::string& name, Transform* parent, SpritePtr sprite, Color color, Vector2 anchor,
                   Vector2 size, Vector2 position) {
  RectTransform* rt = CreateRect(name, parent, anchor, size, position);
  Image* img = rt->gameObject->AddComponent<Image>();
  img->sprite = std::move(sprite);
  img->color = color;
  // Sliced drawing keeps the rounded corners at their own size when the image is stretched.
  if (img->sprite && img->sprite->HasBorder()) img->type = Image::Type::SLICED;
  return img;
}

Text* CreateText(const std::string& name, Transform* parent, const std::string& text, int fontSize, Color color,
                 Vector2 anchor, Vector2 size, Vector2 position) {
  RectTransform* rt = CreateRect(name, parent, anchor, size, position);
  Text* t = rt->gameObject->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = TextAnchor::MIDDLE_CENTER;
  return t;
}

SpritePtr RoundedSprite(float radius) {
  static std::map<float, SpritePtr> cache;
  // One sprite per exact radius is kept for the life of the process. It is made white so that
  // elements of different colours can share it, each tinting it through its image colour. The
  // empty slot made by the first lookup is filled just below.
  SpritePtr& s = cache[radius];
  if (!s) s = TextureFactory::RoundedSprite(radius, Color::white());
  return s;
}

Button* CreateButton(const std::string& name, Transform* parent, const std::string& label, Color color, Vector2 anchor,
                     Vector2 size, Vector2 position) {
  Image* bg = CreateImage(name, parent, RoundedSprite(28.0f), color, anchor, size, position);
  Button* b = bg->gameObject->AddComponent<Button>();
  b->targetGraphic = bg;
  Text* t = CreateText("Label", bg->transform, label, 48, Palette::WHITE);
  // Replaces the default placement from CreateText, so the label follows the button's size: a
  // 400×120 button leaves it 376×104.
  t->GetComponent<RectTransform>()->Stretch(12, 8, 12, 8);
  t->outlineWidth = 2;
  return b;
}

}  // namespace engine::UiBuilder
