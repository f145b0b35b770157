// The whole screen as the cart's control: a press of the primary pointer holds, its release lets
// go. It lies under every view of the game, so the view's buttons still take their own presses.
#pragma once

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/ui/PointerEvents.h"

namespace ShoppingGame {

class Game;

class PressSurface : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  static constexpr int SORTING_ORDER = -50;  // below the game view's canvases
  engine::Ref<Game> game;

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

  // A screen-filling, invisible surface that forwards to the game.
  static PressSurface* Create(Game* game);
};

}  // namespace ShoppingGame
