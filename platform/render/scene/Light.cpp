#include "platform/render/scene/Light.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/World.h"
#include "platform/render/scene/RenderRegistry.h"

namespace engine {

void Light::OnEnable() { RenderRegistry::Add(RenderRegistry::lights, this); }
void Light::OnDisable() { RenderRegistry::Remove(RenderRegistry::lights, this); }

Light* Light::main() {
  for (Light* l : RenderRegistry::lights)
    if (l->type == LightType::DIRECTIONAL && l->gameObject->world() == World::Current()) return l;
  return nullptr;
}

}  // namespace engine
