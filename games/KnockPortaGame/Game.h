// The door knock controller: the overlay's pointer swings over a dial and the player taps the
// knock button while it is in the middle band. A knock in the band hits the duck behind the door
// and scores; a tap outside makes the duck jump up with an explosion and a mess and sends the
// wrong signal. At CompleteScore the door bursts open and the level is won.
//
// Taps: ready -> busy (pointer frozen) -> ready 0.7 s after a hit, 1.4 s after a miss; after
// the winning knock busy until the win. Taps before the overlay has arrived are ignored.
#pragma once

#include <memory>

#include "framework/events/Channels.h"
#include "framework/game/Game.h"
#include "games/KnockPortaGame/GameItem.h"
#include "games/common/ViewHooks.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/sequence/Coroutine.h"
#include "platform/render/ui/PointerEvents.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
namespace Brivolt {
class CameraShake;
class Emoji;
}  // namespace Brivolt

namespace KnockPortaGame {

class HUD;

class Game : public BaseGame::Game<Game, GameItem> {
  using Base = ::BaseGame::Game<Game, GameItem>;

 public:
  // The overlay this level pushed; a refreshed level's new controller keeps using it.
  static inline LooGames::ViewHooks::ViewHandle hudView = 0;

  engine::Ref<engine::Animator> _duckAnimator;
  engine::Ref<Brivolt::CameraShake> _cameraShake;
  engine::Ref<engine::GameObject> objDuck;
  engine::Ref<engine::GameObject> objExplode;
  engine::Ref<engine::GameObject> objDoor;
  engine::Ref<engine::GameObject> objGround;
  engine::Ref<engine::GameObject> objPoop;
  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;
  std::shared_ptr<Brivolt::VectorEvent> WrongEvent;
  engine::Ref<Brivolt::Emoji> _emoji;
  engine::Ref<engine::GameObject> objBob;
  bool canClick = true;
  float speed = 1;
  engine::Ref<HUD> hud;

  void BeginGame(bool isRefresh) override;
  void EndGame(bool isRefresh) override;
  // The knock button's handler.
  void OnClickMe();

 private:
  void Shake(bool winning);
  engine::Coroutine ResumeSequence();
  engine::Coroutine MissSequence();
  engine::Coroutine WinSequence();
};

// The knock button in the level: a press of the primary pointer knocks.
class KnockButton : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  engine::Ref<Game> game;
  void OnPointerDown(engine::PointerEventData& data) override;
};

}  // namespace KnockPortaGame
