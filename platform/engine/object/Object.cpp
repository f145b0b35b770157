/*
 * Gives each object an identity made of slot and generation, and turns that id back into a
 * pointer. The constructor claims a slot, the destructor empties it and raises its generation, and
 * Resolve compares generations so that stale ids fail. Destroy only finds the object's world and
 * passes the request on.
 */
#include "platform/engine/object/Object.h"

#include <vector>

#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/world/World.h"

namespace engine {

namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct SlotTable {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty
  std::vector<std::uint32_t> freeSlots;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

Object::Object() {
  SlotTable& t = Table();
  std::uint32_t index;
  if (!t.freeSlots.empty()) {
    index = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    // The table starts with one reserved slot, so the first object gets index 1.
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[index].object = this;
  id_ = {index, t.slots[index].generation};
}

Object::~Object() {
  SlotTable& t = Table();
  Slot& s = t.slots[id_.index];
  s.object = nullptr;
  if (++s.generation == 0) s.generation = 1;  // generation 0 would make an all-zero id
  t.freeSlots.push_back(id_.index);
}

Object* Object::Resolve(ObjectId id) {
  const SlotTable& t = Table();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  // If slot 5 was freed at generation 1 and reused, it now has generation 2, so the old id {5, 1}
  // gives null instead of the new occupant.
  return s.generation == id.generation ? s.object : nullptr;
}

void Object::Destroy(Object* object, float delaySeconds) {
  if (!object) return;
  World* world = nullptr;
  if (auto* go = dynamic_cast<GameObject*>(object))
    world = go->world();
  else if (auto* c = dynamic_cast<Component*>(object))
    world = c->gameObject->world();
  // An object that is neither a GameObject nor a Component has no world here, and its request is
  // dropped.
  if (!world) return;
  world->RequestDestroy(object, delaySeconds);
}

void Object::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  Transform* root = object->transform->root();
  World* world = object->world();
  std::uint32_t persistent = world->scenes().Persistent().handle;
  // The whole tree moves: children always live in their root's scene.
  std::vector<Transform*> stack{root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject->sceneHandle_ = persistent;
    for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
  }
}

}  // namespace engine
