#pragma once
// Building blocks shared by the game, result and prompt view templates: localized labels,
// clickable images, panels, and the small animation controllers of bubbles, icons and hands.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace ViewLayout {

// Root of a view template: stretched over the screen, with the standard show/hide animation.
void FullScreenRoot(engine::GameObject& root, bool animated = true);
engine::RectTransform* Stretch(engine::GameObject* object);
// A label whose text and font follow the language.
engine::Text* LocalizedText(const std::string& name, engine::Transform* parent, const std::string& key, int size,
                            engine::Color color, engine::Vector2 anchor, engine::Vector2 box, engine::Vector2 pos = {});
// A rounded button with a localized label.
engine::Button* LocalizedButton(const std::string& name, engine::Transform* parent, const std::string& key,
                                engine::Color color, engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 pos,
                                std::function<void()> action, int fontSize = 52);
engine::Button* Clickable(engine::Image* image, std::function<void()> action);
// An emoji picture.
engine::Image* EmojiImage(const std::string& name, engine::Transform* parent, const char* emoji, engine::Vector2 anchor,
                          engine::Vector2 size, engine::Vector2 pos = {});

// Triggers "show" and "hide": the part at `path` pops in (scale) and shows, or shrinks and hides.
std::shared_ptr<const engine::AnimatorController> BubbleController(const std::string& path);
// Trigger "active": a short pulse of the object's scale.
std::shared_ptr<const engine::AnimatorController> PulseController();
// Trigger "show": the part at `path` appears and bobs for ever (a pointing hand).
std::shared_ptr<const engine::AnimatorController> HandController(const std::string& path);
// Triggers "Win" and "Lose": a pop of the part "Win" or "Lose" that calls FinishPlayAnimation at its end.
std::shared_ptr<const engine::AnimatorController> ResultIconController();
inline constexpr float RESULT_ICON_SECONDS = 1.2f;

}  // namespace ViewLayout
