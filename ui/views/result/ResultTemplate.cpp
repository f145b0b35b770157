/*
 * Builds the object tree of the result screen in code and registers the builder under
 * ResultView::PATH. The builder adds the ResultView first, then creates texts, panels, buttons and
 * animators, and stores the ones the view drives later in its fields. The texts start empty,
 * because the view writes them once it is loaded and when its Show methods are called. Presses go
 * the other way, from lambdas into the view's handlers.
 */
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/UiBuilder.h"
#include "presentation/localization/LocalizationCompanions.h"
#include "ui/views/game/ViewLayout.h"
#include "ui/views/result/ResultView.h"
#include "ui/views/templates/ShellTemplates.h"

namespace {

using namespace engine;

constexpr const char* HAND = "\xF0\x9F\x91\x89";
constexpr const char* GEAR = "\xE2\x9A\x99\xEF\xB8\x8F";
constexpr const char* TROPHY = "\xF0\x9F\x8F\x86";

// Attaches the font loader to the text's own object, points it at that text and returns the same
// pointer, so a caller can wrap the text while assigning it to a view field.
Text* FontFollowing(Text* t) {
  auto* font = t->gameObject->AddComponent<AutoLoadFontUGUI>();
  font->UpdateText = t;
  return t;
}

void BuildResult(GameObject& root) {
  ViewLayout::FullScreenRoot(root);
  ResultView* view = root.AddComponent<ResultView>();
  // Not fullscreen: the game view below must stay active, its level switch runs under this view.
  ShellLayout::AddDimmer(root.transform, 0.45f);

  Text* phrase =
      UiBuilder::CreateText("Phrase", root.transform, "", 84, Palette::WHITE, {0.5f, 1.0f}, {660, 150}, {0, -250});
  phrase->alignment = TextAnchor::MIDDLE_CENTER;
  phrase->outlineWidth = 5;
  view->congrateContent = FontFollowing(phrase);

  ViewLayout::EmojiImage("Trophy", root.transform, TROPHY, {0.5f, 1.0f}, {200, 200}, {0, -430});

  Image* panel = UiBuilder::CreateImage("SmartPanel", root.transform, UiBuilder::RoundedSprite(28), Palette::WHITE,
                                        {0.5f, 1.0f}, {620, 200}, {0, -640});
  panel->raycastTarget = false;
  Text* smart = UiBuilder::CreateText("Smart", panel->transform, "", 46, Palette::INK, {0.5f, 0.5f}, {580, 180});
  smart->alignment = TextAnchor::MIDDLE_CENTER;
  view->l_smarter = FontFollowing(smart);

  // End text bubble.
  RectTransform* endRoot = UiBuilder::CreateRect("EndText", root.transform, {0.5f, 1.0f}, {620, 170}, {0, -845});
  Image* bubble = UiBuilder::CreateImage("Bubble", endRoot->transform, UiBuilder::RoundedSprite(40),
                                         Palette::WATER_BLUE, {0.5f, 0.5f}, {620, 170});
  bubble->raycastTarget = false;
  Text* end = UiBuilder::CreateText("Text", bubble->transform, "", 42, Palette::WHITE, {0.5f, 0.5f}, {580, 150});
  end->alignment = TextAnchor::MIDDLE_CENTER;
  end->outlineWidth = 2;
  view->endContent = FontFollowing(end);
  // The animator sits on the EndText parent while the bubble below it is switched off, and its
  // controller is given the bubble's object name. Rename the object and this argument together.
  view->endTextDialog = endRoot->gameObject->AddComponent<Animator>(ViewLayout::BubbleController("Bubble"));
  // Hidden until ResultView::ShowEndText has text to show and fires the "show" trigger.
  bubble->gameObject->SetActive(false);

  Button* next = ViewLayout::LocalizedButton(
      "NextButton", root.transform, "UI_NEXT", Palette::SUCCESS_GREEN, {0.5f, 0.0f}, {400, 120}, {0, 250},
      [view] { view->OnNextClicked(); }, 60);
  // Stays off until EnableNextButton is called, so the screen can be up before going on is
  // possible.
  next->gameObject->SetActive(false);
  view->nextButton = next;

  // Level with the next button at 250. The hand spans -325 to -215, just left of the 400-wide
  // button, which starts at -200. Its animator is on the parent too and names the child "Finger".
  RectTransform* handRoot = UiBuilder::CreateRect("Hand", root.transform, {0.5f, 0.0f}, {110, 110}, {-270, 250});
  ViewLayout::EmojiImage("Finger", handRoot->transform, HAND, {0.5f, 0.5f}, {110, 110});
  view->handAnimatior = handRoot->gameObject->AddComponent<Animator>(ViewLayout::HandController("Finger"));

  Image* settings = UiBuilder::CreateImage("SettingsButton", root.transform, UiBuilder::RoundedSprite(48),
                                           Palette::WHITE, {1.0f, 0.0f}, {96, 96}, {-90, 110});
  ViewLayout::EmojiImage("Icon", settings->transform, GEAR, {0.5f, 0.5f}, {64, 64});
  ViewLayout::Clickable(settings, [view] { view->OnSettingPressed(); });

  // Hidden until the cross-promotion manager fills it.
  Image* promo = UiBuilder::CreateImage("CrossPromo", root.transform, UiBuilder::RoundedSprite(24), Palette::WHITE,
                                        {0.5f, 0.0f}, {150, 150}, {0, 125});
  promo->gameObject->SetActive(false);
  view->crossPromoButton = promo->gameObject;
}

}  // namespace

void RegisterResultTemplate() { Templates::Register(ResultView::PATH, BuildResult); }
