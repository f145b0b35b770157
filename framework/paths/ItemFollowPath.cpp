/*
 * Moves an object along a Bezier path in a coroutine, one step per frame, and lets a parent start
 * its runners in rotation. The handle in run doubles as the busy flag: TriggerRunning sets it, and
 * Finish or CancelRunning clears it. Cancelling skips Finish, so no finish actions fire.
 */
#include "framework/paths/ItemFollowPath.h"

#include "framework/common/Logger.h"
#include "framework/paths/Bezier.h"
#include "platform/engine/Random.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"

using engine::Vector2;
using engine::Vector3;

void ItemFollowPath::TriggerRunning() {
  if (run) return;
  if (pathCreator.empty()) {
    Brivolt::Logger::Warning(" runner has no paths", "[ItemFollowPath]");
    return;
  }
  const int pick = engine::Random::Range(0, static_cast<int>(pathCreator.size()));
  run = StartCoroutine(Run(pick));
}

void ItemFollowPath::CancelRunning() {
  if (!run) return;
  StopCoroutine(run);
  run = {};
}

void ItemFollowPath::Finish() {
  // Cleared before the actions fire, so an action sees the runner idle and may trigger it again.
  run = {};
  finishActions.Invoke();
  transform->SetLocalPosition(Vector3::zero());
}

engine::Coroutine ItemFollowPath::Run(int pathIndex) {
  // The handle is copied because pathCreator may change while the coroutine is suspended.
  const engine::Ref<PathBezierCreator> holder = pathCreator[static_cast<size_t>(pathIndex)];
  int s = 0;
  float total = 0.0f, tau = 0.0f, previousTotal = 0.0f;
  while (true) {
    if (!holder || holder->path.NumSegments() == 0) break;  // the path went away
    const PathBezier& path = holder->path;
    const int count = path.NumPoints(), segments = path.NumSegments();
    // total is the fraction of the whole run and tau the fraction of the current segment. With 4
    // segments, speed 0.5 and a 0.1 s frame, total grows by 0.05 and tau by 0.2.
    total += engine::Time::deltaTime() * speed;
    if (total >= 1.0f) break;
    tau += (total - previousTotal) * static_cast<float>(segments);
    previousTotal = total;
    if (tau >= 1.0f) {
      s += 3;
      tau -= 1.0f;
      // A closed path's last segment runs back to the first anchor, so it is run too.
      if (s >= 3 * segments) break;
    }
    // The modulo matters only on a closed path: with 6 points and s = 3, the end anchor is index 6
    // % 6 = 0.
    const Vector2 p =
        Bezier::EvaluateCubic(path.Item(s), path.Item(s + 1), path.Item(s + 2), path.Item((s + 3) % count), tau);
    transform->SetPosition(Vector3(p.x, p.y, 0.0f));
    co_await engine::NextFrame();
  }
  Finish();
}

void FollowPathItems::Start() {
  items.clear();
  for (int i = 0; i < transform->childCount(); ++i) {
    for (ItemFollowPath* runner : transform->GetChild(i)->gameObject->GetComponentsInChildren<ItemFollowPath>(true)) {
      items.emplace_back(runner);
    }
  }
}

int FollowPathItems::NextIndex() {
  if (items.empty()) return -1;
  // Starting from -1, three runners give 0, 1, 2, 0.
  index = (index + 1) % static_cast<int>(items.size());
  return index;
}

void FollowPathItems::TriggerNextItem() {
  const int i = NextIndex();
  if (i < 0) {
    Brivolt::Logger::Warning(" no runners to start", "[FollowPathItems]");
    return;
  }
  // The index has already moved on, so a destroyed or busy runner uses up its turn.
  if (ItemFollowPath* runner = items[static_cast<size_t>(i)].Get()) runner->TriggerRunning();
}
