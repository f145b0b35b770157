// The slap line: characters come up one at a time and each needs its number of slaps; a sideways
// swipe swings the hand in from that side. The level is won 1 s after the last one is knocked
// out, and cannot be lost.
//
// Slap: hand swings (0.4 s), the character takes it, 0.2 s, camera shake; 0.6 s in all, during
// which further swipes are ignored.
#pragma once

#include <memory>
#include <vector>

#include "framework/events/Channels.h"
#include "framework/game/Game.h"
#include "games/PoopSlapGame/GameItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/sequence/Coroutine.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine
namespace Brivolt {
class CameraShake;
}

namespace PoopSlapGame {

class SlapItem;

class Game : public BaseGame::Game<Game, GameItem> {
  using Base = ::BaseGame::Game<Game, GameItem>;

 public:
  engine::Ref<engine::Animator> _handAnim;  // trigger "slap"
  engine::Ref<Brivolt::CameraShake> _shakeCamera;
  engine::Ref<engine::Transform> MovingObject;
  std::vector<engine::Ref<SlapItem>> listSlap;
  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;
  engine::Ref<engine::GameObject> objSwipe;
  engine::Ref<engine::GameObject> objHand;
  int currentSlap = 0;
  bool canSlap = false;
  bool willWin = false;
  float dtaDistance = 0;
  engine::Vector3 lastPosition;
  float swipeDistance = 0.5f;

  void BeginGame(bool isRefresh) override;
  void OnTouch(engine::Vector3 world);
  void OnSlap(engine::Vector3 world);
  // A character was knocked out: the next one moves up, or the level is won.
  void OnScore();
  SlapItem* Current() const;

 private:
  void FaceHand(bool isRight);
  engine::Coroutine SlapSequence(bool isRight);
  engine::Coroutine WinSequence();
};

}  // namespace PoopSlapGame
