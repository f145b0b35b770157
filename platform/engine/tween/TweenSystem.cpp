#include "platform/engine/tween/TweenSystem.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/World.h"

namespace engine {

namespace {
// World -> its system. GetSystem cannot see a system added during a hook until the hook ends,
// so this list is what keeps a second one from being added meanwhile.
std::vector<std::pair<World*, TweenSystem*>>& Attached() {
  static std::vector<std::pair<World*, TweenSystem*>> attached;
  return attached;
}
}  // namespace

TweenSystem& TweenSystem::For(World& world) {
  for (const auto& [w, s] : Attached())
    if (w == &world) return *s;
  return *world.AddSystem<TweenSystem>();
}

void TweenSystem::OnAttach(World& world) { Attached().emplace_back(&world, this); }

void TweenSystem::OnDetach(World& world) {
  auto& list = Attached();
  list.erase(std::remove(list.begin(), list.end(), std::make_pair(&world, this)), list.end());
}

void TweenSystem::OnTweens(World&, float deltaTime, float unscaledDeltaTime) {
  tweens_.Update(deltaTime, unscaledDeltaTime);
}

void TweenSystem::OnObjectDestroyed(World&, GameObject& object) { tweens_.KillTweens(&object); }

void TweenSystem::OnComponentDestroyed(World&, Component& component) { tweens_.KillTweens(&component); }

}  // namespace engine
