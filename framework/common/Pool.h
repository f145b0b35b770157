#pragma once
// A free list of reusable items. GetItem hands out the most recently returned item, or makes a
// new one (CreateItem, then OnItemCreated) when none is free; ReturnItem resets the item and
// keeps it for the next GetItem. Items the base pool makes are owned by the pool.
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Brivolt {

class IPoolItem {
 public:
  virtual ~IPoolItem() = default;
  virtual void Reset() = 0;
};

template <class T>
class Pool {
 public:
  std::function<void(T*)> OnItemCreated;

  virtual ~Pool() = default;

  T* GetItem() {
    while (!freeItems.empty()) {
      T* item = freeItems.back();
      freeItems.pop_back();
      if (IsAlive(item)) return item;
    }
    T* item = CreateItem();
    if (item && OnItemCreated) OnItemCreated(item);
    return item;
  }

  void ReturnItem(T* item) {
    if (!item) return;
    item->Reset();
    freeItems.push_back(item);
  }

  int FreeCount() const { return static_cast<int>(freeItems.size()); }

 protected:
  virtual T* CreateItem() {
    if constexpr (std::is_default_constructible_v<T>) {
      owned.push_back(std::make_unique<T>());
      return owned.back().get();
    } else {
      return nullptr;  // pools of such items override CreateItem
    }
  }
  // Scene-object pools drop items whose object was destroyed meanwhile.
  virtual bool IsAlive(T* /*item*/) const { return true; }

 private:
  std::vector<T*> freeItems;
  std::vector<std::unique_ptr<T>> owned;
};

}  // namespace Brivolt
