/*
 * Keeps the social panel in step with the Facebook login and the gift count by polling, not by
 * events. Update compares the live login, user name and gift count with the values last shown and
 * redraws on a difference. UpdateAccount is the one place that records what login and name are on
 * screen, and ShowTab the one that switches tabs. The button handlers play the click sound and
 * then pass the work on.
 */
#include "ui/views/social/SocialView.h"

#include "platform/render/Sprite.h"
#include "platform/render/ui/UiBuilder.h"
#include "presentation/localization/Localization.h"
#include "presentation/sound/SoundSystem.h"
#include "services/messages/Messenger.h"
#include "social/account/FBManager.h"

namespace {

void PlayClick() {
  if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(SoundIDs::SFX_UI_ACCEPT);
}

}  // namespace

void SocialView::OnLoaded() {
  UIView::OnLoaded();
  // The friends are asked for at once, so the inbox knows who sent what.
  if (Brivolt::FBManager* fb = Brivolt::FBManager::Instance(); fb && fb->HasAccessToken()) fb->RequestFriendList();
  // Goes to ShowTab directly, so opening the panel on the gifting tab makes no click sound.
  ShowTab(false);
  UpdateAccount();
}

void SocialView::Update() {
  Brivolt::FBManager* fb = Brivolt::FBManager::Instance();
  const int login = fb && fb->HasAccessToken() ? 1 : 0;
  const std::string user = fb ? fb->GetUserName() : std::string();
  if (login != shownLogin || user != shownUser) {
    // Must be worked out before UpdateAccount, which overwrites shownLogin. A start from -1 is a
    // first showing, not a change of login, and a new name alone does not reopen the tab.
    const bool changed = shownLogin != -1 && login != shownLogin;
    UpdateAccount();
    // The open tab is shown again for the new account.
    if (changed) ShowTab(inboxShown);
  }
  Brivolt::Messenger* messenger = Brivolt::Messenger::Instance();
  const int count = messenger ? messenger->GiftCount() : 0;
  // shownGiftCount starts at -1, so the label is written on the first pass even with no gifts.
  // Three gifts append " (3)" to the localized text; zero appends nothing.
  if (count != shownGiftCount) {
    shownGiftCount = count;
    if (engine::Text* label = inboxLabel.Get()) {
      std::string text = Localization::GetTextWithID("UI_INBOX");
      if (count > 0) text += " (" + std::to_string(count) + ")";
      label->text = text;
    }
  }
}

void SocialView::UpdateAccount() {
  Brivolt::FBManager* fb = Brivolt::FBManager::Instance();
  const bool loggedIn = fb && fb->HasAccessToken();
  shownLogin = loggedIn ? 1 : 0;
  shownUser = fb ? fb->GetUserName() : std::string();
  if (engine::Text* name = accountName.Get())
    name->text = loggedIn && !shownUser.empty() ? shownUser : Localization::GetTextWithID("UI_NOT_LOGGED_IN");
  if (engine::Text* label = loginLabel.Get()) {
    label->text = Localization::GetTextWithID(loggedIn ? "UI_LOGOUT" : "UI_LOGIN");
    label->color = loggedIn ? engine::Palette::INK : engine::Palette::WHITE;
  }
  if (engine::Image* button = loginButton.Get())
    button->color = loggedIn ? engine::Palette::COOL_GREY : engine::Color::FromHex(0x1877F2);
  if (engine::GameObject* invite = inviteButton.Get()) invite->SetActive(loggedIn);
  // The grey rounded placeholder goes in first, so it stays while the picture loads and whenever
  // nobody is logged in.
  if (engine::Image* avatar = accountAvatar.Get()) {
    avatar->sprite = engine::UiBuilder::RoundedSprite(55);
    avatar->type = engine::Image::Type::SLICED;
    avatar->color = engine::Palette::COOL_GREY;
    // loggedIn already implies that fb is not null. The callback holds a Ref and checks it, since
    // the picture may arrive after the image is gone.
    if (loggedIn && fb->CurrentUser()) {
      engine::Ref<engine::Image> ref = avatar;
      fb->CurrentUser()->RequestAvatar([ref](const std::shared_ptr<engine::Texture>& texture) {
        if (engine::Image* a = ref.Get()) {
          a->sprite = engine::Sprite::Create(texture);
          a->type = engine::Image::Type::SIMPLE;
          a->color = engine::Color::white();
        }
      });
    }
  }
}

void SocialView::OnLoginButtonPressed() {
  PlayClick();
  Brivolt::FBManager* fb = Brivolt::FBManager::Instance();
  if (!fb) return;
  // Nothing is redrawn here: Update notices when the access token appears or goes.
  if (fb->HasAccessToken())
    fb->onFacebookLogoutRequest();
  else
    fb->onFacebookLoginRequest();
}

void SocialView::OnInvitePressed() {
  PlayClick();
  if (Brivolt::FBManager* fb = Brivolt::FBManager::Instance()) fb->OnInviteFriends();
}

void SocialView::ShowGifting() {
  PlayClick();
  ShowTab(false);
}

void SocialView::ShowInbox() {
  PlayClick();
  ShowTab(true);
}

void SocialView::ShowTab(bool inbox) {
  inboxShown = inbox;
  // Deactivating first makes a tab shown again refresh (tabs refresh when shown).
  if (engine::GameObject* g = giftingTab.Get()) g->SetActive(false);
  if (engine::GameObject* i = inboxTab.Get()) i->SetActive(false);
  if (engine::GameObject* shown = inbox ? inboxTab.Get() : giftingTab.Get()) shown->SetActive(true);
  if (engine::Image* b = giftingTabButton.Get()) b->color = inbox ? engine::Palette::PORCELAIN : engine::Palette::SKY_TEAL;
  if (engine::Image* b = inboxTabButton.Get()) b->color = inbox ? engine::Palette::SKY_TEAL : engine::Palette::PORCELAIN;
}
