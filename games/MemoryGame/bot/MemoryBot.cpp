/*
 * Finds the hiding door by its active duck, keeps a reference to it through the shuffle, and
 * presses the first other door in listPos once taps are allowed. Begin must run first, since it
 * sets the game. The press and its release fall in separate Act calls, after which the bot does
 * nothing more.
 */
#include "games/MemoryGame/bot/MemoryBot.h"

#include "games/MemoryGame/DoorItem.h"
#include "games/MemoryGame/Game.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"

namespace MemoryGame {

void MemoryBot::Begin(BaseGame::BaseGame& base) {
  game = dynamic_cast<Game*>(&base);
  Watch();
}

void MemoryBot::Watch() {
  Game* g = game.Get();
  // The first sighting stands: swaps move the door object itself, so the reference still names the
  // right one.
  if (!g || watched) return;
  for (auto& ref : g->listPos)
    if (DoorItem* d = ref.Get())
      if (engine::GameObject* duck = d->objDuck.Get(); duck && duck->activeInHierarchy()) watched = d;
}

void MemoryBot::Act(engine::InputQueue& input) {
  Game* g = game.Get();
  engine::Camera* cam = engine::Camera::main();
  if (!g || !cam) return;
  Watch();
  if (step == 1) {
    input.InjectPointerUp(finger);
    step = 2;
    return;
  }
  if (step != 0 || !g->IsCantap()) return;
  for (auto& ref : g->listPos) {
    DoorItem* d = ref.Get();
    if (!d || d == watched.Get()) continue;
    // One unit up is close to the middle of the door's 2.1 high tap box.
    engine::Vector3 s = cam->WorldToScreenPoint(d->transform->position() + engine::Vector3(0, 1.0f, 0));
    finger = {s.x, s.y};
    input.InjectPointerDown(finger);
    step = 1;
    return;
  }
}

}  // namespace MemoryGame
