// The bathroom run: a top-down stealth level. The character rides up in the entry elevator, is
// steered by dragging a finger across the floor past patrolling guards whose view cones are
// drawn on the floor, and rides out in the exit elevator once it reaches the end zone. A dead
// zone (a guard's reach, a puddle) or a bump into an obstacle while running loses the level.
#pragma once

#include <memory>

#include "framework/events/Channels.h"
#include "framework/game/Game.h"
#include "games/BathroomRunGame/GameItem.h"
#include "games/BathroomRunGame/sight/VisibilityChecker.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/physics/NavMesh.h"
#include "platform/render/ui/PointerEvents.h"

namespace engine {
class Transform;
}

namespace BathroomRunGame {

class Elevator;
class GameCamera;
class Player;

class Game : public BaseGame::Game<Game, GameItem> {
  using Base = ::BaseGame::Game<Game, GameItem>;

 public:
  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;  // the game view listens here
  int width = 10;
  int height = 16;
  engine::Ref<GameCamera> gameCamera;
  engine::Ref<engine::Transform> obstacleRoot;
  engine::Ref<Player> player;
  engine::Ref<Elevator> elevatorIn;
  engine::Ref<Elevator> elevatorOut;
  std::unique_ptr<VisibilityChecker> visibilityChecker;
  bool isDragging = false;
  engine::Vector3 dragLastPos;
  // The walkable surface is baked from the level's colliders as it begins, before the guards.
  engine::NavMeshBuildSettings navSettings;

  VisibilityChecker* GetVisibilityChecker() const { return visibilityChecker.get(); }
  // Builds the floor plan from the active obstacle outlines under obstacleRoot (the level
  // builder calls it once the obstacles stand).
  void BuildFloorPlan();

  void BeginGame(bool isRefresh) override;
  void Out();
  void End();
  bool GetGroundPosition(engine::Vector2 screenPoint, engine::Vector3& ground) const;
  bool GetGroundOffsetPosition(engine::Vector2 screenPoint, engine::Vector3& offset) const;

  void OnPointerDown(engine::PointerEventData& data);
  void OnDrag(engine::PointerEventData& data);
  void OnPointerUp(engine::PointerEventData& data);
};

// The input surface over the play area: forwards its pointer events to the game.
class InputSurface : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
 public:
  engine::Ref<Game> game;

  void OnPointerDown(engine::PointerEventData& d) override {
    if (Game* g = game.Get()) g->OnPointerDown(d);
  }
  void OnDrag(engine::PointerEventData& d) override {
    if (Game* g = game.Get()) g->OnDrag(d);
  }
  void OnPointerUp(engine::PointerEventData& d) override {
    if (Game* g = game.Get()) g->OnPointerUp(d);
  }
};

}  // namespace BathroomRunGame
