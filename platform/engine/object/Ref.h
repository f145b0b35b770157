#pragma once
// Weak handle to a GameObject or component: all-zero when empty, reads empty once the target is
// destroyed (at the end of the frame its Destroy was requested in), never dangles.
//
//   Ref<GameObject> target = someObject;
//   if (target) target->SetActive(false);
#include <cstddef>
#include <type_traits>

#include "platform/engine/object/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }

  ObjectId Id() const { return id_; }
  void Reset() { id_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator!=(const Ref& a, const Ref& b) { return !(a == b); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator!=(const Ref& a, std::nullptr_t) { return a.Get() != nullptr; }

 private:
  ObjectId id_;
};

template <class T>
using Handle = Ref<T>;

}  // namespace engine
