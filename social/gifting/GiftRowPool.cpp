/*
 * Hands out list rows and lays them out, with the active flag as the only record of which rows are
 * in use. A tab calls HideAll to release its rows, then takes, fills and activates them one at a
 * time. RowStack places whatever is active afresh in LateUpdate, so hidden rows leave no gap.
 */
#include "social/gifting/GiftRowPool.h"

#include "framework/common/Logger.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/render/ui/RectTransform.h"

namespace Brivolt {

void GiftRowPool::HideAll() {
  for (auto& row : poolItems)
    if (GiftFriendItem* item = row.Get(); item && item->gameObject->activeSelf()) item->gameObject->SetActive(false);
}

GiftFriendItem* GiftRowPool::GetRow(const std::string& rowTemplate, engine::Transform* content) {
  // A row that was not activated is handed out again by the next call; a reused row ignores both
  // arguments.
  for (auto& row : poolItems)
    if (GiftFriendItem* item = row.Get(); item && !item->gameObject->activeSelf()) return item;
  engine::GameObject* made = engine::Templates::Instantiate(rowTemplate, content, false);
  GiftFriendItem* item = made ? made->GetComponent<GiftFriendItem>() : nullptr;
  if (!item) {
    Logger::Error("row template " + rowTemplate + " makes no gift row");
    if (made) engine::Object::Destroy(made);
    return nullptr;
  }
  // Made inactive like a hidden row: the caller fills it, then activates it.
  made->SetActive(false);
  poolItems.push_back(item);
  return item;
}

int GiftRowPool::ActiveCount() const {
  int n = 0;
  for (auto& row : poolItems)
    if (GiftFriendItem* item = row.Get(); item && item->gameObject->activeSelf()) ++n;
  return n;
}

void RowStack::LateUpdate() {
  float y = 0.0f;
  for (int i = 0; i < transform->childCount(); ++i) {
    engine::GameObject* child = transform->GetChild(i)->gameObject;
    if (!child->activeSelf()) continue;
    auto* rt = child->GetComponent<engine::RectTransform>();
    if (!rt) continue;
    rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
    rt->pivot = {0.5f, 1.0f};
    rt->SetAnchoredPosition({0.0f, -y});
    // With the default sizes the pitch is 110 + 10, so active rows sit at 0, -120 and -240.
    y += rowHeight + spacing;
  }
}

}  // namespace Brivolt
