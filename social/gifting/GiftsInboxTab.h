#pragma once
// The inbox tab: every gift received from a friend, with a button that collects it (marks it
// read). Shows EmptyObject when there is nothing to collect or the fetch failed.
#include <string>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "social/gifting/GiftRowPool.h"

namespace Brivolt {

class GiftsInboxTab : public engine::Behaviour {
 public:
  std::string InboxItemPref;
  engine::Ref<engine::Transform> Content;
  engine::Ref<engine::GameObject> EmptyObject;

  void RefreshList();
  bool IsStarted() const { return isStarted; }
  const GiftRowPool& Pool() const { return pool; }

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void OnFetched(bool result);
  void Collect(GiftFriendItem* row);

  GiftRowPool pool;
  bool isStarted = false;
};

}  // namespace Brivolt
