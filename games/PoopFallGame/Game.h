// The falling-poop catch controller: items drop one at a time, swaying as they fall; the player
// drags the toilet sideways under them. A good item landing on the toilet scores; a harmful one
// caught plays the failure sequence and costs time; items reaching the floor are lost without
// penalty. Won at CompleteScore; it cannot be lost.
//
// States: IDLE until the first press, then DROP_ITEM while an item falls; SWITCH_ITEM (after a
// catch or a harmful item on the floor) and ITEM_RESET (after a miss) spawn the next item at
// once; LOSE runs the failure sequence, then SWITCH_ITEM; WIN declares the win.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/events/Channels.h"
#include "framework/game/Game.h"
#include "games/PoopFallGame/GameItem.h"
#include "games/common/ViewHooks.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/ui/PointerEvents.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine
namespace Brivolt {
class Emoji;
}

namespace PoopFallGame {

class HUD;
class Stack;
class StackItem;

class Game : public BaseGame::Game<Game, GameItem> {
 public:
  using Base = ::BaseGame::Game<Game, GameItem>;
  enum class State : int { IDLE = 0, DROP_ITEM = 1, SWITCH_ITEM = 2, ITEM_RESET = 3, WIN = 4, LOSE = 5 };

  static constexpr const char* HUD_VIEW = "UI/HUD/PoopPull";
  // The heads-up view this level pushed; a refreshed level's new controller keeps using it.
  static inline LooGames::ViewHooks::ViewHandle hudView = 0;
  static constexpr float TILT_THRESHOLD = 0.008f;
  static constexpr float TILT_SECONDS = 0.2f;

  struct DropItem {
    std::string itemTemplate;  // carries a StackItem
    float fallSpeed = 1.0f;
    float slidePingPongRange = 0.0f;
    float slidePingPongSpeed = 0.0f;
  };

  // Designer values.
  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;
  engine::Ref<Stack> stack;
  engine::Ref<StackItem> plate;
  float dropHeight = 7.0f;
  engine::Ref<engine::Animator> _animToilet;
  engine::Ref<Brivolt::Emoji> _emoji;
  std::vector<DropItem> dropItems;
  engine::Ref<engine::Transform> itemRoot;

  // Run state.
  int itemIndex = -1;
  State state = State::IDLE;
  engine::Vector3 lastPos;
  bool isTouchInside = false;
  engine::Ref<StackItem> stackItem;
  engine::Ref<HUD> hud;
  int _currentdirection = 0;
  bool isChangeDirection = false;

  void BeginGame(bool isRefresh) override;
  void EndGame(bool isRefresh) override;
  void UpdateGame(float dt) override;

  void OnPointerDown(engine::PointerEventData& data);
  void OnPointerEnter(engine::PointerEventData& data);
  void OnDrag(engine::PointerEventData& data);
  void OnPointerUpOrExit(engine::PointerEventData& data);

  void NotifyItemHit() { SetState(State::SWITCH_ITEM); }
  void NotifyItenReset() { SetState(State::ITEM_RESET); }
  void NotifyGameLose() { SetState(State::LOSE); }
  void OnScore();
  void SetState(State next);

  int direction() const { return _direct; }
  void SetDirection(int value);
  // The item now falling (none while a deleted one waits to go).
  StackItem* FallingItem() const;

 private:
  void AddDropItem();
  engine::Coroutine TiltSequence();
  engine::Coroutine FailureSequence();

  int _direct = 0;
  engine::SequenceHandle tiltHandle;
};

// Forwards the drag surface's pointer events to the game.
class DragSurface : public engine::Behaviour,
                    public engine::IPointerDownHandler,
                    public engine::IPointerEnterHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerExitHandler {
 public:
  engine::Ref<Game> game;

  void OnPointerDown(engine::PointerEventData& d) override {
    if (Game* g = game.Get()) g->OnPointerDown(d);
  }
  void OnPointerEnter(engine::PointerEventData& d) override {
    if (Game* g = game.Get()) g->OnPointerEnter(d);
  }
  void OnDrag(engine::PointerEventData& d) override {
    if (Game* g = game.Get()) g->OnDrag(d);
  }
  void OnPointerUp(engine::PointerEventData& d) override {
    if (Game* g = game.Get()) g->OnPointerUpOrExit(d);
  }
  void OnPointerExit(engine::PointerEventData& d) override {
    if (Game* g = game.Get()) g->OnPointerUpOrExit(d);
  }
};

}  // namespace PoopFallGame
