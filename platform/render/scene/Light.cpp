#include "platform/render/scene/Light.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/world/World.h"
#include "platform/render/scene/RenderRegistry.h"

namespace engine {

void Light::OnEnable() { RenderRegistry::Add(RenderRegistry::lights, this); }
void Light::OnDisable() { RenderRegistry::Remove(RenderRegistry::lights, this); }

namespace {
// Position of a scene among the loaded ones; loose and persistent objects rank below them all.
int LoadRank(World& world, std::uint32_t handle) {
  SceneState& scenes = world.scenes();
  for (int i = scenes.loadedCount() - 1; i >= 0; --i)
    if (scenes.LoadedAt(i).handle == handle) return i;
  return -1;
}
}  // namespace

Light* Light::main() {
  World* world = World::Current();
  if (!world) return nullptr;
  // A level loaded on top of the start-up scene lights itself: the latest loaded scene's light wins.
  Light* best = nullptr;
  int bestRank = -2;
  for (Light* l : RenderRegistry::lights) {
    if (l->type != LightType::DIRECTIONAL || l->gameObject->world() != world) continue;
    int rank = LoadRank(*world, l->gameObject->sceneHandle());
    if (rank > bestRank) {
      best = l;
      bestRank = rank;
    }
  }
  return best;
}

}  // namespace engine
