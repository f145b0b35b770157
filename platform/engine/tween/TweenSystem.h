#pragma once
// Plugs a TweenManager into a world's frame: tweens advance in the tween hook, after the
// sequences and before the late updates, with the frame's scaled and unscaled lengths.
// When an object or a component is destroyed, the tweens whose target is it are killed
// (targets are compared by address: give the GameObject or component pointer itself).
#include "platform/engine/tween/TweenManager.h"
#include "platform/engine/world/System.h"

namespace engine {

class TweenSystem final : public System {
 public:
  TweenManager& tweens() { return tweens_; }

  // The world's tween system, added on first use.
  static TweenSystem& For(World& world);

  void OnAttach(World& world) override;
  void OnDetach(World& world) override;
  void OnTweens(World& world, float deltaTime, float unscaledDeltaTime) override;
  void OnObjectDestroyed(World& world, GameObject& object) override;
  void OnComponentDestroyed(World& world, Component& component) override;

 private:
  TweenManager tweens_;
};

}  // namespace engine
