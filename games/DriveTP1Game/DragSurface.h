// The whole screen as the steering pad: a press or release of the primary pointer resets the
// drag (the first press starts the run), its drags steer. It lies under every view of the game.
#pragma once

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/ui/PointerEvents.h"

namespace DriveTP1Game {

class Game;

class DragSurface : public engine::Behaviour,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler {
 public:
  static constexpr int SORTING_ORDER = -50;  // below the game view's canvases
  engine::Ref<Game> game;

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

  static DragSurface* Create(Game* game);
};

}  // namespace DriveTP1Game
