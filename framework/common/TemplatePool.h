#pragma once
// A pool of scene components made from a registered template: each new item is a copy of the
// template under the parent, and the item is the copy's T component. Items whose object was
// destroyed meanwhile (a scene unload) are dropped from the free list instead of handed out.
#include <string>
#include <unordered_map>

#include "framework/common/Pool.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/templates/Templates.h"

namespace Brivolt {

template <class T>
class TemplatePool : public Pool<T> {
 public:
  explicit TemplatePool(std::string templatePath, engine::Transform* parent = nullptr)
      : templatePath(std::move(templatePath)), parent(parent ? parent->gameObject : nullptr) {}

 protected:
  T* CreateItem() override {
    engine::GameObject* parentObject = parent.Get();
    engine::GameObject* copy =
        engine::Templates::Instantiate(templatePath, parentObject ? parentObject->transform : nullptr);
    T* item = copy ? copy->GetComponent<T>() : nullptr;
    if (item) made[item] = engine::Ref<T>(item);
    return item;
  }

  // Free-list pointers may be stale: check them through the weak handle taken at creation.
  bool IsAlive(T* item) const override {
    auto it = made.find(item);
    return it != made.end() && it->second.Get() == item;
  }

 private:
  std::string templatePath;
  engine::Ref<engine::GameObject> parent;
  std::unordered_map<T*, engine::Ref<T>> made;
};

}  // namespace Brivolt
