#include "platform/render/scene/Light.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/world/World.h"
#include "platform/render/scene/RenderRegistry.h"

namespace engine {

void Light::OnEnable() { RenderRegistry::Add(RenderRegistry::lights, this); }
void Light::OnDisable() { RenderRegistry::Remove(RenderRegistry::lights, this); }

Light* Light::main() {
  World* world = World::Current();
  if (!world) return nullptr;
  // A level loaded on top of the start-up scene lights itself: the latest loaded scene's light wins.
  Light* best = nullptr;
  int bestRank = -2;
  for (Light* l : RenderRegistry::lights) {
    if (l->type != LightType::DIRECTIONAL || l->gameObject->world() != world) continue;
    int rank = world->scenes().LoadRank(l->gameObject->sceneHandle());
    if (rank > bestRank) {
      best = l;
      bestRank = rank;
    }
  }
  return best;
}

}  // namespace engine
