// The reaction face many levels show: a sprite from one of four lists, popped by the trigger
// "show" on its animation controller. Every random choice is its own draw.
#pragma once

#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/Sprite.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace Brivolt {

enum class EMOJISTATUS : int { GOOD = 0, SICK = 1, ANGRY = 2, SCARE = 3, HAPPY = 4 };

class Emoji : public engine::Behaviour {
 public:
  std::vector<engine::SpritePtr> _listEmoji;  // indexed by EMOJISTATUS
  std::vector<engine::SpritePtr> _listAngry;
  std::vector<engine::SpritePtr> _listHappy;
  std::vector<engine::SpritePtr> _listSad;
  engine::Ref<engine::SpriteRenderer> _sprireRender;
  engine::Ref<engine::Animator> _animEmoji;
  bool isNewEmoji = true;

  void SetEmoji(EMOJISTATUS status);
  void OnRandomEmoji();
  void OnRandomHappy();
  void OnRandomAngry();

  // The sprite shown last (null before the first show).
  const engine::SpritePtr& shown() const { return shown_; }

 private:
  void Show(const engine::SpritePtr& sprite);
  static const engine::SpritePtr& Pick(const std::vector<engine::SpritePtr>& list);
  engine::SpritePtr shown_;
};

}  // namespace Brivolt
