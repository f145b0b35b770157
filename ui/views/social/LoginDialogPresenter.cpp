/*
 * Draws the login and invite dialogs for FacebookSdk, building a new canvas each time one is
 * shown. Create installs the presenter in the SDK, which then calls it through ILoginPresenter;
 * the buttons report back through static SDK calls and leave the hiding to the Hide methods. Each
 * dialog's canvas is kept in its own Ref, and a Show first removes the previous one of its kind.
 */
#include "ui/views/social/LoginDialogPresenter.h"

#include <algorithm>

#include "platform/render/Sprite.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/UiBuilder.h"

namespace {

using namespace engine;
using Brivolt::SDK::FacebookSdk;

constexpr Color NETWORK_BLUE = Color::FromHex(0x1877F2);

// Turns the two known permission names into words for the player. An unknown one is shown by its
// raw name, so a new permission still appears in the list.
std::string PermissionLine(const std::string& permission) {
  if (permission == "public_profile") return "your name and profile picture";
  if (permission == "user_friends") return "your friends who also play";
  return permission;
}

}  // namespace

LoginDialogPresenter* LoginDialogPresenter::Create() {
  GameObject* go = GameObject::Create("LoginDialogPresenter");
  // The SDK keeps using the presenter across scene loads, so its object has to outlive them.
  Object::DontDestroyOnLoad(go);
  auto* presenter = go->AddComponent<LoginDialogPresenter>();
  FacebookSdk::SetPresenter(presenter);
  return presenter;
}

// The SDK was given a raw pointer, so it has to be cleared before this object goes away.
void LoginDialogPresenter::OnDestroy() { FacebookSdk::SetPresenter(nullptr); }

namespace {

// The shade, the card and the network-blue header every dialog of the network shares.
Transform* DialogCard(Transform* root, const char* titleText, float height) {
  // A plain colour without a sprite, stretched over the canvas and made before the card so that
  // the card is drawn on top.
  Image* shade = UiBuilder::CreateImage("Shade", root, nullptr, Color(0.05f, 0.06f, 0.1f, 0.7f));
  shade->GetComponent<RectTransform>()->Stretch();
  Image* card = UiBuilder::CreateImage("Card", root, UiBuilder::RoundedSprite(), Palette::WHITE, {0.5f, 0.5f},
                                       {620.0f, height});
  // The offset of -60 is half the header's height of 120, which puts its top edge level with the
  // card's.
  Image* header = UiBuilder::CreateImage("Header", card->transform, UiBuilder::RoundedSprite(), NETWORK_BLUE,
                                         {0.5f, 1.0f}, {620.0f, 120.0f}, {0.0f, -60.0f});
  Text* title =
      UiBuilder::CreateText("Title", header->transform, titleText, 46, Palette::WHITE, {0.5f, 0.5f}, {580.0f, 100.0f});
  title->alignment = TextAnchor::MIDDLE_CENTER;
  return card->transform;
}

}  // namespace

void LoginDialogPresenter::ShowLoginDialog(const std::string& userName, const std::vector<std::string>& permissions) {
  HideLoginDialog();
  Canvas* canvas = UiBuilder::CreateCanvas("LoginDialog", DIALOG_ORDER);
  canvas->transform->SetParent(transform);
  Transform* c = DialogCard(canvas->transform, "Log in with Facebook", 760.0f);
  Text* who = UiBuilder::CreateText("Who", c, "Loo Levels would like to read", 38, Palette::INK, {0.5f, 1.0f},
                                    {560.0f, 70.0f}, {0.0f, -175.0f});
  who->alignment = TextAnchor::MIDDLE_CENTER;
  // The lines run down from here in steps of 60, and y ends up below the last one. Two permissions
  // sit at -245 and -305 and leave y at -365; the 130-high picture at -425 then ends at -490,
  // exactly where the Continue button begins on the 760-high card. A longer list needs a taller
  // card.
  float y = -245.0f;
  for (const std::string& permission : permissions) {
    Text* line = UiBuilder::CreateText("Permission", c, "- " + PermissionLine(permission), 34, Palette::INK,
                                       {0.5f, 1.0f}, {540.0f, 56.0f}, {0.0f, y});
    line->alignment = TextAnchor::MIDDLE_LEFT;
    y -= 60.0f;
  }
  // Who the network knows the player as.
  if (auto picture = FacebookSdk::GeneratedAvatar(std::string(FacebookSdk::AVATAR_SCHEME) + FacebookSdk::Account())) {
    Image* face = UiBuilder::CreateImage("Avatar", c, Sprite::Create(picture), Palette::WHITE, {0.5f, 1.0f},
                                         {130.0f, 130.0f}, {0.0f, y - 60.0f});
    face->raycastTarget = false;
  }
  // An empty name gives "Continue as you".
  Button* yes = UiBuilder::CreateButton("Continue", c, "Continue as " + (userName.empty() ? "you" : userName),
                                        NETWORK_BLUE, {0.5f, 0.0f}, {540.0f, 110.0f}, {0.0f, 215.0f});
  yes->onClick.AddListener([] { FacebookSdk::AnswerLogin(true); });
  if (Text* t = yes->gameObject->GetComponentInChildren<Text>()) t->fontSize = 40;
  Button* no = UiBuilder::CreateButton("Cancel", c, "Cancel", Palette::COOL_GREY, {0.5f, 0.0f}, {540.0f, 100.0f},
                                       {0.0f, 85.0f});
  no->onClick.AddListener([] { FacebookSdk::AnswerLogin(false); });
  if (Text* t = no->gameObject->GetComponentInChildren<Text>()) t->fontSize = 40;
  dialog = canvas->gameObject;
}

