/*
 * Builds the UI parts that the view templates put together: stretched roots, labels and buttons
 * that follow the language, emoji pictures and small animation controllers. The label and button
 * helpers attach the localization and font companions to the Text they create, so a caller only
 * hands over a key. The controllers are state machines driven by triggers, whose curves find their
 * target by a path of child names. Those without a path parameter are built once and shared, while
 * the others are built anew for each call.
 */
#include "ui/views/game/ViewLayout.h"

#include "platform/engine/anim/AnimationClip.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/UiBuilder.h"
#include "presentation/localization/LocalizationCompanions.h"
#include "ui/stack/ViewAnimation.h"

namespace ViewLayout {

using namespace engine;

namespace {

// The scale goes in x and y while z stays 1, so a pop does not change the object's depth.
AnimationKey Scale(float t, float s) { return {t, Vector4(Vector3(s, s, 1.0f), 0.0f)}; }
// Activity is keyed as a number in x: 1 shows the part and 0 hides it.
AnimationKey Shown(float t, bool on) { return {t, Vector4(on ? 1.0f : 0.0f, 0, 0, 0)}; }

}  // namespace

// Anchors on the parent's opposite corners with a zero size delta make the rect as large as its
// parent, whatever that size is. A RectTransform already on the object is reused, so a second call
// only resets it.
RectTransform* Stretch(GameObject* object) {
  RectTransform* rt = object->GetComponent<RectTransform>();
  if (!rt) rt = object->AddComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  rt->SetAnchoredPosition({0, 0});
  return rt;
}

void FullScreenRoot(GameObject& root, bool animated) {
  Stretch(&root);
  // Without this Animator the view has no standard show and hide animation; the wrong-answer and
  // number-pick templates leave it out.
  if (animated) root.AddComponent<Animator>(ViewAnimation::Standard());
}

Text* LocalizedText(const std::string& name, Transform* parent, const std::string& key, int size, Color color,
                    Vector2 anchor, Vector2 box, Vector2 pos) {
  // The key itself is the first text, and the companion below is given the same key to look up.
  Text* t = UiBuilder::CreateText(name, parent, key, size, color, anchor, box, pos);
  t->alignment = TextAnchor::MIDDLE_CENTER;
  auto* loc = t->gameObject->AddComponent<AutoLoadLocalizationUGUI>();
  loc->String_ID = key;
  loc->UpdateText = t;
  auto* font = t->gameObject->AddComponent<AutoLoadFontUGUI>();
  font->UpdateText = t;
  return t;
}

Button* Clickable(Image* image, std::function<void()> action) {
  Button* b = image->gameObject->AddComponent<Button>();
  b->onClick.AddListener(std::move(action));
  return b;
}

Button* LocalizedButton(const std::string& name, Transform* parent, const std::string& key, Color color, Vector2 anchor,
                        Vector2 size, Vector2 pos, std::function<void()> action, int fontSize) {
  Button* b = UiBuilder::CreateButton(name, parent, key, color, anchor, size, pos);
  b->onClick.AddListener(std::move(action));
  // The label is looked up among the button's children. Without one the button is still returned,
  // but it gets no localization and fontSize has no effect.
  if (Text* t = b->gameObject->GetComponentInChildren<Text>()) {
    auto* loc = t->gameObject->AddComponent<AutoLoadLocalizationUGUI>();
    loc->String_ID = key;
    loc->UpdateText = t;
    auto* font = t->gameObject->AddComponent<AutoLoadFontUGUI>();
    font->UpdateText = t;
    t->fontSize = fontSize;
    t->outlineWidth = 2;
  }
  return b;
}

Image* EmojiImage(const std::string& name, Transform* parent, const char* emoji, Vector2 anchor, Vector2 size,
                  Vector2 pos) {
  Image* image = UiBuilder::CreateImage(name, parent, Emoji::GetSprite(emoji), Palette::WHITE, anchor, size, pos);
  // The picture takes no touches, so on a button, such as the settings gear, the press goes to the
  // clickable image beneath it.
  image->raycastTarget = false;
  return image;
}

// Each trigger starts a short clip that exits into a looping state holding its result: Show pops
// from 0.2 past full size to 1.08 at 0.2 s, settles at 1.0 at 0.3 s and passes to Shown. Any state
// accepts either trigger, so a hide can cut a show short.
std::shared_ptr<const AnimatorController> BubbleController(const std::string& path) {
  auto show = std::make_shared<AnimationClip>("BubbleShow", 0.3f);
  show->AddCurve(path, AnimatedProperty::ACTIVE, {Shown(0.0f, true)});
  show->AddCurve(path, AnimatedProperty::LOCAL_SCALE, {Scale(0.0f, 0.2f), Scale(0.2f, 1.08f), Scale(0.3f, 1.0f)});
  auto shown = std::make_shared<AnimationClip>("BubbleShown", 1.0f);
  shown->AddCurve(path, AnimatedProperty::ACTIVE, {Shown(0.0f, true)});
  shown->AddCurve(path, AnimatedProperty::LOCAL_SCALE, {Scale(0.0f, 1.0f)});
  auto hide = std::make_shared<AnimationClip>("BubbleHide", 0.2f);
  hide->AddCurve(path, AnimatedProperty::LOCAL_SCALE, {Scale(0.0f, 1.0f), Scale(0.2f, 0.2f)});
  // The part stays active until 0.2 s, the length of the shrink; switched off earlier, it would
  // vanish before shrinking.
  hide->AddCurve(path, AnimatedProperty::ACTIVE, {Shown(0.0f, true), Shown(0.2f, false)});
  auto hidden = std::make_shared<AnimationClip>("BubbleHidden", 1.0f);
  hidden->AddCurve(path, AnimatedProperty::ACTIVE, {Shown(0.0f, false)});

  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("show");
  c->AddTrigger("hide");
  AnimatorLayer& base = c->AddLayer("Base");
  base.AddState("Hidden", hidden, true);
  base.AddState("Show", show).AddExitTransition("Shown");
  base.AddState("Shown", shown, true);
  base.AddState("Hide", hide).AddExitTransition("Hidden");
  base.AddAnyStateTransition("Show").When("show");
  base.AddAnyStateTransition("Hide").When("hide");
  return c;
}

std::shared_ptr<const AnimatorController> PulseController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto pulse = std::make_shared<AnimationClip>("Pulse", 0.25f);
    // The empty path means the Animator's own object, which swells to 1.3 at 0.1 s and is back at
    // 1.0 at 0.25 s.
    pulse->AddCurve("", AnimatedProperty::LOCAL_SCALE, {Scale(0.0f, 1.0f), Scale(0.1f, 1.3f), Scale(0.25f, 1.0f)});
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("active");
    AnimatorLayer& base = c->AddLayer("Base");
    base.AddState("Idle", 1.0f, true);
    base.AddState("Active", pulse).AddExitTransition("Idle");
    base.AddAnyStateTransition("Active").When("active");
    return c;
  }();
  return controller;
}

