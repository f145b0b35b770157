#pragma once
// Steps every enabled Animator of a world once per frame, in the tween hook after the tweens.
// Animators are stepped in the order they were enabled; one enabled during the step is first
// stepped in the next frame, one disabled during it is skipped from then on.
#include <vector>

#include "platform/engine/world/System.h"

namespace engine {

class Animator;

class AnimatorSystem final : public System {
 public:
  // The world's animator system, added on first use.
  static AnimatorSystem& For(World& world);
  // The world's animator system, or null when none was added.
  static AnimatorSystem* Find(World& world);

  int Order() const override { return 100; }  // after the tween system
  void OnAttach(World& world) override;
  void OnDetach(World& world) override;
  void OnTweens(World& world, float deltaTime, float unscaledDeltaTime) override;

  void Add(Animator* animator);
  void Remove(Animator* animator);

 private:
  std::vector<Animator*> animators_;
  bool stepping_ = false;
  bool hasHoles_ = false;
};

}  // namespace engine
