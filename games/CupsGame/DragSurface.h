// The whole screen as the cups' control: sideways drags of the primary pointer tilt the cups,
// a release starts the next drag fresh. It lies under every view of the game.
#pragma once

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/ui/PointerEvents.h"

namespace CupsGame {

class Game;

class DragSurface : public engine::Behaviour,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IDragHandler {
 public:
  static constexpr int SORTING_ORDER = -50;  // below the game view's canvases
  engine::Ref<Game> game;

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  static DragSurface* Create(Game* game);
  // The world point on the cups' plane (z = 0) under a screen point.
  static engine::Vector3 WorldOnPlane(engine::Vector2 screen);
};

}  // namespace CupsGame
