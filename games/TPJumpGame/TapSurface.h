// The whole screen as the roll's one button: a press of the primary pointer is a jump. It lies
// under every view of the game, so the views' buttons still take their own presses.
#pragma once

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/ui/PointerEvents.h"

namespace TPJumpGame {

class Game;

class TapSurface : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  static constexpr int SORTING_ORDER = -50;  // below the game view's canvases
  engine::Ref<Game> game;

  void OnPointerDown(engine::PointerEventData& data) override;

  static TapSurface* Create(Game* game);
};

}  // namespace TPJumpGame