// No trigger leads back from Show to Hidden, so a caller that wants the hand gone has to remove or
// deactivate the object itself.
std::shared_ptr<const AnimatorController> HandController(const std::string& path) {
  auto hidden = std::make_shared<AnimationClip>("HandHidden", 1.0f);
  hidden->AddCurve(path, AnimatedProperty::ACTIVE, {Shown(0.0f, false)});
  auto bob = std::make_shared<AnimationClip>("HandBob", 0.8f);
  bob->AddCurve(path, AnimatedProperty::ACTIVE, {Shown(0.0f, true)});
  // These keys set the local position outright, so the part swings out from its parent's origin
  // and an offset belongs on the parent. The first and last keys are equal, which lets the loop
  // repeat without a jump.
  bob->AddCurve(path, AnimatedProperty::LOCAL_POSITION,
                {{0.0f, Vector4(Vector3(0, 0, 0), 0)},
                 {0.4f, Vector4(Vector3(-24, 18, 0), 0)},
                 {0.8f, Vector4(Vector3(0, 0, 0), 0)}});
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("show");
  AnimatorLayer& base = c->AddLayer("Base");
  base.AddState("Hidden", hidden, true);
  base.AddState("Show", bob, true);
  base.AddAnyStateTransition("Show").When("show");
  return c;
}

std::shared_ptr<const AnimatorController> ResultIconController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    // The part's name serves in the clip name and as the child path, so the icon needs children
    // called "Win" and "Lose". Each clip also switches the other child off; otherwise a loss
    // played after a win could show both.
    auto make = [](const char* part, const char* other) {
      auto clip = std::make_shared<AnimationClip>(std::string("Icon") + part, RESULT_ICON_SECONDS);
      clip->AddCurve(part, AnimatedProperty::ACTIVE, {Shown(0.0f, true)});
      clip->AddCurve(other, AnimatedProperty::ACTIVE, {Shown(0.0f, false)});
      clip->AddCurve(part, AnimatedProperty::LOCAL_SCALE,
                     {Scale(0.0f, 0.1f), Scale(0.3f, 1.2f), Scale(0.45f, 1.0f), Scale(1.0f, 1.0f),
                      Scale(RESULT_ICON_SECONDS, 1.1f)});
      return clip;
    };
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Win");
    c->AddTrigger("Lose");
    AnimatorLayer& base = c->AddLayer("Base");
    base.AddState("Idle", 1.0f, true);
    // The event name has to match the handler that ResultIcon registers in Awake, or
    // OnFinishPlaying is not reached.
    base.AddState("Win", make("Win", "Lose")).AddEvent(1.0f, "FinishPlayAnimation").AddExitTransition("Idle");
    base.AddState("Lose", make("Lose", "Win")).AddEvent(1.0f, "FinishPlayAnimation").AddExitTransition("Idle");
    base.AddAnyStateTransition("Win").When("Win");
    base.AddAnyStateTransition("Lose").When("Lose");
    return c;
  }();
  return controller;
}

}  // namespace ViewLayout
