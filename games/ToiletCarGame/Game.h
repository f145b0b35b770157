// The sliding tile painting controller: a toilet car on an upright grid of tiles slides, on a
// swipe, in a straight line until the next cell blocks, painting every walkable tile it passes.
// Won (after a short camera move) when every walkable tile is painted; it cannot be lost.
//
// Cells are the WallItems under WallParent in order, column-major: cell i is in column
// i / Height and row i % Height (right adds Height, up adds 1).
#pragma once

#include <memory>
#include <vector>

#include "framework/events/Channels.h"
#include "framework/game/Game.h"
#include "games/ToiletCarGame/GameItem.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/scene/Material.h"
#include "platform/render/ui/PointerEvents.h"

namespace engine {
class Transform;
}
namespace Brivolt {
class CameraShake;
}

namespace ToiletCarGame {

class CharacterItem;
class WallItem;

class Game : public BaseGame::Game<Game, GameItem> {
  using Base = ::BaseGame::Game<Game, GameItem>;

 public:
  enum class STATE : int { PREPARING = 0, ENTER_FACE = 1, SWITCH_FACE = 2, CHECK_GESTURE = 3, RUNNING = 4, RESULT = 5 };
  enum class GESTURE : int { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };
  enum class FACE : int { FRONT, RIGHT, BACK, LEFT, COUNT };

  static constexpr float WAIT_TIMER = 1.0f;
  static constexpr float CAMERA_ZOOM_TIMER = 3.0f;
  static constexpr float ROTATE_TIMER = 0.5f;
  static constexpr float ROTATE_END_TIMER = 0.5f;
  static constexpr float MAX_GESTURE_DISTANCE = 0.5f;

  // Designer values.
  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;  // the game view listens here
  engine::Ref<CharacterItem> character;
  engine::Ref<Brivolt::CameraShake> _cameraShake;
  engine::MaterialPtr wallMaterial;
  engine::Color wallColor = engine::Color(0, 1, 0, 1);
  int Width = 4;
  int Height = 4;
  engine::Ref<engine::Transform> WallParent;

  // Run state.
  STATE state = STATE::PREPARING;
  std::vector<engine::Ref<WallItem>> items;
  int tilesCount = 0;
  int maxTiles = 0;
  float ticker = 0;
  int characterPostionIndex = -1;
  float cameraTicker = 0;
  engine::Vector3 cameraOffset = engine::Vector3(0, 10, -10);
  engine::Vector3 nextCamPosition;
  engine::Vector3 startCamPosition;
  engine::Quaternion startCamRotation = engine::Quaternion::identity();
  engine::Quaternion nextCamRotation = engine::Quaternion::identity();
  int rotateAroundCount = 0;
  GESTURE currentMovement = GESTURE::DOWN;
  int lastCharacterIndex = 0;
  int overItemCount = 0;
  engine::Vector3 lastPosition;
  bool isTouchDown = false;

  void BeginGame(bool isRefresh) override;
  void UpdateGame(float dt) override;
  void SetState(STATE next);

  void OnPointerDownOrEnter(engine::PointerEventData& data);
  void OnPointerUpOrExit(engine::PointerEventData& data);
  void OnPointerDrag(engine::PointerEventData& data);
  void UpdateGesture(GESTURE gesture);

  // Called by the character for every whole unit it crosses, and when a slide ends.
  void OnActiveTiles();
  void OnShake();

  // Where a slide from cell `from` in that direction stops (from itself when blocked at once).
  int SlideEnd(int from, GESTURE gesture) const;
  WallItem* Cell(int index) const;
  int CellCount() const { return static_cast<int>(items.size()); }

 private:
  void PaintCell(WallItem* cell);
  void EnterFace();
  void EnterResult();
};

// Forwards the full-screen drag surface's pointer events to the game.
class DragSurface : public engine::Behaviour,
                    public engine::IPointerDownHandler,
                    public engine::IPointerEnterHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerExitHandler {
 public:
  engine::Ref<Game> game;

  void OnPointerDown(engine::PointerEventData& d) override {
    if (Game* g = game.Get()) g->OnPointerDownOrEnter(d);
  }
  void OnPointerEnter(engine::PointerEventData& d) override {
    if (Game* g = game.Get()) g->OnPointerDownOrEnter(d);
  }
  void OnDrag(engine::PointerEventData& d) override {
    if (Game* g = game.Get()) g->OnPointerDrag(d);
  }
  void OnPointerUp(engine::PointerEventData& d) override {
    if (Game* g = game.Get()) g->OnPointerUpOrExit(d);
  }
  void OnPointerExit(engine::PointerEventData& d) override {
    if (Game* g = game.Get()) g->OnPointerUpOrExit(d);
  }
};

}  // namespace ToiletCarGame
