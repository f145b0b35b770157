#pragma once
// The friends tab: every friend who plays, with a button that sends them one heart (once per
// refresh). Without a valid login it shows NotLoginContent instead of the list.
#include <string>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "social/gifting/GiftRowPool.h"

namespace Brivolt {

class GiftingTab : public engine::Behaviour {
 public:
  static constexpr const char* GIFT_MESSAGE = "1 heart";
  static constexpr const char* GIFT_TEXT = "{0} sent you a gift! Check it out!";

  std::string rowTemplate;
  engine::Ref<engine::Transform> Content;
  engine::Ref<engine::GameObject> NotLoginContent;

  void RefreshList();
  bool IsStarted() const { return isStarted; }
  const GiftRowPool& Pool() const { return pool; }

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void OnShown();
  void Send(GiftFriendItem* row);

  GiftRowPool pool;
  bool isStarted = false;
};

}  // namespace Brivolt
