// The size correction controller: a press picks an object on the pickable layer, and while the
// pointer is held every detalY pixels of vertical travel grows (up) or shrinks (down) it by one
// step. An object brought close to its normal size snaps to it and counts as fixed; the level is
// won when CompleteScore objects are fixed. Input comes from the primary button or first touch.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/events/Channels.h"
#include "framework/game/Game.h"
#include "games/ReSizeGame/GameItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Camera;
}
namespace Brivolt {
class Emoji;
}

namespace ReSizeGame {

class ResizeItem;

class Game : public BaseGame::Game<Game, GameItem> {
 public:
  using Base = ::BaseGame::Game<Game, GameItem>;

  static constexpr int PICK_LAYER = 12;
  static constexpr std::uint32_t PICK_MASK = 1u << PICK_LAYER;
  static constexpr float STEP_SECONDS = 0.1f;

  // Designer values.
  engine::Ref<engine::Camera> _mainCamera;
  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;
  engine::Ref<engine::GameObject> objTut;
  engine::Ref<Brivolt::Emoji> _emoji;

  // Run state.
  engine::Ref<engine::GameObject> objCurrent;
  engine::Ref<ResizeItem> rsItem;
  bool isPlacing = false;
  engine::Vector2 dragLastScreenPos;
  float detalY = 10.0f;

  void UpdateGame(float dt) override;
  // An item reached its normal size.
  void OnScore();
};

}  // namespace ReSizeGame
