/*
 * Finds and performs the next useful swipe. NextGesture searches the car's possible stops breadth
 * first through Game::SlideEnd, and Act turns the answer into one pointer event per call, with
 * step carrying the swipe from press to move to release. Begin has to supply the game first;
 * without it Act does nothing.
 */
#include "games/ToiletCarGame/bot/ToiletCarBot.h"

#include <deque>
#include <vector>

#include "games/ToiletCarGame/CharacterItem.h"
#include "games/ToiletCarGame/Game.h"
#include "games/ToiletCarGame/WallItem.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"

namespace ToiletCarGame {

using GESTURE = Game::GESTURE;
using engine::Vector3;

namespace {
constexpr GESTURE ALL[] = {GESTURE::LEFT, GESTURE::RIGHT, GESTURE::UP, GESTURE::DOWN};

// True when a slide from `from` to `to` crosses a tile not painted yet.
bool PaintsSomething(const Game& g, int from, int to) {
  if (from == to) return false;
  const int h = g.Height > 0 ? g.Height : 1;
  // Cells are column-major, so equal quotients mean a slide within one column. With h = 4, going
  // from 1 to 9 crosses columns: the stride is 4 and cells 5 and 9 are tested.
  const int stride = (to / h == from / h) ? 1 : h;
  const int dir = to > from ? stride : -stride;
  for (int p = from + dir;; p += dir) {
    if (WallItem* w = g.Cell(p); w && !w->IsActive()) return true;
    if (p == to) return false;
  }
}
}  // namespace

void ToiletCarBot::Begin(BaseGame::BaseGame& base) { game = dynamic_cast<Game*>(&base); }

int ToiletCarBot::NextGesture() const {
  const Game* g = game.Get();
  if (!g) return -1;
  const int n = g->CellCount();
  const int start = g->characterPostionIndex;
  if (start < 0 || start >= n) return -1;
  // -2 marks a stop not seen yet. Otherwise the entry is the first gesture of the path that led
  // there, which is all the caller needs, so no paths are stored.
  std::vector<int> firstMove(static_cast<size_t>(n), -2);
  std::deque<int> queue{start};
  firstMove[static_cast<size_t>(start)] = -1;
  while (!queue.empty()) {
    const int u = queue.front();
    queue.pop_front();
    for (GESTURE gesture : ALL) {
      const int v = g->SlideEnd(u, gesture);
      if (v == u) continue;
      const int first = u == start ? static_cast<int>(gesture) : firstMove[static_cast<size_t>(u)];
      // Tested before the visited check, since another slide to a known stop may still cross
      // unpainted tiles.
      if (PaintsSomething(*g, u, v)) return first;
      if (firstMove[static_cast<size_t>(v)] == -2) {
        firstMove[static_cast<size_t>(v)] = first;
        queue.push_back(v);
      }
    }
  }
  return -1;
}

void ToiletCarBot::Act(engine::InputQueue& input) {
  Game* g = game.Get();
  engine::Camera* cam = engine::Camera::main();
  if (!g || !cam) return;
  if (step == 1) {
    input.InjectPointerMove(to);
    step = 2;
    return;
  }
  if (step == 2) {
    input.InjectPointerUp(to);
    step = 0;
    return;
  }
  CharacterItem* car = g->character.Get();
  if (g->state != Game::STATE::CHECK_GESTURE || !car || car->IsRunning()) return;
  const int gesture = NextGesture();
  if (gesture < 0) return;
  Vector3 d;
  switch (static_cast<GESTURE>(gesture)) {
    case GESTURE::LEFT: d = Vector3(-1, 0, 0); break;
    case GESTURE::RIGHT: d = Vector3(1, 0, 0); break;
    case GESTURE::UP: d = Vector3(0, 1, 0); break;
    case GESTURE::DOWN: d = Vector3(0, -1, 0); break;
  }
  const Vector3 at = car->transform->position();
  const Vector3 a = cam->WorldToScreenPoint(at);
  const Vector3 b = cam->WorldToScreenPoint(at + d * SWIPE_UNITS);
  from = {a.x, a.y};
  to = {b.x, b.y};
  input.InjectPointerDown(from);
  step = 1;
}

}  // namespace ToiletCarGame
