/*
 * Registers the heads-up view as a template and hides its hint on request. The builder stores the
 * bubble in Tuto, which is the object HideTutorial switches off, taking its label and hand with
 * it.
 */
#include "games/PoopFallGame/HUD.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/UiBuilder.h"
#include "presentation/localization/Localization.h"

namespace PoopFallGame {

void HUD::HideTutorial() {
  if (Tuto) Tuto->SetActive(false);
}

namespace {

std::string TutorialText() {
  std::string t = Localization::GetTextWithID("TUTO_POOPFALL");
  // An empty result or the ID itself counts as a missing translation and gives the English line.
  return t.empty() || t == "TUTO_POOPFALL" ? "Drag to catch the poop!" : t;
}

}  // namespace

void RegisterHudTemplate() {
  // The name must equal Game::HUD_VIEW, by which the controller pushes this view.
  engine::Templates::Register("UI/HUD/PoopPull", [](engine::GameObject& root) {
    using namespace engine;
    root.SetLayer(5);  // "UI"
    root.AddComponent<RectTransform>();
    auto* canvas = root.AddComponent<Canvas>();
    canvas->sortingOrder = 10;
    auto* hud = root.AddComponent<HUD>();
    // The tutorial bubble above the thumb zone: a hand and one line of text.
    Image* bubble = UiBuilder::CreateImage("Tuto", root.transform, UiBuilder::RoundedSprite(28), Palette::WHITE,
                                           {0.5f, 0}, {560, 120}, {0, 300});
    Text* text = UiBuilder::CreateText("Label", bubble->transform, TutorialText(), 40, Palette::INK);
    // The 110 inset keeps the text clear of the hand, which is 84 wide and placed at x 64 from the
    // left edge.
    text->GetComponent<RectTransform>()->Stretch(110, 8, 24, 8);
    SpritePtr hand = Emoji::GetSprite("\xF0\x9F\x91\x86");
    UiBuilder::CreateImage("Hand", bubble->transform, hand, Palette::WHITE, {0, 0.5f}, {84, 84}, {64, 0});
    hud->Tuto = bubble->gameObject;
  });
}

}  // namespace PoopFallGame
