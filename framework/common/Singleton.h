#pragma once
// The five singleton patterns, each generic over the concrete type T (CRTP):
//
//   Singleton                      plain object; created on first Instance() and kept for the process
//   SingletonPersistent            component; Instance() is the registered one or none, never creates;
//                                  at creation a second one destroys its own object, the first
//                                  registers, moves to the root and survives scene changes
//   SingletonPersistentAutoCreate  component; Instance() finds or creates it and marks its object to
//                                  survive scene changes; at creation a second one destroys its object
//   SingletonMonoBehavior          component; like SingletonPersistent but dies with its scene
//   SingletonMonoAutoCreate        component; Instance() finds or creates it; dies with its scene
//
// Registrations are weak handles, so a destroyed instance reads as none. Components that
// override Awake call the base Awake first and, for the registering kinds, stop when
// IsRegisteredInstance() is false (the object is then already queued for destruction).
#include <memory>
#include <string>

#include "framework/common/FindObjects.h"
#include "framework/common/Logger.h"
#include "framework/common/TypeName.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"

namespace Brivolt::Utilities {

template <class T>
class Singleton {
 public:
  static T* Instance() {
    static std::unique_ptr<T> instance(new T());
    return instance.get();
  }

 protected:
  Singleton() = default;
};

namespace detail {

// Shared by the two auto-creating getters: the first live T, else a new object named after T.
template <class T>
T* FindOrCreate() {
  const std::string& typeName = TypeNameOf<T>();
  Logger::Info("Don't have " + typeName + " on Scene");
  const std::vector<T*> found = FindLiveObjectsOfType<T>();
  if (!found.empty()) {
    if (found.size() > 1) Logger::Error("There is more than one " + typeName + " in the scene.");
    return found.front();
  }
  if (!engine::World::Current()) {
    Logger::Error("No world to create " + typeName + " in");
    return nullptr;
  }
  return engine::GameObject::Create(typeName)->template AddComponent<T>();
}

}  // namespace detail

template <class T>
class SingletonPersistent : public engine::Behaviour {
 public:
  static T* Instance() { return instance.Get(); }
  bool IsRegisteredInstance() const { return instance.Get() == this; }

 protected:
  void Awake() override {
    if (T* current = instance.Get(); current && current != this) {
      engine::Object::Destroy(gameObject);
      return;
    }
    instance = static_cast<T*>(this);
    transform->SetParent(nullptr);
    engine::Object::DontDestroyOnLoad(gameObject);
  }

 private:
  static inline engine::Ref<T> instance;
};

template <class T>
class SingletonPersistentAutoCreate : public engine::Behaviour {
 public:
  static T* Instance() {
    if (T* current = instance.Get()) return current;
    T* created = detail::FindOrCreate<T>();
    if (!created) return nullptr;
    instance = created;
    engine::Object::DontDestroyOnLoad(created->gameObject);
    return created;
  }
  bool IsRegisteredInstance() const { return instance.Get() == this; }

 protected:
  void Awake() override {
    if (T* current = instance.Get(); current && current != this) engine::Object::Destroy(gameObject);
  }

 private:
  static inline engine::Ref<T> instance;
};

template <class T>
class SingletonMonoBehavior : public engine::Behaviour {
 public:
  static T* Instance() { return instance.Get(); }
  bool IsRegisteredInstance() const { return instance.Get() == this; }

 protected:
  void Awake() override {
    if (T* current = instance.Get(); current && current != this) {
      engine::Object::Destroy(gameObject);
      return;
    }
    instance = static_cast<T*>(this);
  }

 private:
  static inline engine::Ref<T> instance;
};

template <class T>
class SingletonMonoAutoCreate : public engine::Behaviour {
 public:
  static T* Instance() {
    if (T* current = instance.Get()) return current;
    instance = detail::FindOrCreate<T>();
    return instance.Get();
  }

 protected:
  void OnDestroy() override {
    if (instance.Get() == this) instance.Reset();
  }

 private:
  static inline engine::Ref<T> instance;
};

}  // namespace Brivolt::Utilities
