/*
 * Builds the friends view, its two kinds of list row, the save conflict view and the gift message
 * banner, and registers each builder under its template path. A builder adds the controlling
 * component, creates the children and hands over the ones that component has to change later.
 * Presses run through lambdas into the component's handlers. The tabs get their row templates by
 * path, so the constants handed to them and the ones registered at the end must be the same.
 */
#include "ui/views/social/SocialTemplates.h"

#include "platform/engine/anim/AnimationClip.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/UiBuilder.h"
#include "services/cloudsave/SyncDataManager.h"
#include "social/gifting/GiftFriendItem.h"
#include "social/gifting/GiftRowPool.h"
#include "social/gifting/GiftingTab.h"
#include "social/gifting/GiftsInboxTab.h"
#include "social/gifting/UIMessageNotify.h"
#include "ui/views/game/ViewLayout.h"
#include "ui/views/social/ConflictView.h"
#include "ui/views/social/SocialView.h"
#include "ui/views/templates/ShellTemplates.h"

namespace {

using namespace engine;
using ViewLayout::Clickable;
using ViewLayout::EmojiImage;
using ViewLayout::LocalizedText;

constexpr const char* GIFT = "\xF0\x9F\x8E\x81";     // wrapped present
constexpr const char* HEART = "\xE2\x9D\xA4\xEF\xB8\x8F";  // red heart
constexpr const char* COIN = "\xF0\x9F\x92\xB0";     // money bag
constexpr const char* MAILBOX = "\xF0\x9F\x93\xAD";  // open mailbox, flag down
constexpr const char* PHONE = "\xF0\x9F\x93\xB1";
constexpr const char* CLOUD = "\xE2\x98\x81\xEF\xB8\x8F";
constexpr const char* FRIENDS = "\xF0\x9F\x91\xAB";

// Shared by the friends and conflict views. The title box is 200 narrower than the header, so a
// width of 660 gives 460 and leaves 100 on either side. The header is returned so the caller can
// add an icon or a close button to it.
Image* Header(Transform* panel, float width, const char* key) {
  Image* header = UiBuilder::CreateImage("Header", panel, UiBuilder::RoundedSprite(28), Palette::WATER_BLUE,
                                         {0.5f, 1.0f}, {width, 120}, {0, -60});
  Text* title = LocalizedText("Title", header->transform, key, 56, Palette::WHITE, {0.5f, 0.5f}, {width - 200, 100});
  title->outlineWidth = 3;
  return header;
}

void CloseButton(Transform* header, UIView* view) {
  Image* close = UiBuilder::CreateImage("Close", header, UiBuilder::RoundedSprite(40), Palette::WARNING_RED,
                                        {1.0f, 0.5f}, {96, 96}, {-64, 0});
  Text* x = UiBuilder::CreateText("X", close->transform, "X", 52, Palette::WHITE, {0.5f, 0.5f}, {96, 96});
  x->alignment = TextAnchor::MIDDLE_CENTER;
  Clickable(close, [view] { view->OnClose(); });
}

// One list row: picture, name, an emoji of what it is about and the action button.
void BuildRow(GameObject& root, const char* emoji, const char* actionKey, Color actionColor) {
  // CreateImage makes a child object, so the row's own rect and background are added to the root
  // by hand. The width of 600 matches the content area from ListContent.
  RectTransform* rt = root.AddComponent<RectTransform>();
  rt->sizeDelta = {600, 100};
  Image* back = root.AddComponent<Image>();
  back->sprite = UiBuilder::RoundedSprite(24);
  back->color = Palette::PORCELAIN;
  back->type = Image::Type::SLICED;
  auto* item = root.AddComponent<Brivolt::GiftFriendItem>();
  Image* avatar = UiBuilder::CreateImage("Avatar", root.transform, UiBuilder::RoundedSprite(42), Palette::COOL_GREY,
                                         {0.0f, 0.5f}, {84, 84}, {56, 0});
  avatar->raycastTarget = false;
  // Name and picture stay blank here; the GiftFriendItem holds both so they can be filled in for a
  // particular player.
  item->Avatar = avatar;
  Text* name = UiBuilder::CreateText("PlayerName", root.transform, "", 36, Palette::INK, {0.0f, 0.5f}, {260, 80},
                                     {240, 0});
  name->alignment = TextAnchor::MIDDLE_LEFT;
  item->PlayerName = name;
  EmojiImage("What", root.transform, emoji, {1.0f, 0.5f}, {52, 52}, {-196, 0});
  Image* button = UiBuilder::CreateImage("Button", root.transform, UiBuilder::RoundedSprite(24), actionColor,
                                         {1.0f, 0.5f}, {150, 76}, {-88, 0});
  Text* label = LocalizedText("Label", button->transform, actionKey, 32, Palette::WHITE, {0.5f, 0.5f}, {144, 70});
  label->outlineWidth = 2;
  // The label covers nearly the whole button, so it must let presses through to the image that is
  // clickable.
  label->raycastTarget = false;
  item->button = button->gameObject;
  Clickable(button, [item] { item->OnButtonPressed(); });
}

void BuildFriendRow(GameObject& root) { BuildRow(root, GIFT, "UI_SEND", Palette::SUCCESS_GREEN); }
void BuildInboxRow(GameObject& root) { BuildRow(root, HEART, "UI_COLLECT", Palette::WATER_BLUE); }

RectTransform* ListContent(Transform* tab) {
  // Anchored at the top with its centre at -280, half of 560, so it fills the tab from its top
  // edge down. RowStack goes on the same object that the tabs receive as Content.
  RectTransform* content = UiBuilder::CreateRect("Content", tab, {0.5f, 1.0f}, {600, 560}, {0, -280});
  content->gameObject->AddComponent<Brivolt::RowStack>();
  return content;
}

void BuildSocial(GameObject& root) {
  ViewLayout::FullScreenRoot(root);
  SocialView* view = root.AddComponent<SocialView>();
  ShellLayout::AddDimmer(root.transform);
  Image* panel = UiBuilder::CreateImage("Panel", root.transform, UiBuilder::RoundedSprite(28), Palette::WHITE,
                                        {0.5f, 0.5f}, {660, 1040}, {0, 10});
  Transform* p = panel->transform;
  Image* header = Header(p, 660, "UI_FRIENDS");
  CloseButton(header->transform, view);
  EmojiImage("Icon", header->transform, FRIENDS, {0.0f, 0.5f}, {84, 80}, {70, 0});

  // The account: picture, name and saved currency, log in or out.
  Image* avatar = UiBuilder::CreateImage("Avatar", p, UiBuilder::RoundedSprite(55), Palette::COOL_GREY,
                                         {0.5f, 1.0f}, {110, 110}, {-250, -195});
  avatar->raycastTarget = false;
  view->accountAvatar = avatar;
  Text* name = UiBuilder::CreateText("Name", p, "", 40, Palette::INK, {0.5f, 1.0f}, {300, 60}, {-40, -170});
  name->alignment = TextAnchor::MIDDLE_LEFT;
  view->accountName = name;
  EmojiImage("Coin", p, COIN, {0.5f, 1.0f}, {48, 48}, {-166, -228});
  Text* coins = UiBuilder::CreateText("Currency", p, "0", 36, Palette::POOP_BROWN, {0.5f, 1.0f}, {200, 50}, {-30, -228});
  coins->alignment = TextAnchor::MIDDLE_LEFT;
  // The updater gets its label and the save data here. With no SyncDataManager at build time, data
  // stays as the component made it and the label reads "0" to begin with.
  auto* updater = coins->gameObject->AddComponent<Brivolt::DataUpdater>();
  updater->Currency = coins;
  if (Brivolt::SyncDataManager* sync = Brivolt::SyncDataManager::Instance()) updater->data = sync->saveGameData;
  Image* login = UiBuilder::CreateImage("Login", p, UiBuilder::RoundedSprite(24), Palette::WATER_BLUE, {0.5f, 1.0f},
                                        {190, 84}, {215, -195});
  // No localization key here: the button serves for logging in and out, so its words change and
  // the view gets the label as loginLabel.
  Text* loginText = UiBuilder::CreateText("Label", login->transform, "", 36, Palette::WHITE, {0.5f, 0.5f}, {180, 76});
  loginText->alignment = TextAnchor::MIDDLE_CENTER;
  loginText->raycastTarget = false;
  view->loginButton = login;
  view->loginLabel = loginText;
  Clickable(login, [view] { view->OnLoginButtonPressed(); });

  // The two tab buttons.
  Image* giftingButton = UiBuilder::CreateImage("GiftingTabButton", p, UiBuilder::RoundedSprite(24),
                                                Palette::SKY_TEAL, {0.5f, 1.0f}, {300, 90}, {-155, -320});
  Text* giftingLabel = LocalizedText("Label", giftingButton->transform, "UI_SEND_GIFTS", 38, Palette::INK,
                                     {0.5f, 0.5f}, {290, 80});
  giftingLabel->raycastTarget = false;
  view->giftingTabButton = giftingButton;
  Clickable(giftingButton, [view] { view->ShowGifting(); });
  // The starting colours fit the starting tab: gifting is teal and open, while the inbox is pale
  // and its tab is set inactive below.
  Image* inboxButton = UiBuilder::CreateImage("InboxTabButton", p, UiBuilder::RoundedSprite(24), Palette::PORCELAIN,
                                              {0.5f, 1.0f}, {300, 90}, {155, -320});
  Text* inboxLabel =
      UiBuilder::CreateText("Label", inboxButton->transform, "", 38, Palette::INK, {0.5f, 0.5f}, {290, 80});
  inboxLabel->alignment = TextAnchor::MIDDLE_CENTER;
  inboxLabel->raycastTarget = false;
  view->inboxTabButton = inboxButton;
  view->inboxLabel = inboxLabel;
  Clickable(inboxButton, [view] { view->ShowInbox(); });

  // The friends tab, with what it shows before a login.
  RectTransform* gifting = UiBuilder::CreateRect("GiftingTab", p, {0.5f, 1.0f}, {620, 560}, {0, -660});
  // Both tabs use the same rect: centre -660 and height 560 give -380 to -940, which starts 15
  // below the tab buttons that end at -365. They would overlap if both were active, so one has to
  // be switched off when the other is shown.
  auto* giftingTab = gifting->gameObject->AddComponent<Brivolt::GiftingTab>();
  giftingTab->rowTemplate = SocialView::FRIEND_ROW;
  giftingTab->Content = ListContent(gifting->transform)->transform;
  // As large as the tab itself, so it takes the place of the list. Its login button calls the same
  // handler as the one in the account area, so both ways in behave alike.
  RectTransform* notLogin = UiBuilder::CreateRect("NotLoginContent", gifting->transform, {0.5f, 0.5f}, {620, 560});
  EmojiImage("Icon", notLogin->transform, GIFT, {0.5f, 0.5f}, {150, 150}, {0, 150});
  Text* hint = LocalizedText("Hint", notLogin->transform, "UI_SOCIAL_LOGIN_HINT", 38, Palette::INK, {0.5f, 0.5f},
                             {560, 150}, {0, -10});
  hint->raycastTarget = false;
  ViewLayout::LocalizedButton(
      "Login", notLogin->transform, "UI_LOGIN", Color::FromHex(0x1877F2), {0.5f, 0.5f}, {400, 110}, {0, -170},
      [view] { view->OnLoginButtonPressed(); }, 46);
  giftingTab->NotLoginContent = notLogin->gameObject;
  notLogin->gameObject->SetActive(false);
  view->giftingTab = gifting->gameObject;

  // The inbox tab, with what it shows when nothing waits.
  RectTransform* inbox = UiBuilder::CreateRect("InboxTab", p, {0.5f, 1.0f}, {620, 560}, {0, -660});
  auto* inboxTab = inbox->gameObject->AddComponent<Brivolt::GiftsInboxTab>();
  inboxTab->InboxItemPref = SocialView::INBOX_ROW;
  inboxTab->Content = ListContent(inbox->transform)->transform;
  RectTransform* empty = UiBuilder::CreateRect("EmptyObject", inbox->transform, {0.5f, 0.5f}, {620, 560});
  EmojiImage("Icon", empty->transform, MAILBOX, {0.5f, 0.5f}, {150, 150}, {0, 100});
  Text* none = LocalizedText("Text", empty->transform, "UI_NO_GIFTS", 40, Palette::INK, {0.5f, 0.5f}, {560, 120},
                             {0, -60});
  none->raycastTarget = false;
  inboxTab->EmptyObject = empty->gameObject;
  empty->gameObject->SetActive(false);
  inbox->gameObject->SetActive(false);
  view->inboxTab = inbox->gameObject;

  Button* invite = ViewLayout::LocalizedButton(
      "Invite", p, "UI_INVITE", Palette::SUCCESS_GREEN, {0.5f, 0.0f}, {500, 100}, {0, 75},
      [view] { view->OnInvitePressed(); }, 44);
  view->inviteButton = invite->gameObject;
}

void BuildConflict(GameObject& root) {
  ViewLayout::FullScreenRoot(root);
  ConflictView* view = root.AddComponent<ConflictView>();
  ShellLayout::AddDimmer(root.transform, 0.75f);
  Image* panel = UiBuilder::CreateImage("Panel", root.transform, UiBuilder::RoundedSprite(28), Palette::WHITE,
                                        {0.5f, 0.5f}, {660, 780});
  Transform* p = panel->transform;
  // No close button is added, so the two Keep buttons are the way out that this builder offers.
  Header(p, 660, "UI_SAVE_CONFLICT");
  Text* hint = LocalizedText("Hint", p, "UI_SAVE_CONFLICT_HINT", 34, Palette::INK, {0.5f, 1.0f}, {580, 130},
                             {0, -200});
  hint->raycastTarget = false;
  // What differs between the two cards. The local flag picks both the field that gets the amount
  // and the handler behind the button, so the two stay matched.
  struct Column {
    const char* name;
    const char* key;
    const char* emoji;
    float x;
    Color color;
    bool local;
  };
  // Cards are 290 wide, so centres at -155 and 155 make them span -300 to -10 and 10 to 300: 20
  // between them and 30 to the edges of the 660-wide panel.
  const Column columns[2] = {{"Device", "UI_THIS_DEVICE", PHONE, -155, Palette::SUCCESS_GREEN, true},
                             {"Online", "UI_ONLINE_SAVE", CLOUD, 155, Palette::WATER_BLUE, false}};
  for (const Column& c : columns) {
    Image* card = UiBuilder::CreateImage(c.name, p, UiBuilder::RoundedSprite(24), Palette::PORCELAIN, {0.5f, 1.0f},
                                         {290, 460}, {c.x, -510});
    Transform* t = card->transform;
    EmojiImage("Icon", t, c.emoji, {0.5f, 1.0f}, {96, 96}, {0, -70});
    Text* title = LocalizedText("Title", t, c.key, 36, Palette::INK, {0.5f, 1.0f}, {270, 60}, {0, -150});
    title->raycastTarget = false;
    EmojiImage("Coin", t, COIN, {0.5f, 1.0f}, {64, 64}, {-60, -240});
    // ConflictView::OnLoaded replaces the "0" with the amount, or with "-" for a missing online
    // save.
    Text* amount = UiBuilder::CreateText("Currency", t, "0", 64, Palette::POOP_BROWN, {0.5f, 1.0f}, {150, 80},
                                         {62, -240});
    amount->alignment = TextAnchor::MIDDLE_LEFT;
    amount->raycastTarget = false;
    if (c.local)
      view->localCurrency = amount;
    else
      view->onlineCurrency = amount;
    // Copied because the lambda runs after the loop has ended; a captured reference to c would
    // point into the columns array, which is gone when the builder returns.
    const bool local = c.local;
    ViewLayout::LocalizedButton(
        "Keep", t, "UI_KEEP", c.color, {0.5f, 0.0f}, {250, 100}, {0, 70},
        [view, local] { local ? view->OnKeepLocal() : view->OnKeepOnline(); }, 42);
  }
}

// The banner pops in at the top, stays a few seconds and goes.
std::shared_ptr<const AnimatorController> BannerController() {
  // Built once, on the first call, and shared read-only by later banners; the clips and states
  // hold nothing about a single banner.
  static const std::shared_ptr<const AnimatorController> controller = [] {
    // Keys carry a Vector4 whatever the property: scale uses x and y with z at 1, and the active
    // flag uses x as 1 or 0.
    auto scale = [](float t, float s) { return AnimationKey{t, Vector4(Vector3(s, s, 1.0f), 0.0f)}; };
    auto shown = [](float t, bool on) { return AnimationKey{t, Vector4(on ? 1.0f : 0.0f, 0, 0, 0)}; };
    auto hidden = std::make_shared<AnimationClip>("BannerHidden", 1.0f);
    hidden->AddCurve("Banner", AnimatedProperty::ACTIVE, {shown(0.0f, false)});
    auto show = std::make_shared<AnimationClip>("BannerShow", 3.6f);
    show->AddCurve("Banner", AnimatedProperty::ACTIVE, {shown(0.0f, true), shown(3.6f, false)});
    // The banner grows from 0.3 to 1.06 in 0.2 s, settles at 1 by 0.3 s, stands for 3 s and
    // shrinks back to 0.3 by 3.6 s, the moment the active curve turns it off. Change the last key,
    // the off key and the clip length together.
    show->AddCurve("Banner", AnimatedProperty::LOCAL_SCALE,
                   {scale(0.0f, 0.3f), scale(0.2f, 1.06f), scale(0.3f, 1.0f), scale(3.3f, 1.0f), scale(3.6f, 0.3f)});
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Show");
    AnimatorLayer& base = c->AddLayer("Base");
    base.AddState("Hidden", hidden, true);
    // When the clip has run out, the layer goes back to Hidden by itself, so nobody has to close
    // the banner.
    base.AddState("Show", show).AddExitTransition("Hidden");
    // Starts the banner from Hidden and, with the transition to itself allowed, restarts it when
    // it is already up: a second trigger 2 s into the first keeps it there until 5.6 s.
    auto& again = base.AddAnyStateTransition("Show").When("Show");
    again.canTransitionToSelf = true;
    return c;
  }();
  return controller;
}

void BuildMessageNotify(GameObject& root) {
  RectTransform* rt = root.AddComponent<RectTransform>();
  // The root spans its parent and carries the animator, while the curves name the child "Banner";
  // renaming that child alone breaks the animation.
  rt->Stretch();
  Image* banner = UiBuilder::CreateImage("Banner", root.transform, UiBuilder::RoundedSprite(28), Palette::SKY_TEAL,
                                         {0.5f, 1.0f}, {680, 130}, {0, -78});
  banner->raycastTarget = false;
  EmojiImage("Icon", banner->transform, GIFT, {0.0f, 0.5f}, {84, 84}, {66, 0});
  Text* text = UiBuilder::CreateText("Content", banner->transform, "", 36, Palette::INK, {0.5f, 0.5f}, {520, 110},
                                     {46, 0});
  text->alignment = TextAnchor::MIDDLE_LEFT;
  text->raycastTarget = false;
  root.AddComponent<Animator>(BannerController());
  auto* notify = root.AddComponent<Brivolt::UIMessageNotify>();
  notify->content = text;
  // The child is switched off, not the root, so the animator stays active and can switch it on.
  banner->gameObject->SetActive(false);
}

}  // namespace

// The row paths have to be registered before a tab makes its rows, and the view paths before a
// view is opened by path.
void RegisterSocialTemplates() {
  Templates::Register(SocialView::PATH, BuildSocial);
  Templates::Register(SocialView::FRIEND_ROW, BuildFriendRow);
  Templates::Register(SocialView::INBOX_ROW, BuildInboxRow);
  Templates::Register(ConflictView::PATH, BuildConflict);
  Templates::Register(MESSAGE_NOTIFY_TEMPLATE, BuildMessageNotify);
}
