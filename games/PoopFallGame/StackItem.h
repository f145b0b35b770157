// The toilet and every dropped item: a box in the plane of the level (pivot at its bottom
// centre) that the game moves by hand and tests against the toilet without the physics engine.
#pragma once

#include "games/PoopFallGame/GameItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Animator;
}

namespace PoopFallGame {

class StackItem : public GameItem {
 public:
  static constexpr float DISAPPEAR_MASS = 1000.0f;
  static constexpr float DISAPPEAR_SECONDS = 2.0f;

  engine::Ref<engine::Animator> animator;
  bool isHarmful = false;
  engine::Vector2 size;      // x and y extent of the item's box volume, read at begin
  engine::Vector2 position;  // local to the parent
  engine::Vector2 min, max;
  float slideTime = 0.0f;
  float lastSlideX = 0.0f;
  float fallSpeed = 1.0f;
  float slidePingPongRange = 0.0f;
  float slidePingPongSpeed = 0.0f;

  void OnCreated() override;
  void BeginGame() override;

  void Move(engine::Vector2 offset);
  void UpdateFall(float dt);
  // Drops away under gravity and goes after two seconds.
  void Disappear();
  void SetMovementInfo(float fallSpeed, float range, float speed);
  engine::Vector2 GetMin() const { return min; }
  engine::Vector2 GetMax() const { return max; }
  // The sway curve: ease-in-out-quadratic from -range to +range over a ping-pong of length 1.
  float Slide(float t) const;

 private:
  void Place();
};

}  // namespace PoopFallGame
