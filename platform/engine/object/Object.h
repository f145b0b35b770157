#pragma once
// Base of everything the engine owns by identity (game objects and their components).
//
// Every live Object holds a slot in one process-wide table; its ObjectId is the slot index plus
// a generation that changes when the slot is freed. Weak handles (Ref<T>) store only the id, so
// a handle to a destroyed object resolves to nullptr instead of dangling. Slot 0 is never used:
// an all-zero id is "none". Main thread only.
#include <cstdint>
#include <vector>

namespace engine {

class GameObject;
class Component;

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  explicit operator bool() const { return index != 0; }
  friend bool operator==(ObjectId a, ObjectId b) { return a.index == b.index && a.generation == b.generation; }
  friend bool operator!=(ObjectId a, ObjectId b) { return !(a == b); }
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId Id() const { return id_; }
  int GetInstanceID() const { return static_cast<int>(id_.index); }

  // The live object with this id, or nullptr once it has been destroyed.
  static Object* Resolve(ObjectId id);

  // Queues the object (a GameObject with its children, or one component) for destruction at the
  // end of the frame, or `delaySeconds` of scaled game time from now. Null is ignored.
  static void Destroy(Object* object, float delaySeconds = 0.0f);
  // Moves a root object (or the root of the given object) into the persistent scene.
  static void DontDestroyOnLoad(GameObject* object);

  // Components of type T on live objects of the current world (every loaded scene, the
  // persistent scene and loose objects), in object creation order then component order.
  // Objects inactive in the hierarchy only with includeInactive; objects whose destruction is
  // pending never. Defined in GameObject.h.
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);

 protected:
  Object();

 private:
  ObjectId id_;
};

}  // namespace engine
