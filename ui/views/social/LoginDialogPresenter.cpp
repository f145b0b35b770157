#include "ui/views/social/LoginDialogPresenter.h"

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

std::string PermissionLine(const std::string& permission) {
  if (permission == "public_profile") return "your name and profile picture";
  if (permission == "user_friends") return "your friends who also play";
  return permission;
}

}  // namespace

LoginDialogPresenter* LoginDialogPresenter::Create() {
  GameObject* go = GameObject::Create("LoginDialogPresenter");
  Object::DontDestroyOnLoad(go);
  auto* presenter = go->AddComponent<LoginDialogPresenter>();
  FacebookSdk::SetPresenter(presenter);
  return presenter;
}

void LoginDialogPresenter::OnDestroy() { FacebookSdk::SetPresenter(nullptr); }

void LoginDialogPresenter::ShowLoginDialog(const std::string& userName, const std::vector<std::string>& permissions) {
  HideLoginDialog();
  Canvas* canvas = UiBuilder::CreateCanvas("LoginDialog", DIALOG_ORDER);
  canvas->transform->SetParent(transform);
  Transform* root = canvas->transform;
  Image* shade = UiBuilder::CreateImage("Shade", root, nullptr, Color(0.05f, 0.06f, 0.1f, 0.7f));
  shade->GetComponent<RectTransform>()->Stretch();
  Image* card = UiBuilder::CreateImage("Card", root, UiBuilder::RoundedSprite(), Palette::WHITE, {0.5f, 0.5f},
                                       {620.0f, 760.0f});
  Transform* c = card->transform;
  Image* header = UiBuilder::CreateImage("Header", c, UiBuilder::RoundedSprite(), NETWORK_BLUE, {0.5f, 1.0f},
                                         {620.0f, 120.0f}, {0.0f, -60.0f});
  Text* title = UiBuilder::CreateText("Title", header->transform, "Log in with Facebook", 46, Palette::WHITE,
                                      {0.5f, 0.5f}, {580.0f, 100.0f});
  title->alignment = TextAnchor::MIDDLE_CENTER;
  Text* who = UiBuilder::CreateText("Who", c, "Loo Levels would like to read", 38, Palette::INK, {0.5f, 1.0f},
                                    {560.0f, 70.0f}, {0.0f, -175.0f});
  who->alignment = TextAnchor::MIDDLE_CENTER;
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
  dialog.Reset();
}
