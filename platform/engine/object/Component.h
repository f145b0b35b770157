#pragma once
// Components are attached to a GameObject with GameObject::AddComponent<T>(...) only; the
// engine owns them. `gameObject` and `transform` are set before the constructor body runs.
//
// Calls a plain Component receives: Awake (once, the first time its object is active in the
// hierarchy, after the template or scene that made it has finished building), OnDestroy (once,
// at destruction, only when Awake ran), and the pause/focus events. Enable/disable and the
// per-frame calls belong to Behaviour.
#include <string>

#include "platform/engine/object/Object.h"

namespace engine {

class Transform;
class World;

class Component : public Object {
 public:
  // The owner and its transform; fixed for the component's life.
  GameObject* const gameObject;
  Transform* const transform;

  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  // Same as gameObject->GetComponent<T>() (defined in GameObject.h).
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  virtual void Awake() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}

  bool IsAwake() const { return awoken_; }
  bool IsDestroying() const { return destroying_; }

 protected:
  Component();
  // Used by the transform, which is built inside its GameObject.
  Component(GameObject* owner, Transform* ownTransform);

 private:
  friend class GameObject;
  friend class World;
  friend class Behaviour;
  bool awoken_ = false;
  bool destroying_ = false;  // Destroy requested or under way
  bool isBehaviour_ = false;
};

}  // namespace engine