void LoginDialogPresenter::HideLoginDialog() {
  if (GameObject* go = dialog.Get()) Object::Destroy(go);
  // Reset makes the dialog count as gone for IsShowing at once, whenever Destroy takes effect.
  // Without a dialog both steps do nothing, so ShowLoginDialog can call this first.
  dialog.Reset();
}

void LoginDialogPresenter::ShowAppRequestDialog(const std::string& message,
                                                const std::vector<std::pair<std::string, std::string>>& recipients) {
  HideAppRequestDialog();
  Canvas* canvas = UiBuilder::CreateCanvas("InviteDialog", DIALOG_ORDER);
  canvas->transform->SetParent(transform);
  Transform* c = DialogCard(canvas->transform, "Invite friends", 860.0f);
  Text* said = UiBuilder::CreateText("Message", c, "\"" + message + "\"", 34, Palette::INK, {0.5f, 1.0f},
                                     {560.0f, 100.0f}, {0.0f, -185.0f});
  said->alignment = TextAnchor::MIDDLE_CENTER;
  // Up to five friends are listed; the rest are counted.
  float y = -290.0f;
  // The template argument is needed because size() and the literal 5 have different types. With
  // eight recipients, five rows are made and the line below them reads "+3"; with five or fewer
  // there is no such line.
  const std::size_t shown = std::min<std::size_t>(recipients.size(), 5);
  for (std::size_t i = 0; i < shown; ++i) {
    const auto& [id, name] = recipients[i];
    if (auto picture = FacebookSdk::GeneratedAvatar(std::string(FacebookSdk::AVATAR_SCHEME) + id)) {
      Image* face = UiBuilder::CreateImage("Avatar", c, Sprite::Create(picture), Palette::WHITE, {0.5f, 1.0f},
                                           {64.0f, 64.0f}, {-200.0f, y});
      face->raycastTarget = false;
    }
    // The id stands in for a missing name.
    Text* line = UiBuilder::CreateText("Friend", c, name.empty() ? id : name, 36, Palette::INK, {0.5f, 1.0f},
                                       {380.0f, 64.0f}, {40.0f, y});
    line->alignment = TextAnchor::MIDDLE_LEFT;
    y -= 76.0f;
  }
  if (recipients.size() > shown)
    UiBuilder::CreateText("More", c, "+" + std::to_string(recipients.size() - shown), 34, Palette::COOL_GREY,
                          {0.5f, 1.0f}, {380.0f, 50.0f}, {40.0f, y});
  if (recipients.empty())
    UiBuilder::CreateText("Nobody", c, "All your friends already play!", 36, Palette::INK, {0.5f, 1.0f},
                          {540.0f, 64.0f}, {0.0f, y});
  Button* send = UiBuilder::CreateButton("Send", c, "Send", NETWORK_BLUE, {0.5f, 0.0f}, {540.0f, 110.0f},
                                         {0.0f, 215.0f});
  send->onClick.AddListener([] { FacebookSdk::AnswerAppRequest(true); });
  if (Text* t = send->gameObject->GetComponentInChildren<Text>()) t->fontSize = 40;
  Button* no = UiBuilder::CreateButton("Cancel", c, "Cancel", Palette::COOL_GREY, {0.5f, 0.0f}, {540.0f, 100.0f},
                                       {0.0f, 85.0f});
  no->onClick.AddListener([] { FacebookSdk::AnswerAppRequest(false); });
  if (Text* t = no->gameObject->GetComponentInChildren<Text>()) t->fontSize = 40;
  invite = canvas->gameObject;
}

void LoginDialogPresenter::HideAppRequestDialog() {
  if (GameObject* go = invite.Get()) Object::Destroy(go);
  invite.Reset();
}
