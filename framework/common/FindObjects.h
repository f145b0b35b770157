#pragma once
// Live components of type T on active objects of the current world, in object creation order.
#include <vector>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/World.h"

namespace Brivolt {

template <class T>
std::vector<T*> FindLiveObjectsOfType() {
  std::vector<T*> found;
  engine::World* world = engine::World::Current();
  if (!world) return found;
  for (engine::GameObject* object : world->objects()) {
    if (!object || object->IsDestroying() || !object->activeInHierarchy()) continue;
    for (engine::Component* c : object->components())
      if (T* t = dynamic_cast<T*>(c); t && !c->IsDestroying()) found.push_back(t);
  }
  return found;
}

}  // namespace Brivolt
