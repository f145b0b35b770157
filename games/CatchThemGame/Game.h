// The catch-the-drops controller: things fall one after another from the chute past the hand;
// a tap grabs, and a grab while the thing is in the catch zone (world height MinY..MaxY) catches
// it. A good thing caught scores; a dirty one splashes and scores nothing; a good thing falling
// past makes a mess and sends the wrong signal. Won at CompleteScore; misses never end it.
//
// One catch at a time: a grab and OnCorrect (a catch decided elsewhere) each wait for the other.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/events/Channels.h"
#include "framework/game/Game.h"
#include "games/CatchThemGame/GameItem.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/sequence/Coroutine.h"
#include "platform/render/ui/PointerEvents.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine
namespace Brivolt {
class CameraShake;
class Emoji;
}  // namespace Brivolt

namespace CatchThemGame {

class Game : public BaseGame::Game<Game, GameItem> {
  using Base = ::BaseGame::Game<Game, GameItem>;

 public:
  static constexpr float HOLD_X = 0.21f, HOLD_Y = 0.081f, HOLD_Z = 0.871f;

  // Level set-up.
  engine::Ref<engine::GameObject> objTut;
  engine::Ref<engine::Animator> _handAnim;
  engine::Ref<Brivolt::CameraShake> _shakeCamera;
  std::vector<std::string> objDrops;  // templates dropped in turn
  std::string objWater = "CatchThem/Mess";
  engine::Ref<engine::GameObject> objDuck;
  engine::Ref<Brivolt::Emoji> _emoji;
  engine::Ref<engine::Transform> tfWater;
  engine::Ref<engine::Transform> tfDrop;
  engine::Ref<engine::Transform> tfHand;
  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;
  std::shared_ptr<Brivolt::VectorEvent> WrongEvent;
  float DelayTime = 1;
  float MaxY = 11;
  float MinY = 7.2f;
  float winDistance = 1;
  float dropDrag = 0;  // air drag of the things, so a level can let them fall slower

  // Run state.
  engine::Ref<engine::GameObject> DropItem;
  int currentPos = 0;
  bool isReady = false;
  bool isHandAction = false;
  bool isCorrect = false;

  void BeginGame(bool isRefresh) override;
  void OnTapMe();
  void OnCorrect();
  bool IsCatchable() const;
  bool IsDirty(const engine::GameObject* thing) const;
  int Drops() const { return drops; }

 private:
  void StartDrops();
  void Shake(float seconds, bool heavy);
  void Hold(engine::GameObject* thing);
  void Release(engine::GameObject* thing);
  engine::Coroutine DropSequence();
  engine::Coroutine DuckSequence();
  engine::Coroutine HandAction();
  engine::Coroutine CatchSequence(engine::Ref<engine::GameObject> thing, bool dirty);
  engine::Coroutine CorrectSequence();

  engine::SequenceHandle ShowObject;
  int drops = 0;
};

// The play area: a press of the primary pointer anywhere on it is a tap.
class TapSurface : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  engine::Ref<Game> game;
  void OnPointerDown(engine::PointerEventData& data) override;
};

}  // namespace CatchThemGame
