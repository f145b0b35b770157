// One toilet door of the shell game. The door with the character behind it shows it; a tap on a
// door opens it once the shuffle is over, and only the first pick counts.
#pragma once

#include "games/MemoryGame/GameItem.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/ui/PointerEvents.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
namespace Brivolt {
class Emoji;
}

namespace MemoryGame {

class DoorItem : public GameItem, public engine::IPointerDownHandler {
 public:
  engine::Ref<engine::Animator> _anim;  // triggers "open" and "close"
  engine::Ref<engine::GameObject> objDuck;
  engine::Ref<Brivolt::Emoji> _emoji;
  bool hasBob = false;
  bool canTap = true;

  void OnClickMe();
  void OnStartAnim();
  void OnOpen();
  void OnClose();
  void OnPointerDown(engine::PointerEventData& data) override;

 protected:
  void OnCreated() override;
  void Start() override;
};

}  // namespace MemoryGame
