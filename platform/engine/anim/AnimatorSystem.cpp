/*
 * Steps the animators registered through Add and records which system belongs to which world.
 * OnAttach enters the pair in a list shared by all worlds, Find reads it, and OnDetach takes it
 * out. The animators are held as plain pointers that this class does not own, so one must be
 * removed before it is destroyed.
 */
#include "platform/engine/anim/AnimatorSystem.h"

#include <algorithm>
#include <utility>

#include "platform/engine/anim/Animator.h"
#include "platform/engine/world/World.h"

namespace engine {

namespace {
// World -> its system; GetSystem cannot see a system added during a hook until the hook ends.
std::vector<std::pair<World*, AnimatorSystem*>>& Attached() {
  static std::vector<std::pair<World*, AnimatorSystem*>> attached;
  return attached;
}
}  // namespace

AnimatorSystem* AnimatorSystem::Find(World& world) {
  for (const auto& [w, s] : Attached())
    if (w == &world) return s;
  return nullptr;
}

AnimatorSystem& AnimatorSystem::For(World& world) {
  AnimatorSystem* s = Find(world);
  return s ? *s : *world.AddSystem<AnimatorSystem>();
}

void AnimatorSystem::OnAttach(World& world) { Attached().emplace_back(&world, this); }

void AnimatorSystem::OnDetach(World& world) {
  auto& list = Attached();
  list.erase(std::remove(list.begin(), list.end(), std::make_pair(&world, this)), list.end());
  animators_.clear();
}

void AnimatorSystem::Add(Animator* animator) {
  if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.push_back(animator);
}

// An animator removed and added again during a step gets a new slot at the end, so its next step
// comes in the next frame.
void AnimatorSystem::Remove(Animator* animator) {
  auto it = std::find(animators_.begin(), animators_.end(), animator);
  if (it == animators_.end()) return;
  if (stepping_) {
    *it = nullptr;  // the step in progress holds indices; compacted when it ends
    hasHoles_ = true;
  } else {
    animators_.erase(it);
  }
}

void AnimatorSystem::OnTweens(World&, float deltaTime, float unscaledDeltaTime) {
  stepping_ = true;
  // The count is fixed first, so animators appended by a Step wait, and indices stay valid if that
  // append reallocates the vector.
  const size_t count = animators_.size();
  for (size_t i = 0; i < count; ++i) {
    if (Animator* a = animators_[i]) a->Step(a->unscaledTime ? unscaledDeltaTime : deltaTime);
  }
  stepping_ = false;
  if (hasHoles_) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
    hasHoles_ = false;
  }
}

}  // namespace engine
