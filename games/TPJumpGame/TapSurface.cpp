/*
 * Lays an invisible full-screen image on a canvas of its own and turns pointer presses on it into
 * Game::OnJump. Create builds canvas, image and handler together; whether a press starts the game,
 * hops or is ignored is decided in OnJump.
 */
#include "games/TPJumpGame/TapSurface.h"

#include "games/TPJumpGame/Game.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/UiBuilder.h"

namespace TPJumpGame {

void TapSurface::OnPointerDown(engine::PointerEventData& data) {
  // Zero and negative ids pass; an id of 1 or more is dropped.
  if (data.pointerId > 0) return;  // only the primary pointer plays
  if (Game* g = game.Get()) g->OnJump();
}

TapSurface* TapSurface::Create(Game* g) {
  engine::Canvas* canvas = engine::UiBuilder::CreateCanvas("TapCanvas", SORTING_ORDER);
  engine::Image* image = engine::UiBuilder::CreateImage("TapSurface", canvas->transform, nullptr, engine::Color::clear());
  image->rectTransform()->Stretch();
  // Drawn at zero alpha (skipped), yet it still takes the pointer.
  image->gameObject->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;
  auto* surface = image->gameObject->AddComponent<TapSurface>();
  surface->game = g;
  return surface;
}

}  // namespace TPJumpGame
