/*
 * Builds the language picker from two templates: the full-screen view and the button for a single
 * language. The view is a dimmer with a panel on top, holding a title and a grid that is left
 * empty here. LanguagesView receives the grid's transform as Content, the parent for the buttons.
 */
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/UiBuilder.h"
#include "ui/stack/ViewAnimation.h"
#include "ui/views/CustomizeButton.h"
#include "ui/views/GridLayout.h"
#include "ui/views/LanguagesView.h"
#include "ui/views/game/ViewLayout.h"
#include "ui/views/templates/ShellTemplates.h"

namespace {

using namespace engine;

// CustomizeButton is given the face and the icon to work on, and the click goes to it as well. The
// icon starts without a sprite.
void BuildLanguageButton(GameObject& root) {
  RectTransform* rt = root.AddComponent<RectTransform>();
  rt->sizeDelta = {180, 150};
  Image* face = root.AddComponent<Image>();
  face->sprite = UiBuilder::RoundedSprite(24);
  CustomizeButton* custom = root.AddComponent<CustomizeButton>();
  custom->CustomButton = face;
  custom->statusColor[0] = Palette::SUCCESS_GREEN;  // the current language
  custom->statusColor[1] = Palette::PORCELAIN;
  Image* icon = UiBuilder::CreateImage("Icon", root.transform, nullptr, Palette::WHITE, {0.5f, 0.5f}, {120, 113});
  // The icon covers much of the face, so it is kept out of hit testing and taps reach the button
  // on the root.
  icon->raycastTarget = false;
  custom->ButtonIcon = icon;
  Button* button = root.AddComponent<Button>();
  button->onClick.AddListener([custom] { custom->OnButtonPressed(); });
}

void BuildLanguages(GameObject& root) {
  RectTransform* rt = root.AddComponent<RectTransform>();
  // Anchors at opposite corners with a zero sizeDelta make the view fill its parent at whatever
  // size that has.
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  root.AddComponent<Animator>(ViewAnimation::Standard());
  LanguagesView* view = root.AddComponent<LanguagesView>();
  // Added before the panel so that it lies behind it.
  ShellLayout::AddDimmer(root.transform);
  Image* panel = UiBuilder::CreateImage("Panel", root.transform, UiBuilder::RoundedSprite(28), Palette::WHITE,
                                        {0.5f, 0.5f}, {660, 760});
  Image* header = UiBuilder::CreateImage("Header", panel->transform, UiBuilder::RoundedSprite(28), Palette::WATER_BLUE,
                                         {0.5f, 1.0f}, {660, 120}, {0, -60});
  Text* title = ViewLayout::LocalizedText("Title", header->transform, "UI_LANGUAGE", 60, Palette::WHITE, {0.5f, 0.5f},
                                          {600, 100});
  title->outlineWidth = 3;
  // Set 50 below the panel's centre to leave room for the header.
  RectTransform* content = UiBuilder::CreateRect("Content", panel->transform, {0.5f, 0.5f}, {600, 520}, {0, -50});
  content->gameObject->AddComponent<GridLayout>();
  view->Content = content->transform;
}

}  // namespace

void RegisterLanguagesTemplates() {
  Templates::Register(LanguagesView::BUTTON_TEMPLATE, BuildLanguageButton);
  Templates::Register(LanguagesView::PATH, BuildLanguages);
}
