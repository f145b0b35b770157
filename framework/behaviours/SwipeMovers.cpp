/*
 * Pointer and time driven motion, applied afresh in each Update. The three swipe classes store an
 * anchor in vStarPos on press, measure the held pointer against it, and move the anchor to the
 * current point once the motion has been applied. DraggingRotate instead uses the pixel change
 * since the last pointer position and a physics ray, and AutoRotate depends on frame time alone.
 */
#include "framework/behaviours/SwipeMovers.h"

#include "framework/behaviours/PointerWorld.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/scene/Camera.h"

namespace Brivolt {

using engine::Input;
using engine::Vector3;

namespace {
constexpr float SWIPE_THRESHOLD = 0.1f;
}

void SwipeMove::Update() {
  if (Input::GetMouseButtonDown(0)) {
    isTouch = true;
    vStarPos = PointerWorldPoint(_cam.Get());
  }
  // isTouch holds the object still until a press has set the anchor; it stays true after release,
  // when the button test stops the motion.
  if (!isTouch || !Input::GetMouseButton(0) || !tfRotate) return;
  Vector3 p = PointerWorldPoint(_cam.Get());
  float d = Vector3::Distance(p, vStarPos);
  // Returning without moving the anchor lets small motions add up: two steps of 0.06 the same way
  // measure 0.12 on the second frame and count.
  if (d <= SWIPE_THRESHOLD) return;
  // The full length is used, not its x part: a swipe from (0, 0) to (3, 4) moves by +5, and a
  // purely vertical one counts as positive.
  float s = vStarPos.x > p.x ? -d : d;
  tfRotate->SetLocalPosition(tfRotate->localPosition() + Vector3(isMoveX ? s : 0.0f, isMoveY ? s : 0.0f, 0.0f));
  vStarPos = p;
}

void SwipeMoveCamera::Update() {
  if (Input::GetMouseButtonDown(0)) {
    isTouch = true;
    vStarPos = PointerWorldPoint(_cam.Get());
  }
  if (Input::GetMouseButtonUp(0)) {
    isTouch = false;
    vStarPos = Vector3::zero();
  }
  if (!isTouch || !Input::GetMouseButton(0) || !tfRotate) return;
  Vector3 p = PointerWorldPoint(_cam.Get());
  Vector3 delta = p - vStarPos;
  Vector3 pos = tfRotate->position();
  // Lower bound first, then the upper one.
  auto clamp = [this](float v) {
    // The upper bound is tested last, so max wins if min is larger.
    if (v < min) v = min;
    if (v > max) v = max;
    return v;
  };
  if (isMoveY)
    pos.y = clamp(pos.y + delta.y);
  else
    pos.z = clamp(pos.z + delta.y);
  tfRotate->SetPosition(pos);
  vStarPos = p;
}

Vector3 SwipeRotate::WorldPoint() const {
  if (!(Input::GetMouseButton(0) || Input::GetMouseButtonDown(0))) return Vector3::zero();
  Vector3 m = Input::mousePosition();
  if (_cam) return ScreenToWorld(_cam.Get(), {m.x, m.y}, 0.0f);
  engine::Camera* main = engine::Camera::main();
  return main ? ScreenToWorld(main, {m.x, m.y}, -main->transform->position().z) : Vector3::zero();
}

void SwipeRotate::Update() {
  if (Input::GetMouseButtonDown(0)) {
    isTouch = true;
    vStarPos = WorldPoint();
  }
  if (!isTouch || !Input::GetMouseButton(0) || !tfRotate) return;
  Vector3 p = WorldPoint();
  float d = Vector3::Distance(p, vStarPos);
  if (d <= SWIPE_THRESHOLD) return;
  Vector3 e = tfRotate->localEulerAngles();
  // A swipe of length 0.5 to the right changes yaw by -5 degrees; to the left, by +5.
  if (isRotateY)
    e.y += vStarPos.x < p.x ? -10.0f * d : 10.0f * d;
  else
    e.x += vStarPos.y < p.y ? -10.0f * d : 10.0f * d;
  tfRotate->SetLocalEulerAngles(e);
  vStarPos = p;
}

void DraggingRotate::Update() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const auto& ptr = engine::World::Current()->input().pointer(0);
  float h = (ptr.position.x - ptr.lastPosition.x) * MOUSE_AXIS_PER_PIXEL;
  auto hitsTouchTag = [cam](engine::Vector2 screen) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(screen), hit)) return false;
    engine::GameObject* go = hit.gameObject();
    return go && go->CompareTag("TouchTag");
  };
  // With rotSpeed 1, a move of 20 pixels to the right gives h = 2 and a step of about -0.035.
  float step = -(h * rotSpeed * 0.017453292f);
  for (int i = 0; i < Input::touchCount(); ++i) {
    engine::Touch t = Input::GetTouch(i);
    if (t.phase == engine::TouchPhase::BEGAN) {
      if (hitsTouchTag(t.position)) transform->Rotate(Vector3::up(), step);
      // Only the first touch that began this frame is tested, whether or not its ray hits.
      break;
    }
  }
  if (Input::GetMouseButton(0) && Input::touchCount() > 0 && hitsTouchTag(Input::GetTouch(0).position))
    transform->Rotate(Vector3::up(), step);
}

// Scaling by frame time keeps the rate steady: speed 90 turns 1.8 degrees in a 0.02 second frame.
void AutoRotate::Update() { transform->Rotate(Vector3::up(), speed * engine::Time::deltaTime()); }

}  // namespace Brivolt
