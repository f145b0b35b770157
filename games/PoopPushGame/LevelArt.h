// The poop snowball's pictures and animations: the walker figure, the ball template, brick walls,
// and the landing spot that cracks when a duck hits the screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/render/scene/Material.h"

namespace engine {
class AnimatorController;
class GameObject;
class Transform;
}  // namespace engine

namespace PoopPushGame {
class WallItem;
}

namespace PoopPushGame::Art {

inline constexpr const char* BALL_TEMPLATE = "PoopPushGame/Ball";
inline constexpr float BALL_RADIUS = 0.45f;  // at scale 1
inline constexpr float BRICK_HEIGHT = 0.32f;
inline constexpr float BRICK_DEPTH = 0.45f;

struct Layers {
  int free = 23;    // blown-away bricks, spent balls and ducks: never meet the walker or each other
  int walker = 24;  // the walker's trigger
};
// The two layers, named on first use, and the current world's matrix told how they meet.
Layers SetUpLayers();

void RegisterTemplates();

// The walker figure below `parent` (feet at its origin, facing +z); its animator plays
// "moving", "idle" and "lose".
engine::GameObject* Walker(engine::Transform* parent, engine::Color shirt);
std::shared_ptr<engine::AnimatorController> WalkerController();

struct WallSpec {
  float z = 6;
  int rows = 5;
  int cols = 6;
  bool duck = false;
  float duckX = 0;
};
// A brick wall across a lane of `width` (bricks named "Brick..", staggered rows, the optional duck
// on top), dressed from `materials` when it is set up.
WallItem* Wall(const std::string& name, const WallSpec& spec, float width,
               const std::vector<engine::MaterialPtr>& materials, float brickMass, int freeLayer);

// The crack on the screen's glass: an animator whose "active" pops a burst and hides it again.
engine::GameObject* CrackSpot(engine::Transform* camera);

}  // namespace PoopPushGame::Art
