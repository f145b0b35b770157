// The bookkeeping both physics systems share: the live colliders and bodies of a world, the ones
// changed since the last rebuild, and keys that name a component by its object id.
//
// Adding a body marks every collider below it, since those may now belong to it; forgetting a
// body marks the colliders it owned, which fall back to a static body or an outer one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/object/Ref.h"

namespace engine::physics {

inline std::uint64_t KeyOf(const Object* o) {
  ObjectId id = o->Id();
  return static_cast<std::uint64_t>(id.index) | (static_cast<std::uint64_t>(id.generation) << 32);
}

// Keys are made from ids of T only, and ids are never reused, so a live id is still that T.
template <class T>
T* FromKey(std::uint64_t key) {
  ObjectId id{static_cast<std::uint32_t>(key & 0xFFFFFFFFu), static_cast<std::uint32_t>(key >> 32)};
  return static_cast<T*>(Object::Resolve(id));
}

inline bool SameBits(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

template <class T>
bool Live(const T* c) {
  return c && c->isActiveAndEnabled() && !c->IsDestroying();
}

template <class T>
void Erase(std::vector<Ref<T>>& list, T* item) {
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return !r || r.Get() == item; }),
             list.end());
}

template <class T>
void PushUnique(std::vector<Ref<T>>& list, T* item) {
  for (const Ref<T>& r : list)
    if (r.Get() == item) return;
  list.emplace_back(item);
}

template <class TCollider, class TBody>
class ComponentBook {
 public:
  void MarkDirty(TCollider* c) {
    c->dirty = true;
    PushUnique(dirtyColliders, c);
  }
  void MarkDirty(TBody* b) {
    b->dirty = true;
    PushUnique(dirtyBodies, b);
  }

 protected:
  void AddCollider(TCollider* c) {
    PushUnique(colliders, c);
    MarkDirty(c);
  }
  void ForgetCollider(TCollider* c) {
    if (TBody* b = c->owner.Get()) MarkDirty(b);
    c->owner.Reset();
    Erase(colliders, c);
    Erase(dirtyColliders, c);
  }
  void AddBody(TBody* b) {
    PushUnique(bodies, b);
    MarkDirty(b);
    for (TCollider* c : b->gameObject->template GetComponentsInChildren<TCollider>()) MarkDirty(c);
  }
  void ForgetBody(TBody* b) {
    Erase(bodies, b);
    Erase(dirtyBodies, b);
    for (auto& c : colliders)
      if (c && c->owner.Get() == b) MarkDirty(c.Get());
  }

  std::vector<Ref<TCollider>> colliders;
  std::vector<Ref<TBody>> bodies;
  std::vector<Ref<TCollider>> dirtyColliders;
  std::vector<Ref<TBody>> dirtyBodies;
};

}  // namespace engine::physics
