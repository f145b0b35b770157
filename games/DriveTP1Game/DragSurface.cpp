/*
 * Lays an invisible image over the screen and passes its pointer events to the game. Press and
 * release both end in Game::OnReset, drags go to Game::OnDrag, and no drag state is kept here.
 */
#include "games/DriveTP1Game/DragSurface.h"

#include "games/DriveTP1Game/Game.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/UiBuilder.h"

namespace DriveTP1Game {

void DragSurface::OnPointerDown(engine::PointerEventData& data) {
  if (data.pointerId > 0) return;  // only the primary pointer plays
  if (Game* g = game.Get()) g->OnReset();
}

void DragSurface::OnDrag(engine::PointerEventData& data) {
  // No pointer check is needed here, as Game::OnDrag drops secondary pointers itself.
  if (Game* g = game.Get()) g->OnDrag(data);
}

void DragSurface::OnPointerUp(engine::PointerEventData& data) {
  // A second finger lifting must not clear the drag the first one is still making.
  if (data.pointerId > 0) return;
  if (Game* g = game.Get()) g->OnReset();
}

DragSurface* DragSurface::Create(Game* g) {
  engine::Canvas* canvas = engine::UiBuilder::CreateCanvas("DragCanvas", SORTING_ORDER);
  engine::Image* image = engine::UiBuilder::CreateImage("DragSurface", canvas->transform, nullptr, engine::Color::clear());
  image->rectTransform()->Stretch();
  // Drawn at zero alpha (skipped), yet it still takes the pointer.
  image->gameObject->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;
  auto* surface = image->gameObject->AddComponent<DragSurface>();
  // Until this is set, the handlers find no game and ignore events.
  surface->game = g;
  return surface;
}

}  // namespace DriveTP1Game
