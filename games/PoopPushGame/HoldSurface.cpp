/*
 * Turns presses and releases on a full-screen, invisible image into OnTouchDown and OnTouchUp
 * calls on the game; Create builds the canvas, the image and the handler together.
 */
#include "games/PoopPushGame/HoldSurface.h"

#include "games/PoopPushGame/Game.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/UiBuilder.h"

namespace PoopPushGame {

void HoldSurface::OnPointerDown(engine::PointerEventData& data) {
  if (data.pointerId > 0) return;  // only the primary pointer plays
  if (Game* g = game.Get()) g->OnTouchDown();
}

void HoldSurface::OnPointerUp(engine::PointerEventData& data) {
  // Same filter as the press, so lifting a second finger does not stop the walk or shoot the ball.
  if (data.pointerId > 0) return;
  if (Game* g = game.Get()) g->OnTouchUp();
}

HoldSurface* HoldSurface::Create(Game* g) {
  engine::Canvas* canvas = engine::UiBuilder::CreateCanvas("HoldCanvas", SORTING_ORDER);
  engine::Image* image =
      engine::UiBuilder::CreateImage("HoldSurface", canvas->transform, nullptr, engine::Color::clear());
  image->rectTransform()->Stretch();
  // Drawn at zero alpha (skipped), yet it still takes the pointer.
  image->gameObject->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;
  auto* surface = image->gameObject->AddComponent<HoldSurface>();
  // Set after AddComponent; until then the handlers find no game and do nothing.
  surface->game = g;
  return surface;
}

}  // namespace PoopPushGame
