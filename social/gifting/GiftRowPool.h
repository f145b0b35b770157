#pragma once
// The row pool both gifting tabs share: rows are made from the template on demand, placed under
// the content keeping the template's local layout, never destroyed; hiding deactivates them, and
// a new row is the first inactive one of the pool (creation order).
#include <string>
#include <vector>

#include "platform/engine/object/Ref.h"
#include "platform/engine/object/Transform.h"
#include "social/gifting/GiftFriendItem.h"

namespace Brivolt {

class GiftRowPool {
 public:
  void HideAll();
  // Null (logged) when the template makes no GiftFriendItem.
  GiftFriendItem* GetRow(const std::string& rowTemplate, engine::Transform* content);
  const std::vector<engine::Ref<GiftFriendItem>>& Items() const { return poolItems; }
  int ActiveCount() const;

 private:
  std::vector<engine::Ref<GiftFriendItem>> poolItems;
};

// Stacks the active children of its rectangle top-down at a fixed pitch (the lists' layout).
class RowStack : public engine::Behaviour {
 public:
  float rowHeight = 110.0f;
  float spacing = 10.0f;

 protected:
  void LateUpdate() override;
};

}  // namespace Brivolt
