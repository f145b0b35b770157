/*
 * Builds the object trees of the rate, update, home, wrong-answer and number-pick views and
 * registers each builder under its view's PATH. A builder stretches the root, adds the view
 * component, lays out the parts and stores those the view needs later in its fields. The button
 * callbacks capture the view as a plain pointer, so the component has to exist before the buttons
 * and live as long as they do; both belong to the same tree. Child names matter where an animation
 * controller finds its targets by path.
 */
#include <memory>

#include "platform/engine/anim/AnimationClip.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/UiBuilder.h"
#include "ui/views/game/ViewLayout.h"
#include "ui/views/prompts/HomeView.h"
#include "ui/views/prompts/NumberPickView.h"
#include "ui/views/prompts/RateView.h"
#include "ui/views/prompts/UpdateView.h"
#include "ui/views/prompts/WrongView.h"
#include "ui/views/result/ResultIcon.h"
#include "ui/views/templates/ShellTemplates.h"

namespace {

using namespace engine;

constexpr const char* GEAR = "\xE2\x9A\x99\xEF\xB8\x8F";
constexpr const char* GIFT = "\xF0\x9F\x8E\x81";
constexpr const char* CROSS = "\xE2\x9D\x8C";

// A white panel with a blue header strip holding a localized title.
Transform* Panel(GameObject& root, const char* titleKey, Vector2 size, Vector2 pos) {
  Image* panel = UiBuilder::CreateImage("Panel", root.transform, UiBuilder::RoundedSprite(28), Palette::WHITE,
                                        {0.5f, 0.5f}, size, pos);
  // Anchored to the panel's top edge, the strip is moved down by 60, half its height of 120, so
  // with a central pivot its top meets that edge.
  Image* header = UiBuilder::CreateImage("Header", panel->transform, UiBuilder::RoundedSprite(28), Palette::WATER_BLUE,
                                         {0.5f, 1.0f}, {size.x, 120}, {0, -60});
  header->raycastTarget = false;
  Text* title = ViewLayout::LocalizedText("Title", header->transform, titleKey, 56, Palette::WHITE, {0.5f, 0.5f},
                                          {size.x - 40, 110});
  title->outlineWidth = 3;
  return panel->transform;
}

// The offset y is measured from the panel's top edge and is negative to go down: -200 sits under
// the header, -370 also clears the gift.
void Body(Transform* panel, const char* key, float y) {
  ViewLayout::LocalizedText("Body", panel, key, 44, Palette::INK, {0.5f, 1.0f}, {540, 130}, {0, y});
}

void BuildRate(GameObject& root) {
  ViewLayout::FullScreenRoot(root);
  RateView* view = root.AddComponent<RateView>();
  // The dimmer comes before the panel so that it lies behind it.
  ShellLayout::AddDimmer(root.transform);
  Transform* p = Panel(root, "UI_RATE_TITLE", {620, 640}, {0, 20});
  Body(p, "UI_RATE_BODY", -200);
  // The stars stand 110 apart around the centre, at x = -220, -110, 0, 110 and 220. All five run
  // the same handler as the rate button, and the star's index is not passed on.
  for (int i = 0; i < 5; ++i) {
    Image* star = UiBuilder::CreateImage("Star" + std::to_string(i + 1), p, Emoji::GetSprite(Emoji::STAR),
                                         Palette::WHITE, {0.5f, 1.0f}, {96, 96}, {-220.0f + 110.0f * i, -330});
    ViewLayout::Clickable(star, [view] { view->OnRatingButtonPressed(); });
  }
  ViewLayout::LocalizedButton("RateButton", p, "UI_RATE_NOW", Palette::SUCCESS_GREEN, {0.5f, 0.0f}, {400, 120},
                              {0, 170}, [view] { view->OnRatingButtonPressed(); });
  ViewLayout::LocalizedButton(
      "LaterButton", p, "UI_LATER", Palette::COOL_GREY, {0.5f, 0.0f}, {300, 96}, {0, 60}, [view] { view->OnClose(); },
      44);
}

void BuildUpdate(GameObject& root) {
  ViewLayout::FullScreenRoot(root);
  UpdateView* view = root.AddComponent<UpdateView>();
  ShellLayout::AddDimmer(root.transform);
  Transform* p = Panel(root, "UI_UPDATE_TITLE", {620, 720}, {0, 60});
  ViewLayout::EmojiImage("Gift", p, GIFT, {0.5f, 1.0f}, {150, 150}, {0, -215});
  Body(p, "UI_UPDATE_BODY", -370);
  ViewLayout::LocalizedButton("UpdateButton", p, "UI_UPDATE_NOW", Palette::SUCCESS_GREEN, {0.5f, 0.0f}, {400, 120},
                              {0, 170}, [view] { view->OnUpdateButtonPressed(); });
  ViewLayout::LocalizedButton(
      "LaterButton", p, "UI_LATER", Palette::COOL_GREY, {0.5f, 0.0f}, {300, 96}, {0, 60}, [view] { view->OnClose(); },
      44);
  Image* promo = UiBuilder::CreateImage("CrossPromo", root.transform, UiBuilder::RoundedSprite(24), Palette::WHITE,
                                        {0.5f, 0.0f}, {160, 160}, {0, 150});
  promo->gameObject->SetActive(false);  // the cross-promotion manager shows it when it has something
  // UpdateView::OnLoaded passes this object on, so it has to be set before the view loads.
  view->crossPromoButton = promo->gameObject;
}

void BuildHome(GameObject& root) {
  ViewLayout::FullScreenRoot(root);
  HomeView* view = root.AddComponent<HomeView>();
  ShellLayout::AddDimmer(root.transform);
  Image* panel = UiBuilder::CreateImage("Panel", root.transform, UiBuilder::RoundedSprite(28), Palette::WHITE,
                                        {0.5f, 0.5f}, {620, 640}, {0, 40});
  ViewLayout::EmojiImage("Logo", panel->transform, Emoji::TOILET, {0.5f, 1.0f}, {260, 260}, {0, -170});
  // This title has no localization companion, so it reads the same in every language.
  Text* title = UiBuilder::CreateText("Title", panel->transform, "LOO LEVELS", 70, Palette::WATER_BLUE, {0.5f, 1.0f},
                                      {580, 100}, {0, -360});
  title->alignment = TextAnchor::MIDDLE_CENTER;
  title->outlineWidth = 3;
  title->outlineColor = Palette::WHITE;
  Button* next = ViewLayout::LocalizedButton(
      "NextButton", panel->transform, "UI_NEXT", Palette::SUCCESS_GREEN, {0.5f, 0.0f}, {400, 120}, {0, 110},
      [view] { view->OnNextClicked(); }, 60);
  // Stays hidden until HomeView::OnLoaded calls EnableNextButton.
  next->gameObject->SetActive(false);
  view->nextButton = next;
  Image* settings = UiBuilder::CreateImage("SettingsButton", root.transform, UiBuilder::RoundedSprite(48),
                                           Palette::WHITE, {1.0f, 1.0f}, {96, 96}, {-80, -80});
  ViewLayout::EmojiImage("Icon", settings->transform, GEAR, {0.5f, 0.5f}, {64, 64});
  ViewLayout::Clickable(settings, [view] { view->OnSettingPressed(); });
  Image* promo = UiBuilder::CreateImage("CrossPromo", root.transform, UiBuilder::RoundedSprite(24), Palette::WHITE,
                                        {0.0f, 0.0f}, {160, 160}, {112, 112});
  promo->gameObject->SetActive(false);  // the cross-promotion manager shows it when it has something
  view->crossPromoButton = promo->gameObject;
}

void BuildWrong(GameObject& root) {
  ViewLayout::FullScreenRoot(root, false);
  WrongView* view = root.AddComponent<WrongView>();
  // TriggerFailed moves this one rect, and the icons and label move with it as its children.
  RectTransform* pos = UiBuilder::CreateRect("Position", root.transform, {0.5f, 0.5f}, {260, 260});
  view->objPos = pos;
  // The Animator goes on before ResultIcon, whose Awake fetches it from the same object. Added the
  // other way round, the icon could find none and would neither play nor report its end.
  pos->gameObject->AddComponent<Animator>(ViewLayout::ResultIconController());
  // The names "Lose" and "Win" are the paths the controller animates, so renaming a child breaks
  // its icon. Both start hidden and the matching clip switches one on.
  ViewLayout::EmojiImage("Lose", pos->transform, CROSS, {0.5f, 0.5f}, {200, 200})->gameObject->SetActive(false);
  ViewLayout::EmojiImage("Win", pos->transform, Emoji::SMILE, {0.5f, 0.5f}, {200, 200})->gameObject->SetActive(false);
  // No curve of the controller touches the label, so it shows whenever the Position object is
  // active.
  Text* label = ViewLayout::LocalizedText("Label", pos->transform, "UI_WRONG", 56, Palette::WARNING_RED, {0.5f, 0.0f},
                                          {400, 90}, {0, -40});
  label->outlineWidth = 3;
  view->result = pos->gameObject->AddComponent<ResultIcon>();
}

// Triggers "Win" and "Lose": the picked number's box flashes green or red.
std::shared_ptr<const AnimatorController> PickController() {
  auto make = [](const char* part) {
    auto clip = std::make_shared<AnimationClip>(std::string("Pick") + part, 0.6f);
    // The part is switched on at 0 s and off again at 0.6 s, the clip's end, so no further state
    // is needed to clear it.
    clip->AddCurve(part, AnimatedProperty::ACTIVE, {{0.0f, Vector4(1, 0, 0, 0)}, {0.6f, Vector4(0, 0, 0, 0)}});
    return clip;
  };
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("Win");
  c->AddTrigger("Lose");
  AnimatorLayer& base = c->AddLayer("Base");
  base.AddState("Idle", 1.0f, true);
  // The paths run from the Animator's object, the panel: "Box/Right" is the child Right of its
  // child Box.
  base.AddState("Win", make("Box/Right")).AddExitTransition("Idle");
  base.AddState("Lose", make("Box/Wrong")).AddExitTransition("Idle");
  base.AddAnyStateTransition("Win").When("Win");
  base.AddAnyStateTransition("Lose").When("Lose");
  return c;
}

void BuildNumberPick(GameObject& root) {
  ViewLayout::FullScreenRoot(root, false);
  NumberPickView* view = root.AddComponent<NumberPickView>();
  // There is no dimmer here, and the panel stands near the bottom edge, which leaves the upper
  // screen in view.
  Image* panel = UiBuilder::CreateImage("Panel", root.transform, UiBuilder::RoundedSprite(28), Palette::WHITE,
                                        {0.5f, 0.0f}, {660, 330}, {0, 230});
  Transform* p = panel->transform;
  ViewLayout::LocalizedText("Title", p, "UI_PICK_NUMBER", 46, Palette::INK, {0.5f, 1.0f}, {600, 80}, {0, -50});
  Image* box = UiBuilder::CreateImage("Box", p, UiBuilder::RoundedSprite(24), Palette::PORCELAIN, {0.5f, 0.5f},
                                      {200, 130}, {0, 0});
  // Right and Wrong cover the whole box and are created before the number, so the digits are drawn
  // over the flash.
  Image* right = UiBuilder::CreateImage("Right", box->transform, UiBuilder::RoundedSprite(24), Palette::SUCCESS_GREEN,
                                        {0.5f, 0.5f}, {200, 130});
  right->gameObject->SetActive(false);
  Image* wrong = UiBuilder::CreateImage("Wrong", box->transform, UiBuilder::RoundedSprite(24), Palette::WARNING_RED,
                                        {0.5f, 0.5f}, {200, 130});
  wrong->gameObject->SetActive(false);
  // Has to equal the starting value of NumberPickView::number, because the view does not write the
  // label before the first step.
  Text* number = UiBuilder::CreateText("Number", box->transform, "1", 90, Palette::INK, {0.5f, 0.5f}, {200, 130});
  number->alignment = TextAnchor::MIDDLE_CENTER;
  view->_lNumber = number;
  // The Animator has to sit on the panel, since on the root the paths would need to begin with
  // "Panel/".
  view->_anim = panel->gameObject->AddComponent<Animator>(PickController());
  Button* back = UiBuilder::CreateButton("Back", p, "<", Palette::WATER_BLUE, {0.5f, 0.5f}, {120, 120}, {-200, 0});
  back->onClick.AddListener([view] { view->OnBack(); });
  Button* next = UiBuilder::CreateButton("Next", p, ">", Palette::WATER_BLUE, {0.5f, 0.5f}, {120, 120}, {200, 0});
  next->onClick.AddListener([view] { view->OnNext(); });
  Button* ok = UiBuilder::CreateButton("Confirm", p, "OK", Palette::SUCCESS_GREEN, {0.5f, 0.0f}, {300, 96}, {0, 60});
  ok->onClick.AddListener([view] { view->OnConfirm(); });
}

}  // namespace

// Each PATH is the key a push uses, so a new prompt needs its own line here before it can be
// shown.
void RegisterPromptTemplates() {
  Templates::Register(RateView::PATH, BuildRate);
  Templates::Register(UpdateView::PATH, BuildUpdate);
  Templates::Register(HomeView::PATH, BuildHome);
  Templates::Register(WrongView::PATH, BuildWrong);
  Templates::Register(NumberPickView::PATH, BuildNumberPick);
}
