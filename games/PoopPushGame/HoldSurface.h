// The whole screen as the push button: a press of the primary pointer starts walking, its release
// stops and shoots. It lies under every view of the game, so the view's own buttons still work.
#pragma once

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/ui/PointerEvents.h"

namespace PoopPushGame {

class Game;

class HoldSurface : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  static constexpr int SORTING_ORDER = -50;  // below the game view's canvases
  engine::Ref<Game> game;

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  static HoldSurface* Create(Game* game);
};

}  // namespace PoopPushGame
