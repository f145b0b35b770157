/*
 * Builds the list of received gifts and marks a gift read when its button is pressed. RefreshList
 * has Messenger fetch the gifts for the current user id, and OnFetched then turns them into rows.
 * The sender's name and picture come from the friends FBManager already holds. Here itemID carries
 * the message id, not the friend's id, and Collect passes it on to MarkRead.
 */
#include "social/gifting/GiftsInboxTab.h"

#include "framework/common/Logger.h"
#include "services/messages/Messenger.h"
#include "social/account/FBManager.h"

namespace Brivolt {

void GiftsInboxTab::Start() {
  isStarted = true;
  RefreshList();
}

void GiftsInboxTab::OnEnable() {
  if (isStarted) RefreshList();
}

void GiftsInboxTab::RefreshList() {
  pool.HideAll();
  Messenger* messenger = Messenger::Instance();
  FBManager* fb = FBManager::Instance();
  if (!messenger) {
    OnFetched(false);
    return;
  }
  engine::Ref<GiftsInboxTab> self = this;
  messenger->FetchGifts(fb ? fb->GetUserID() : std::string(), [self](bool result) {
    if (GiftsInboxTab* tab = self.Get()) tab->OnFetched(result);
  });
}

void GiftsInboxTab::OnFetched(bool result) {
  // A later answer to an earlier refresh rebuilds rather than adds.
  pool.HideAll();
  Messenger* messenger = Messenger::Instance();
  const bool empty = !result || !messenger || messenger->GiftCount() <= 0;
  if (engine::GameObject* e = EmptyObject.Get()) e->SetActive(empty);
  if (empty) return;
  FBManager* fb = FBManager::Instance();
  engine::Ref<GiftsInboxTab> self = this;
  messenger->ForEachGift([this, fb, self](const MessageInfo& gift) {
    UserProfilePtr sender = fb ? fb->GetFriend(gift.fromFacebookId) : nullptr;
    // A sender outside the friends held now gives null; that gift is logged and gets no row.
    if (!sender) {
      Logger::Warning("Friend null");
      return;
    }
    GiftFriendItem* row = pool.GetRow(InboxItemPref, Content.Get());
    if (!row) return;
    row->itemID = gift.messageId;
    row->ButtonCallback = [self](GiftFriendItem* pressed) {
      if (GiftsInboxTab* t = self.Get()) t->Collect(pressed);
    };
    row->SetButtonShown(true);
    row->ClearAvatar();
    engine::Ref<GiftFriendItem> rowRef = row;
    // Two gifts from one friend share a profile but have different message ids, so the message id
    // is what ties a picture to its row.
    const std::string id = gift.messageId;
    sender->RequestAvatar([rowRef, id](const std::shared_ptr<engine::Texture>& texture) {
      if (GiftFriendItem* r = rowRef.Get()) r->SetAvatar(texture, id);
    });
    row->SetName(sender->Name);
    row->gameObject->SetActive(true);
  });
}

void GiftsInboxTab::Collect(GiftFriendItem* row) {
  if (!row) return;
  // Hiding the row also returns it to the pool; its itemID stays until the row is filled again.
  row->gameObject->SetActive(false);
  if (Messenger* messenger = Messenger::Instance()) messenger->MarkRead(row->itemID);
}

}  // namespace Brivolt
