// A target to spray away, or (isGoodStuff) an object to spare. Spraying time adds up while the
// contact volume touches it and the water flows; past a second the item is decided: a target
// scores and flies off, a spared object fails the level and shows its explosion.
#pragma once

#include "games/ShootPeeGame/GameItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace ShootPeeGame {

class HPBar;

class ScoreItem : public GameItem {
 public:
  static constexpr float MAXTIME = 1.0f;
  static constexpr float MaxTimeShowSad = 0.4f;

  bool isGoodStuff = false;
  engine::Ref<HPBar> _hpBar;                // optional countdown bar
  engine::Ref<engine::GameObject> explode;  // optional: shown when a spared object is lost
  bool isTouchMe = false;
  bool isScore = false;
  float totalTime = 0.0f;
  float timeShowSad = MaxTimeShowSad;
  engine::Vector3 correctPos = engine::Vector3(0, -3.79f, -0.72f);

  void SetTouch(bool touched) { isTouchMe = touched; }
  void UpdateGame(float dt) override;

 private:
  void Decide();
};

}  // namespace ShootPeeGame
