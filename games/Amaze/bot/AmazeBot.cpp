/*
 * Plays the maze by turning its data into injected pointer events. A swipe spans three calls of
 * Act, one event in each: press, move, release. The level is searched again only after the
 * release, and only while it is idle. The search reads cells and slide lengths alone; the main
 * camera turns the chosen step into screen points.
 */
#include "games/Amaze/bot/AmazeBot.h"

#include <deque>
#include <vector>

#include "framework/common/FindObjects.h"
#include "games/Amaze/Game.h"
#include "games/Amaze/Level.h"
#include "games/Amaze/Pieces.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"

namespace Amaze {

void AmazeBot::Begin(BaseGame::BaseGame&) {
  auto found = Brivolt::FindLiveObjectsOfType<Level>();
  if (!found.empty()) level = found.front();
}

int AmazeBot::NextDirection(const Level& l) {
  if (l.width <= 0 || l.height <= 0) return -1;
  const int n = l.width * l.height;
  auto index = [&l](int cx, int cy) { return cy * l.width + cx; };
  // -2 marks a cell not reached yet, -1 the start, and 0 to 3 the first slide of the way that
  // reached the cell.
  std::vector<int> firstMove(static_cast<size_t>(n), -2);
  std::deque<int> queue{index(l.x, l.y)};
  firstMove[static_cast<size_t>(index(l.x, l.y))] = -1;
  while (!queue.empty()) {
    const int u = queue.front();
    queue.pop_front();
    const int ux = u % l.width, uy = u / l.width;
    for (int d = 0; d < 4; ++d) {
      const int len = l.SlideLength(ux, uy, d);
      if (len == 0) continue;
      // From the start the slide itself is the first move; later cells inherit it.
      const int first = firstMove[static_cast<size_t>(u)] == -1 ? d : firstMove[static_cast<size_t>(u)];
      for (int k = 1; k <= len; ++k)
        if (!l.IsPainted(ux + dx[d] * k, uy + dy[d] * k)) return first;
      const int v = index(ux + dx[d] * len, uy + dy[d] * len);
      if (firstMove[static_cast<size_t>(v)] == -2) {
        firstMove[static_cast<size_t>(v)] = first;
        queue.push_back(v);
      }
    }
  }
  return -1;
}

void AmazeBot::Act(engine::InputQueue& input) {
  Level* l = level.Get();
  if (!l) {
    auto found = Brivolt::FindLiveObjectsOfType<Level>();
    if (!found.empty()) level = l = found.front();
  }
  engine::Camera* cam = engine::Camera::main();
  if (!l || !cam) return;
  // A swipe under way is finished before the idle test, so a press still gets its move and release
  // after the car has set off.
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
  if (l->state != Level::State::IDLE || l->width == 0) return;
  const int d = NextDirection(*l);
  if (d < 0) return;
  // The middle of the car's cell, with the grid's y along world z: cell (2, 3) gives (2.5, 0,
  // 3.5).
  const engine::Vector3 at(l->x + 0.5f, 0, l->y + 0.5f);
  const engine::Vector3 a = cam->WorldToScreenPoint(at);
  const engine::Vector3 b = cam->WorldToScreenPoint(at + engine::Vector3(static_cast<float>(dx[d]), 0, static_cast<float>(dy[d])));
  to = {b.x, b.y};
  input.InjectPointerDown({a.x, a.y});
  step = 1;
}

}  // namespace Amaze
