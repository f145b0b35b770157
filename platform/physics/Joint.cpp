#include "platform/physics/Joint.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {

void Joint::Refresh() {
  builtA = builtB = ~0u;  // differs from any body, so the next flush rebuilds it
  if (World* w = gameObject->world()) {
    if (auto* s = w->GetSystem<PhysicsSystem>()) s->Flush();
  }
}

void Joint::OnEnable() {
  if (PhysicsSystem* s = PhysicsSystem::Of(gameObject->world())) s->Add(this);
}

void Joint::OnDisable() {
  if (World* w = gameObject->world()) {
    if (auto* s = w->GetSystem<PhysicsSystem>()) s->Remove(this);
  }
}

}  // namespace engine
