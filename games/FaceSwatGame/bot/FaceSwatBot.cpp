/*
 * Plays by injecting pointer presses, with at most one press or release in each Act call. Begin
 * picks the FaceSwat of the scene being played, and Act then chooses a target, presses on it and
 * lets go on the next call. The fields pressed, finger and wait carry the tap from one call to the
 * next.
 */
#include "games/FaceSwatGame/bot/FaceSwatBot.h"

#include "framework/common/FindObjects.h"
#include "framework/game/BaseGame.h"
#include "games/FaceSwatGame/FaceSwat.h"
#include "games/FaceSwatGame/StopSign.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/app/Application.h"
#include "platform/render/scene/Camera.h"

namespace FaceSwatGame {

void FaceSwatBot::Begin(BaseGame::BaseGame& base) {
  const uint32_t scene = base.gameObject->sceneHandle();
  for (FaceSwat* f : Brivolt::FindLiveObjectsOfType<FaceSwat>())
    if (scene == 0 || f->gameObject->sceneHandle() == scene) item = f;
}

void FaceSwatBot::Act(engine::InputQueue& input) {
  FaceSwat* f = item.Get();
  engine::Camera* cam = f ? f->LevelCamera.Get() : nullptr;
  if (!f || !cam) return;
  if (pressed) {
    input.InjectPointerUp(finger);
    pressed = false;
    wait = 2;  // the sign takes a frame to start moving after the tap
    return;
  }
  // With wait at 2, the first call after a release drops it to 1 and returns, and the second drops
  // it to 0 and goes on.
  if (wait > 0 && --wait > 0) return;
  if (f->IsResult() || (f->stopSign && f->stopSign->IsAnim())) return;
  ObjectComing* best = nullptr;
  engine::Vector2 at;
  for (const auto& ref : f->ActiveObjects()) {
    ObjectComing* o = ref.Get();
    // A player lets a thing come some way before swatting it.
    if (!o || o->IsHit() || o->GetPercent() < 0.3f) continue;
    const engine::Vector3 s = cam->WorldToScreenPoint(o->transform->position());
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // Points outside the screen or in its top 15% are skipped: at a height of 1000, y may be 850
    // at most.
    if (s.x < 0 || s.x > w || s.y < 0 || s.y > h * 0.85f) continue;
    if (!best || o->GetPercent() > best->GetPercent()) {
      best = o;
      at = {s.x, s.y};
    }
  }
  if (!best) return;
  finger = at;
  input.InjectPointerDown(finger);
  pressed = true;
}

}  // namespace FaceSwatGame
