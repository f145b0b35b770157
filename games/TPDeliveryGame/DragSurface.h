// The whole screen as the throw's control: a press of the primary pointer starts a fresh drag,
// sideways drags bend the curve, the release throws. It lies under every view of the game.
#pragma once

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/ui/PointerEvents.h"

namespace TPDeliveryGame {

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
  // The floor point (y = 0) under a screen point.
  static engine::Vector3 FloorPoint(engine::Vector2 screen);
};

}  // namespace TPDeliveryGame
