// The toilet stack surf: the character rides a stack of toilets while the course streams toward
// the camera; dragging sideways steers. Toilets standing on the course join the stack, walls
// knock one off; losing the last one is a fall (lost), reaching the end zone drops the toilets
// one by one and wins. The course moves, not the character: only the rig's sideways place changes.
#pragma once

#include "framework/game/Game.h"
#include "games/SurfGame/GameItem.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/ui/PointerEvents.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace SurfGame {

class Character;

class Game : public BaseGame::Game<Game, GameItem> {
  using Base = ::BaseGame::Game<Game, GameItem>;

 public:
  static constexpr float LOSE_DELAY = 0.5f;
  static constexpr float FALL_HEIGHT = 2.15f;
  static constexpr float FALL_SECONDS = 0.1f;
  static constexpr float DRIFT_THRESHOLD = 0.01f;

  // Level set-up.
  engine::Ref<engine::Transform> tfMoving;     // the moving course
  engine::Ref<engine::Transform> tfCharactor;  // the character rig, moved sideways
  engine::Ref<engine::GameObject> objTutorial;
  engine::Ref<Character> _char;

  float speed = 40.0f;       // course units per second along its local depth axis
  float maxMove = 6.0f;      // sideways limit
  float speedDrag = 0.015f;  // sideways units per screen pixel of drag

  bool hasStart = false;
  bool willWin = false;  // input locked and losing blocked; also set when losing starts
  bool isLose = false;   // the course has stopped
  // The fall has begun: the end zone no longer counts, so the first outcome stands.
  bool isLosing = false;
  float lasX = 0.0f;   // last drag x in screen pixels, 0 = none
  float dragX = 0.0f;  // last drag step

  void BeginGame(bool isRefresh) override;
  void UpdateGame(float dt) override;

  void OnReset();
  void OnDrag(const engine::PointerEventData& data);
  void OnRemoveToilet(engine::GameObject* toilet);
  void OnWillWin();
  void OnWillLose();

 private:
  engine::Coroutine LoseSequence();
};

// The play area: its press and release reset the drag, its drag steers.
class PlayArea : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IDragHandler {
 public:
  static constexpr int SORTING_ORDER = -50;  // below the game view's canvases
  engine::Ref<Game> game;

  void OnPointerDown(engine::PointerEventData& d) override;
  void OnPointerUp(engine::PointerEventData& d) override;
  void OnDrag(engine::PointerEventData& d) override;
  // A screen-filling, invisible area that forwards to the game.
  static PlayArea* Create(Game* game);
};

}  // namespace SurfGame
