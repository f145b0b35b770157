/*
 * Builds the splash screen: a plain coloured background with two emoji pictures as the logo and a
 * title under them. The background, logo and sublogo are handed to SplashView, while the title
 * stays as built.
 */
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/UiBuilder.h"
#include "ui/views/SplashView.h"
#include "ui/views/templates/ShellTemplates.h"

namespace {

using namespace engine;

void BuildSplash(GameObject& root) {
  RectTransform* rt = root.AddComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  SplashView* view = root.AddComponent<SplashView>();
  view->isFullscreen = true;

  // Created first so the logo and title are drawn over it, then stretched to fill the root.
  Image* background = UiBuilder::CreateImage("Background", root.transform, nullptr, Palette::SKY_TEAL);
  RectTransform* bg = background->gameObject->GetComponent<RectTransform>();
  bg->anchorMin = {0, 0};
  bg->anchorMax = {1, 1};
  bg->sizeDelta = {0, 0};
  view->background = background;

  Image* logo = UiBuilder::CreateImage("Logo", root.transform, Emoji::GetSprite(Emoji::TOILET), Palette::WHITE,
                                       {0.5f, 0.5f}, {300, 282}, {0, 120});
  view->logo = logo;
  // With centred pivots the logo spans x from -150 to 150, so this smaller picture straddles its
  // right edge near the bottom.
  Image* sublogo = UiBuilder::CreateImage("Sublogo", root.transform, Emoji::GetSprite(Emoji::POOP), Palette::WHITE,
                                          {0.5f, 0.5f}, {110, 104}, {150, 20});
  view->sublogo = sublogo;
  // A fixed string, not a localization key, so it reads the same in every language.
  Text* title = UiBuilder::CreateText("Title", root.transform, "LOO LEVELS", 96, Palette::WHITE, {0.5f, 0.5f},
                                      {680, 130}, {0, -130});
  title->alignment = TextAnchor::MIDDLE_CENTER;
  title->outlineWidth = 5;
}

}  // namespace

void RegisterSplashTemplate() { Templates::Register(SplashView::PATH, BuildSplash); }
