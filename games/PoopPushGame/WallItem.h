// A brick wall across the lane. Set up once: its bricks are collected, all given one material
// picked at random, and told their wall. The first ball that hits it blows every brick away (each
// becomes a body pushed by a random force), sends the wall's duck, if any, at the screen, and
// scores once; later hits change nothing.
#pragma once

#include <vector>

#include "games/PoopPushGame/GameItem.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/scene/Material.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace PoopPushGame {

class BrickItem;

class WallItem : public GameItem {
 public:
  std::vector<engine::Ref<BrickItem>> brickItems;
  std::vector<engine::MaterialPtr> materialsList;
  engine::Ref<engine::GameObject> objDuck;  // optional
  engine::Ref<engine::Rigidbody> _ridDuck;
  int FreeLayer = 23;
  bool isCollition = false;
  float brickMass = 1.0f;

  static constexpr float DUCK_FLIGHT_SECONDS = 0.3f;
  static constexpr float DUCK_TURN_SECONDS = 0.1f;
  static constexpr float DUCK_PAUSE_SECONDS = 0.1f;
  static constexpr float DUCK_SCALE = 1.5f;

  // Collects the bricks and dresses them; once (the first call wins).
  void SetUp();
  void OnCollistion();
  bool IsCollapsed() const { return isCollition; }

 protected:
  void OnCreated() override;
  void Start() override { SetUp(); }

 private:
  void SendDuck();
  bool isSetUp = false;
};

}  // namespace PoopPushGame
