#pragma once
// A named object in the world: tag, layer, active flag, a transform and attached components.
//
// Create objects with GameObject::Create (current world) or World::CreateGameObject. A new
// object goes to the scene being built, else the active scene, else it is a loose object that
// no scene unload touches. Destroy with Object::Destroy (deferred to the end of the frame).
//
// Activation: SetActive(false) on an object disables every running behaviour of it and its
// descendants at once (OnDisable, in hierarchy order), and stops their sequences; SetActive(true)
// awakes and enables them again. Reparenting under an inactive parent counts as deactivation.
#include <string>
#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/world/World.h"

namespace engine {

class GameObject final : public Object {
 public:
  std::string name;
  Transform* const transform;

  // In the current world; parent may be null.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

  World* world() const { return world_; }
  // Handle of the scene the object belongs to (0 for loose objects; see SceneManager.h).
  std::uint32_t sceneHandle() const { return sceneHandle_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  const std::string& tag() const;
  void SetTag(const std::string& tag);
  bool CompareTag(const std::string& tag) const;
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool IsDestroying() const { return destroying_; }

  // Constructs T(args...) attached to this object. Outside a template or scene build, Awake and
  // OnEnable run before this returns (when the object is active); inside one, when it ends.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    BeginAttach();
    T* c = new T(static_cast<Args&&>(args)...);
    EndAttach(c);
    return c;
  }

  // First component of type T (the transform included), or nullptr.
  template <class T>
  T* GetComponent() const {
    for (Component* c : components_)
      if (T* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (Component* c : components_)
      if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  // Depth first, this object first; inactive objects only with includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitHierarchy(includeInactive, [&](Component* c) { return (found = dynamic_cast<T*>(c)) != nullptr; });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitHierarchy(includeInactive, [&](Component* c) {
      if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
      return false;
    });
    return out;
  }
  // This object, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->ParentObject())
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  const std::vector<Component*>& components() const { return components_; }

  // First live, active object with the name (a '/' path is looked up from the roots), or null.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  ~GameObject() override;

 private:
  friend class World;
  friend class Transform;
  friend class Behaviour;
  friend class SceneState;
  friend class Object;
  GameObject(World* world, std::string name);

  void BeginAttach();
  void EndAttach(Component* component);
  const GameObject* ParentObject() const;
  // Calls visit on every component of the subtree until it returns true.
  template <class F>
  bool VisitHierarchy(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return false;
    for (Component* c : components_)
      if (visit(c)) return true;
    for (int i = 0; i < transform->childCount(); ++i)
      if (transform->GetChild(i)->gameObject->VisitHierarchy(includeInactive, visit)) return true;
    return false;
  }

  World* world_;
  std::vector<Component*> components_;  // [0] is the transform
  std::uint32_t sceneHandle_ = 0;
  std::int32_t worldIndex_ = -1;  // slot in the world's object list
  std::uint16_t tag_ = 0;
  std::uint8_t layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool pendingAwake_ = false;  // built inside a template/scene build, not yet awoken
  Transform transformStorage_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject->GetComponentInParent<T>();
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  World* w = World::Current();
  if (!w) return out;
  const auto& objs = w->objects();
  for (std::size_t i = 0; i < objs.size(); ++i) {
    GameObject* o = objs[i];
    if (!o || o->IsDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
    for (Component* c : o->components())
      if (T* t = dynamic_cast<T*>(c))
        if (!c->IsDestroying()) out.push_back(t);
  }
  return out;
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
  World* w = World::Current();
  if (!w) return nullptr;
  const auto& objs = w->objects();
  for (std::size_t i = 0; i < objs.size(); ++i) {
    GameObject* o = objs[i];
    if (!o || o->IsDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
    for (Component* c : o->components())
      if (T* t = dynamic_cast<T*>(c))
        if (!c->IsDestroying()) return t;
  }
  return nullptr;
}

}  // namespace engine
