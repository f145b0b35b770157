/*
 * Maps the item's texture cells to screen points once, then steers an injected pointer over them.
 * Begin fills the target list through the mesh and the camera; Act runs per frame, first pressing,
 * then moving the finger towards the current target. Without targets the bot just keeps the
 * pointer pressed.
 */
#include "games/CleanToiletGame/bot/CleanToiletBot.h"

#include "games/CleanToiletGame/Game.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"

namespace CleanToiletGame {

using engine::Vector2;
using engine::Vector3;

namespace {

// World point of the mesh where its texture coordinate equals uv, if any triangle covers it.
bool PointAtUv(const engine::Mesh& mesh, const engine::Transform& t, Vector2 uv, Vector3& out) {
  const auto& v = mesh.vertices();
  const auto& uvs = mesh.uv();
  const auto& tri = mesh.triangles();
  for (size_t k = 0; k + 2 < tri.size(); k += 3) {
    Vector2 a = uvs[tri[k]], b = uvs[tri[k + 1]], c = uvs[tri[k + 2]];
    float det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    // A triangle with no area in texture space would divide by zero below.
    if (det == 0) continue;
    // Solves uv = a + l1 * (b - a) + l2 * (c - a). With a = (0,0), b = (1,0), c = (0,1) and uv =
    // (0.25, 0.5), det is 1, l1 0.25 and l2 0.5, which leaves a the weight 0.25.
    float l1 = ((uv.x - a.x) * (c.y - a.y) - (c.x - a.x) * (uv.y - a.y)) / det;
    float l2 = ((b.x - a.x) * (uv.y - a.y) - (uv.x - a.x) * (b.y - a.y)) / det;
    if (l1 < 0 || l2 < 0 || l1 + l2 > 1) continue;
    Vector3 local = v[tri[k]] * (1 - l1 - l2) + v[tri[k + 1]] * l1 + v[tri[k + 2]] * l2;
    out = t.TransformPoint(local);
    return true;
  }
  return false;
}

}  // namespace

void CleanToiletBot::Begin(BaseGame::BaseGame& base) {
  auto* game = dynamic_cast<Game*>(&base);
  targets_.clear();
  finger = {game ? game->screenWidth * 0.5f : 360.0f, game ? game->screenHeight * 0.5f : 640.0f};
  if (!game || !game->item || !game->_mainCamera) return;
  auto* filter = game->item->GetComponent<engine::MeshFilter>();
  if (!filter || !filter->mesh) return;
  // Serpentine over the cells, so consecutive targets are neighbours on the surface.
  for (int j = 0; j < 10; ++j)
    for (int k = 0; k < 10; ++k) {
      // Odd rows run backwards: j = 1, k = 0 gives i = 9, beside the cell that ended row 0.
      int i = (j % 2 == 0) ? k : 9 - k;
      Vector3 world;
      // Cells that no triangle covers are left out, so there may be fewer than 100 targets.
      if (!PointAtUv(*filter->mesh, *game->item->transform, {(i + 0.5f) / 10, (j + 0.5f) / 10}, world)) continue;
      Vector3 s = game->_mainCamera->WorldToScreenPoint(world);
      targets_.push_back({s.x, s.y});
    }
}

void CleanToiletBot::Act(engine::InputQueue& input) {
  ++frame;
  if (!pressed) {
    input.InjectPointerDown(finger);
    pressed = true;
    return;
  }
  if (targets_.empty() || frame < 12) return;  // let the light dim first
  // The modulo starts the sweep again after the last target.
  Vector2 goal = targets_[next % targets_.size()];
  Vector2 d = goal - finger;
  float len = d.magnitude();
  if (len <= PIXELS_PER_FRAME) {
    finger = goal;
    ++next;
  } else {
    // From 90 pixels away the factor is 0.4, leaving 54, then 18, which the branch above closes
    // exactly.
    finger = finger + d * (PIXELS_PER_FRAME / len);
  }
  input.InjectPointerMove(finger);
}

}  // namespace CleanToiletGame
