// One visitor of the queue and its small speech bubble, which shows the kind of toilet it needs.
#pragma once

#include <vector>

#include "games/OrganizeGame/GameItem.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/Sprite.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine
namespace Brivolt {
class Emoji;
}

namespace OrganizeGame {

class SmallEmoji : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> _anim;  // trigger "show"
  engine::Ref<engine::SpriteRenderer> _emoji;
  std::vector<engine::SpritePtr> _listEmoji;  // by TOILETTYPE
  engine::Ref<Brivolt::Emoji> _emojiBig;      // the scene's big face

  void OnShowEmoji(TOILETTYPE type);
  void OnWrong();
};

class CharacterItem : public GameItem {
 public:
  engine::Ref<engine::Animator> _anim;
  TOILETTYPE _type = TOILETTYPE::BOY;
  engine::Ref<SmallEmoji> _emoji;

  // At the front of the queue: shows its kind.
  void OnReady();
  // Sent to a toilet of another kind.
  void OnWrong();
  // Sent to its toilet: the bubble goes.
  void OnDone();
};

}  // namespace OrganizeGame
