// One character of the slap line: it needs TimeTap slaps, shown as a number and a bar over it;
// its last slap knocks it out of the line.
#pragma once

#include "games/PoopSlapGame/GameItem.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Animator;
class GameObject;
class TextMesh;
class Transform;
}  // namespace engine

namespace PoopSlapGame {

class SlapItem : public GameItem {
 public:
  static constexpr float DETALX = -2.55f;  // the fill's travel from full to empty

  engine::Ref<engine::TextMesh> lTextNumber;
  engine::Ref<engine::Animator> _handAnimator;  // "turn", "slap", "slap_left", "out", "out_left"
  engine::Ref<engine::Transform> movingProgress;
  engine::Ref<engine::GameObject> objProgress;
  int maxTap = 2;
  int TimeTap = 2;

  bool IsSwipe() const { return TimeTap <= 0; }

  void BeginGame() override;
  void OnMyTurn();
  void OnUpdateTap(bool isRight = true);
  void OnSwipe(bool isRight = true);
};

}  // namespace PoopSlapGame
