#pragma once
// The social panel: the player's account (picture, name, saved currency, log in or out), the two
// gifting tabs (friends to send hearts to, gifts received) and the invite button. Opened from
// the settings screen. Follows the login as it changes while the panel is up.
#include "framework/views/UIView.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"

class SocialView : public UIView {
 public:
  static constexpr const char* PATH = "UI/Views/Social";
  static constexpr const char* FRIEND_ROW = "UI/Widgets/GiftFriendRow";
  static constexpr const char* INBOX_ROW = "UI/Widgets/GiftInboxRow";

  engine::Ref<engine::GameObject> giftingTab;
  engine::Ref<engine::GameObject> inboxTab;
  engine::Ref<engine::Image> giftingTabButton;
  engine::Ref<engine::Image> inboxTabButton;
  engine::Ref<engine::Text> inboxLabel;
  engine::Ref<engine::Image> accountAvatar;
  engine::Ref<engine::Text> accountName;
  engine::Ref<engine::Text> loginLabel;
  engine::Ref<engine::Image> loginButton;
  engine::Ref<engine::GameObject> inviteButton;

  void OnLoaded() override;
  void OnLoginButtonPressed();
  void OnInvitePressed();
  void ShowGifting();
  void ShowInbox();
  bool IsInboxShown() const { return inboxShown; }

 protected:
  void Update() override;

 private:
  void ShowTab(bool inbox);
  void UpdateAccount();

  bool inboxShown = false;
  int shownLogin = -1;  // -1 not yet shown, 0 logged out, 1 logged in
  int shownGiftCount = -1;
  std::string shownUser;
};
