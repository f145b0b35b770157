/*
 * Builds the settings screen in code and wires it to SettingView. The view component is created
 * early because the click handlers capture it and the builder fills its fields as the widgets
 * appear. Music and sound share one loop over a small table, while language, social and community
 * get their own blocks. Widgets whose content changes, such as the switches, the flag and the
 * version text, are handed to the view through pointers.
 */
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/render/TextureFactory.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/UiBuilder.h"
#include "ui/stack/ViewAnimation.h"
#include "ui/views/SettingView.h"
#include "ui/views/game/ViewLayout.h"
#include "ui/views/templates/ShellTemplates.h"

namespace {

using namespace engine;
using ViewLayout::Clickable;
using ViewLayout::LocalizedText;

// The handlers below capture view as a raw pointer. It sits on the same root as the buttons that
// call it, so it belongs to the same object tree.
void BuildSetting(GameObject& root) {
  RectTransform* rt = root.AddComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  root.AddComponent<Animator>(ViewAnimation::Standard());
  SettingView* view = root.AddComponent<SettingView>();
  ShellLayout::AddDimmer(root.transform);

  Image* panel = UiBuilder::CreateImage("Panel", root.transform, UiBuilder::RoundedSprite(28), Palette::WHITE,
                                        {0.5f, 0.5f}, {620, 820}, {0, 20});
  Transform* p = panel->transform;
  Image* header = UiBuilder::CreateImage("Header", p, UiBuilder::RoundedSprite(28), Palette::WATER_BLUE, {0.5f, 1.0f},
                                         {620, 120}, {0, -60});
  Text* title =
      LocalizedText("Title", header->transform, "UI_SETTINGS", 60, Palette::WHITE, {0.5f, 0.5f}, {560, 100}, {});
  title->alignment = TextAnchor::MIDDLE_CENTER;
  title->outlineWidth = 3;
  // A child of the header, anchored to its right edge and moved 64 inwards. With a centred pivot,
  // the 96 wide button ends 16 short of the edge.
  Image* close = UiBuilder::CreateImage("Close", header->transform, UiBuilder::RoundedSprite(40), Palette::WARNING_RED,
                                        {1.0f, 0.5f}, {96, 96}, {-64, 0});
  Text* x = UiBuilder::CreateText("X", close->transform, "X", 52, Palette::WHITE, {0.5f, 0.5f}, {96, 96});
  x->alignment = TextAnchor::MIDDLE_CENTER;
  Clickable(close, [view] { view->OnClose(); });

  // Both sprites must be set before the row loop, which takes the ACTIVE one for the new switches.
  // Their colours are part of the sprites, so the switch images are tinted white.
  view->sprites[SettingView::ACTIVE] = TextureFactory::RoundedSprite(40, Palette::SUCCESS_GREEN);
  view->sprites[SettingView::DEACTIVE] = TextureFactory::RoundedSprite(40, Palette::COOL_GREY);

  struct Row {
    const char* name;
    const char* key;
    const char* icon;
    float y;
  };
  // The y values are measured from the panel's top edge. Rows are 130 apart: -200, -330, then -460
  // for the language row built after the loop.
  const Row rows[2] = {{"Music", "UI_MUSIC", "\xF0\x9F\x8E\xB5", -200},
                       {"Sound", "UI_SOUND", "\xF0\x9F\x94\x8A", -330}};
  for (const Row& row : rows) {
    UiBuilder::CreateImage(std::string(row.name) + "Icon", p, Emoji::GetSprite(row.icon), Palette::WHITE, {0.5f, 1.0f},
                           {84, 80}, {-220, row.y});
    Text* label = LocalizedText(std::string(row.name) + "Label", p, row.key, 50, Palette::INK, {0.5f, 1.0f}, {260, 90},
                                {-40, row.y});
    label->alignment = TextAnchor::MIDDLE_LEFT;
    // Both switches start with the ACTIVE look, whatever the player's setting is; the view keeps
    // the image so it can change it.
    Image* sw = UiBuilder::CreateImage(std::string(row.name) + "Switch", p, view->sprites[SettingView::ACTIVE],
                                       Palette::WHITE, {0.5f, 1.0f}, {170, 96}, {180, row.y});
    // The std::string makes this compare characters. Two plain const char pointers would be
    // compared by address.
    if (row.key == std::string("UI_MUSIC")) {
      view->musicButton = sw;
      Clickable(sw, [view] { view->OnMusicButtonPressed(); });
    } else {
      view->sfxButton = sw;
      Clickable(sw, [view] { view->OnSFXButtonPressed(); });
    }
  }

  Text* langLabel =
      LocalizedText("LanguageLabel", p, "UI_LANGUAGE", 50, Palette::INK, {0.5f, 1.0f}, {300, 90}, {-60, -460});
  langLabel->alignment = TextAnchor::MIDDLE_LEFT;
  Image* flagButton = UiBuilder::CreateImage("LanguageButton", p, UiBuilder::RoundedSprite(24), Palette::PORCELAIN,
                                             {0.5f, 1.0f}, {170, 110}, {180, -460});
  Image* flag = UiBuilder::CreateImage("Flag", flagButton->transform, nullptr, Palette::WHITE, {0.5f, 0.5f}, {96, 90});
  // Lets taps on the flag through to the button behind it.
  flag->raycastTarget = false;
  view->languageImage = flag;
  Clickable(flagButton, [view] { view->OnLanguageButtonPressed(); });

  // The social panel: friends, gifts and the account.
  ViewLayout::LocalizedButton(
      "Social", p, "UI_FRIENDS", Palette::SUCCESS_GREEN, {0.5f, 1.0f}, {500, 100}, {0, -578},
      [view] { view->OnSocialButtonPressed(); }, 42);
  // Placed 114 below the social button; both are 100 high, which leaves a gap of 14.
  ViewLayout::LocalizedButton(
      "Community", p, "UI_COMMUNITY", Palette::WATER_BLUE, {0.5f, 1.0f}, {500, 100}, {0, -692},
      [view] { view->OnChatWithUsPressed(); }, 42);

  // This text and the cheat text start empty and are given to the view to fill.
  Text* version = UiBuilder::CreateText("Version", p, "", 34, Palette::COOL_GREY, {0.5f, 0.0f}, {560, 50}, {0, 38});
  version->alignment = TextAnchor::MIDDLE_CENTER;
  view->versionInfo = version;
  Text* cheat = UiBuilder::CreateText("Cheat", p, "", 34, Palette::POOP_BROWN, {0.5f, 1.0f}, {560, 44}, {0, -146});
  cheat->alignment = TextAnchor::MIDDLE_CENTER;
  view->cheatInfo = cheat;

  // The cross-promotion button sits below the panel.
  Image* promo = UiBuilder::CreateImage("CrossPromo", root.transform, UiBuilder::RoundedSprite(24), Palette::WHITE,
                                        {0.5f, 0.0f}, {180, 180}, {0, 140});
  // Its parent is the root, so the offset counts from the bottom of the screen. On a 1280 high
  // screen with centred pivots, the panel ends at 250 and this image's top is at 230, a gap of 20.
  view->crossPromoButton = promo->gameObject;
}

}  // namespace

void RegisterSettingTemplate() { Templates::Register(SettingView::PATH, BuildSetting); }
