/*
 * Lists the friends and sends a gift when a row's button is pressed. Showing the tab checks the
 * login, then RefreshList asks FBManager for the friends and builds one pooled row per friend in
 * the answer. The answers for friends and pictures can come after the tab or row is gone, so the
 * callbacks hold engine::Ref handles and test them first.
 */
#include "social/gifting/GiftingTab.h"

#include "services/messages/Messenger.h"
#include "social/account/FBManager.h"

namespace Brivolt {

void GiftingTab::Start() {
  isStarted = true;
  OnShown();
}

void GiftingTab::OnEnable() {
  // Skips the enabling that comes before Start, which would otherwise refresh the list twice.
  if (isStarted) OnShown();
}

void GiftingTab::OnShown() {
  FBManager* fb = FBManager::Instance();
  const bool loggedIn = fb && fb->HasAccessToken();
  if (engine::GameObject* notLogin = NotLoginContent.Get()) notLogin->SetActive(!loggedIn);
  if (!loggedIn) {
    pool.HideAll();
    return;
  }
  RefreshList();
}

void GiftingTab::RefreshList() {
  pool.HideAll();
  FBManager* fb = FBManager::Instance();
  if (!fb) return;
  engine::Ref<GiftingTab> self = this;
  fb->RequestFriendList([self](const FBManager::FriendList& friends) {
    GiftingTab* tab = self.Get();
    if (!tab) return;
    // A later answer to an earlier refresh rebuilds rather than adds.
    tab->pool.HideAll();
    for (const UserProfilePtr& friendProfile : friends) {
      GiftFriendItem* row = tab->pool.GetRow(tab->rowTemplate, tab->Content.Get());
      if (!row) return;
      row->SetName(friendProfile->Name);
      row->itemID = friendProfile->Id;
      row->ButtonCallback = [self](GiftFriendItem* pressed) {
        if (GiftingTab* t = self.Get()) t->Send(pressed);
      };
      row->SetButtonShown(true);
      row->ClearAvatar();
      engine::Ref<GiftFriendItem> rowRef = row;
      // Copied, because the pooled row's own itemID may have changed by the time the picture
      // arrives.
      const std::string id = friendProfile->Id;
      friendProfile->RequestAvatar([rowRef, id](const std::shared_ptr<engine::Texture>& texture) {
        if (GiftFriendItem* r = rowRef.Get()) r->SetAvatar(texture, id);
      });
      row->gameObject->SetActive(true);
    }
  });
}

void GiftingTab::Send(GiftFriendItem* row) {
  if (!row) return;
  row->SetButtonShown(false);
  FBManager* fb = FBManager::Instance();
  Messenger* messenger = Messenger::Instance();
  if (!fb || !messenger) return;
  std::string text = GIFT_TEXT;
  // The 3 is the length of "{0}"; for the name Ann the text becomes "Ann sent you a gift! Check it
  // out!".
  text.replace(text.find("{0}"), 3, fb->GetUserName());
  messenger->SendMessage(fb->GetUserID(), row->itemID, text, GIFT_MESSAGE, Messenger::GIFT);
}

}  // namespace Brivolt
