// The spray controller: the player drags, a virtual aiming point follows the drag's relative
// motion, and the stream lands where the camera ray through that point meets the sprayable
// layer. A contact volume follows the landing point; a target held in it for a second in total
// is sprayed away and scores, a spared object held in it for a second in total loses the level.
// The level is won when the score reaches CompleteScore.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/events/Channels.h"
#include "framework/game/Game.h"
#include "games/ShootPeeGame/GameItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class AudioSource;
class Camera;
}  // namespace engine
namespace Brivolt {
class Emoji;
}

namespace ShootPeeGame {

class Hose;

class Game : public BaseGame::Game<Game, GameItem> {
 public:
  using Base = ::BaseGame::Game<Game, GameItem>;

  // The only layer the stream lands on.
  static constexpr int SPRAY_LAYER = 12;
  static constexpr std::uint32_t SPRAY_MASK = 1u << SPRAY_LAYER;
  static constexpr float FOLLOW = 0.3f;  // share of the way the contact volume moves each frame

  // Designer values.
  engine::Ref<engine::Camera> _mainCamera;
  engine::Ref<engine::GameObject> movingItem;
  engine::Ref<Brivolt::Emoji> _emoji;
  engine::Ref<Hose> hose;
  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;

  // Run state.
  float screenWidth = 720.0f, screenHeight = 1280.0f;
  engine::Ref<engine::AudioSource> waterAudio;
  engine::Vector3 hitPoint, normal;
  bool isPlacing = false;
  bool isReady = false;
  bool willWin = false;  // the game has ended, won or lost
  engine::Vector2 dragLastScreenPos;
  engine::Vector2 screenPos;

  void BeginGame(bool isRefresh) override;
  void UpdateGame(float dt) override;

  void OnScore();
  void OnFail();
  void OnSad();
  // Water reaches what the contact volume touches only while the hose flows.
  bool IsSpraying() const;

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void Steer();
  void StopWater();
  engine::Coroutine WinSequence();
  engine::Coroutine LoseSequence();
};

}  // namespace ShootPeeGame
