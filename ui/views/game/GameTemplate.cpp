/*
 * Builds the game screen and its two touch effects in code and registers them as templates.
 * BuildGame puts a GameView on the root, creates the widgets below it, and stores in the view
 * those it drives later; button lambdas lead back to the view's methods. Optional parts such as
 * progress bar, score, hint and result icon are created inactive, with their roots kept so that
 * they can be shown. Creation order matters, since later siblings are drawn over earlier ones.
 */
#include "ui/views/game/GameView.h"
#include "ui/views/game/GameViewTemplates.h"
#include "ui/views/game/ViewLayout.h"

#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/render/TextureFactory.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/UiBuilder.h"
#include "presentation/localization/LocalizationCompanions.h"
#include "ui/views/result/ResultIcon.h"

// Declared here because RegisterGameViewTemplates calls them to register the result and prompt
// templates along with its own.
void RegisterResultTemplate();
void RegisterPromptTemplates();

namespace {

using namespace engine;

// These two names are both registered below and stored in the view, which is how the effects are
// found; the shared constants keep the two uses equal.
constexpr const char* TOUCH_RIPPLE = "UI/Effects/TouchRipple";
constexpr const char* WRONG_MARK = "UI/Effects/WrongMark";
// The emoji are written as UTF-8 bytes, so they do not depend on the encoding of the source.
constexpr const char* BULB = "\xF0\x9F\x92\xA1";
constexpr const char* VIDEO = "\xF0\x9F\x8E\xAC";
constexpr const char* QUESTION = "\xE2\x9D\x93";
constexpr const char* CROSS = "\xE2\x9D\x8C";
constexpr const char* PARTY = "\xF0\x9F\x8E\x89";
constexpr const char* TROPHY = "\xF0\x9F\x8F\x86";
constexpr const char* CRYING = "\xF0\x9F\x98\xAD";
constexpr const char* DIZZY = "\xF0\x9F\x98\xB5";

// The progress fill shows how far tfProgress has moved from -length (empty) to 0 (full).
class ProgressFill : public Behaviour {
 public:
  // Refs, so the behaviour skips its work when either object is gone.
  Ref<RectTransform> follow;
  Ref<Image> fill;
  // Must equal the distance the marker starts to the left; BuildGame sets both from
  // ProgressLenght.
  float length = 500.0f;

 protected:
  // Runs after the frame's Update calls, so a marker moved there shows in the same frame. With
  // length 500, x = -125 gives a fill of 0.75. The length test also keeps the division from
  // dividing by zero.
  void LateUpdate() override {
    RectTransform* f = follow.Get();
    Image* image = fill.Get();
    if (f && image && length > 0) image->fillAmount = (f->anchoredPosition().x + length) / length;
  }
};

Image* Disc(const std::string& name, Transform* parent, float size, Color color) {
  // A corner radius of half the size turns the square into a circle. The sprite is white, so the
  // image's colour alone decides the tint.
  Image* image = UiBuilder::CreateImage(name, parent, TextureFactory::RoundedSprite(size * 0.5f, Palette::WHITE), color,
                                        {0.5f, 0.5f}, {size, size});
  image->raycastTarget = false;
  return image;
}

void BuildTouchRipple(GameObject& root) {
  RectTransform* rt = root.AddComponent<RectTransform>();
  rt->sizeDelta = {90, 90};
  Image* ring = Disc("Ring", root.transform, 90, Color(0.25f, 0.66f, 0.96f, 0.6f));
  // The fade reads and writes through this Ref, so a step after the ring is gone touches nothing.
  Ref<Image> weak = ring;
  // The ring grows from 0.3 to 1.6 in 0.45 s while its alpha runs out over 0.5 s, so it is still
  // faintly visible when the growth stops.
  ring->transform->SetLocalScale(Vector3(0.3f, 0.3f, 1.0f));
  Tweens::Scale(ring->transform, 1.6f, 0.45f).SetEase(Ease::OUT_QUAD).SetLink(ring);
  Tweens::Fade([weak] { return weak ? weak->color : Color::clear(); },
               [weak](Color c) {
                 if (weak) weak->color = c;
               },
               0.0f, 0.5f)
      .SetTarget(ring)
      .SetLink(ring);
}

void BuildWrongMark(GameObject& root) {
  RectTransform* rt = root.AddComponent<RectTransform>();
  rt->sizeDelta = {120, 120};
  Image* mark = ViewLayout::EmojiImage("Mark", root.transform, CROSS, {0.5f, 0.5f}, {120, 120});
  mark->transform->SetLocalScale(Vector3(0.4f, 0.4f, 1.0f));
  // OUT_BACK overshoots the full size before settling, which makes the mark pop; unlike the ripple
  // it does not fade.
  Tweens::Scale(mark->transform, 1.0f, 0.25f).SetEase(Ease::OUT_BACK).SetLink(mark);
}

void BuildGame(GameObject& root) {
  ViewLayout::FullScreenRoot(root);
  // Added before any widget, because the lambdas below capture this pointer; their buttons live
  // under the same root as the view.
  GameView* view = root.AddComponent<GameView>();
  // Both channels come from GameViewChannels rather than being made here, so the view uses
  // whatever those calls hand out.
  view->ScoreEvent = GameViewChannels::Score();
  view->WrongEvent = GameViewChannels::Wrong();
  view->objTouchEffect = TOUCH_RIPPLE;
  view->objWrong = WRONG_MARK;

  // Touch effects sit under everything else of the view and never take a tap.
  RectTransform* effects = UiBuilder::CreateRect("TouchEffects", root.transform);
  // Covers the whole view, so an effect can be placed wherever the touch was.
  ViewLayout::Stretch(effects->gameObject);
  view->tfTouchEffect = effects->transform;

  // Top bar: debug, hint, level title, skip.
  Image* bar = UiBuilder::CreateImage("TopPanel", root.transform, nullptr, Color(0.46f, 0.86f, 0.88f, 0.92f),
                                      {0.5f, 1.0f}, {720, 120}, {0, -60});
  // Replaces the single anchor point given to CreateImage with the whole top edge. Under these
  // anchors a sizeDelta.x of 0 means the parent's full width, so the 720 above no longer counts.
  bar->transform->gameObject->GetComponent<RectTransform>()->anchorMin = {0, 1};
  bar->transform->gameObject->GetComponent<RectTransform>()->anchorMax = {1, 1};
  bar->transform->gameObject->GetComponent<RectTransform>()->sizeDelta = {0, 120};
  view->topPanel = bar->gameObject;
  Transform* top = bar->transform;

  Image* debug = UiBuilder::CreateImage("DebugButton", top, UiBuilder::RoundedSprite(24), Palette::POOP_BROWN,
                                        {0.0f, 0.5f}, {96, 96}, {82, 0});
  Text* dbg = UiBuilder::CreateText("Label", debug->transform, "DBG", 30, Palette::WHITE, {0.5f, 0.5f}, {96, 96});
  dbg->alignment = TextAnchor::MIDDLE_CENTER;
  ViewLayout::Clickable(debug, [view] { view->ShowDebugView(); });
  // Hidden from the start; the view keeps the object so that it can turn the button on.
  debug->gameObject->SetActive(false);
  view->debugButton = debug->gameObject;

  Image* hintButton = UiBuilder::CreateImage("HintButton", top, UiBuilder::RoundedSprite(48), Palette::WHITE,
                                             {0.0f, 0.5f}, {96, 96}, {82, 0});
  ViewLayout::EmojiImage("Icon", hintButton->transform, BULB, {0.5f, 0.5f}, {64, 64});
  ViewLayout::Clickable(hintButton, [view] { view->ToggleHint(); });

  Text* title = UiBuilder::CreateText("LevelTitle", top, "", 60, Palette::WHITE, {0.5f, 0.5f}, {400, 110});
  title->alignment = TextAnchor::MIDDLE_CENTER;
  title->outlineWidth = 4;
  // Unlike the other labels this text takes taps itself, because the button sits on the same
  // object and has no background image.
  title->raycastTarget = true;
  auto* titleFont = title->gameObject->AddComponent<AutoLoadFontUGUI>();
  // The font component is told which text it serves; the hint and dialog texts below are set up
  // the same way.
  titleFont->UpdateText = title;
  Button* titleButton = title->gameObject->AddComponent<Button>();
  titleButton->onClick.AddListener([view] { view->OnTitleClicked(); });
  view->levelTitle = title;

  Image* skipBg =
      UiBuilder::CreateImage("SkipButton", top, nullptr, Palette::WHITE, {1.0f, 0.5f}, {150, 96}, {-107, 0});
  // The two backgrounds of the skip button are made once and kept in the view, which can then swap
  // them on imgHintBG. The button starts with the inactive one.
  view->_activeSprite = TextureFactory::RoundedSprite(28, Palette::SUCCESS_GREEN);
  view->_InActiveSprite = TextureFactory::RoundedSprite(28, Palette::COOL_GREY);
  skipBg->sprite = view->_InActiveSprite;
  view->imgHintBG = skipBg;
  Image* skipIcon = ViewLayout::EmojiImage("Icon", skipBg->transform, VIDEO, {0.0f, 0.5f}, {56, 56}, {38, 0});
  view->imgHint = skipIcon;
  // The view holds both icons, the video one shown now and the question mark, so it can exchange
  // them on imgHint.
  view->spSkip = Emoji::GetSprite(VIDEO);
  view->spHint = Emoji::GetSprite(QUESTION);
  // The icon keeps its natural size (the view resets it) and is drawn scaled into the button.
  if (view->spSkip && view->spSkip->Size().y > 0) {
    // Scales by height: a sprite 120 high gets 0.5 and is drawn 60 high. The check above rules out
    // a missing sprite and a division by zero.
    float s = 60.0f / view->spSkip->Size().y;
    skipIcon->transform->SetLocalScale(Vector3(s, s, 1.0f));
  }
  Text* skipLabel = ViewLayout::LocalizedText("Label", skipBg->transform, "UI_SKIP", 36, Palette::WHITE, {1.0f, 0.5f},
                                              {84, 80}, {-46, 0});
  skipLabel->outlineWidth = 2;
  // Lets a tap on the label reach the button's background.
  skipLabel->raycastTarget = false;
  // The returned button is kept in the view as well as wired to NextLevel.
  view->SkipButton = ViewLayout::Clickable(skipBg, [view] { view->NextLevel(); });

  // Progress bar or score, under the bar.
  RectTransform* progress = UiBuilder::CreateRect("Progress", root.transform, {0.5f, 1.0f}, {520, 44}, {0, -160});
  Image* track = UiBuilder::CreateImage("Track", progress->transform, UiBuilder::RoundedSprite(20), Palette::WHITE,
                                        {0.5f, 0.5f}, {520, 44});
  track->raycastTarget = false;
  Image* fill = UiBuilder::CreateImage("Fill", progress->transform, nullptr, Palette::SUCCESS_GREEN, {0.5f, 0.5f},
                                       {view->ProgressLenght, 32});
  // A filled image is cut off by fillAmount instead of being resized, so ProgressFill has one
  // number to set.
  fill->type = Image::Type::FILLED;
  fill->fillMethod = Image::FillMethod::HORIZONTAL;
  fill->fillAmount = 0.0f;
  fill->raycastTarget = false;
  // An invisible rectangle that stands for the progress: one length to the left is empty, matching
  // the fill of 0 set above, and x = 0 is full. The view moves it through tfProgress and
  // ProgressFill copies the position to the bar.
  RectTransform* marker = UiBuilder::CreateRect("ProgressPosition", progress->transform, {0.5f, 0.5f},
                                                {view->ProgressLenght, 32}, {-view->ProgressLenght, 0});
  view->tfProgress = marker;
  ProgressFill* sync = progress->gameObject->AddComponent<ProgressFill>();
  sync->follow = marker;
  sync->fill = fill;
  sync->length = view->ProgressLenght;
  view->progressRoot = progress->gameObject;
  // Progress bar and score take nearly the same place under the top bar, so both start hidden.
  progress->gameObject->SetActive(false);

  Image* scoreBox = UiBuilder::CreateImage("Score", root.transform, UiBuilder::RoundedSprite(28), Palette::WHITE,
                                           {0.5f, 1.0f}, {220, 80}, {0, -170});
  scoreBox->raycastTarget = false;
  Text* score = UiBuilder::CreateText("Count", scoreBox->transform, "0/0", 50, Palette::INK, {0.5f, 0.5f}, {210, 76});
  score->alignment = TextAnchor::MIDDLE_CENTER;
  score->raycastTarget = false;
  view->l_score = score;
  // The Animator sits on the box, so the controller acts on background and count together.
  view->animScore = scoreBox->gameObject->AddComponent<Animator>(ViewLayout::PulseController());
  view->scoreRoot = scoreBox->gameObject;
  scoreBox->gameObject->SetActive(false);

  // The hint bubble the hint button opens.
  Image* hint = UiBuilder::CreateImage("HintPanel", root.transform, UiBuilder::RoundedSprite(28), Palette::WHITE,
                                       {0.5f, 1.0f}, {640, 150}, {0, -230});
  Text* hintText = UiBuilder::CreateText("Text", hint->transform, "", 40, Palette::INK, {0.5f, 0.5f}, {600, 130});
  hintText->alignment = TextAnchor::MIDDLE_CENTER;
  auto* hintFont = hintText->gameObject->AddComponent<AutoLoadFontUGUI>();
  hintFont->UpdateText = hintText;
  // A tap on the open bubble runs the same toggle as the hint button, and so closes it.
  ViewLayout::Clickable(hint, [view] { view->ToggleHint(); });
  view->lHint = hintText;
  view->hintPanel = hint->gameObject;
  hint->gameObject->SetActive(false);

  // Intro dialog: a speech bubble over the level, up for five seconds. Outlined, so it reads on
  // white porcelain as well as on coloured levels.
  RectTransform* dialog = UiBuilder::CreateRect("IntroDialog", root.transform, {0.5f, 1.0f}, {640, 190}, {0, -330});
  RectTransform* bubble = UiBuilder::CreateRect("Bubble", dialog->transform, {0.5f, 0.5f}, {640, 190});
  // The outline belongs to the sprite, so the image's colour stays white to leave both shades
  // unchanged.
  SpritePtr outlined = TextureFactory::RoundedSprite(40, Palette::WHITE, 4, Palette::COOL_GREY);
  Image* tail = UiBuilder::CreateImage("Tail", bubble->transform,
                                       TextureFactory::RoundedSprite(6, Palette::WHITE, 4, Palette::COOL_GREY),
                                       Palette::WHITE, {0.5f, 0.0f}, {44, 44}, {-180, 2});
  // Turned by 45 degrees, the 44 square becomes a diamond reaching about 31 from its centre, so
  // its tip hangs some 29 below the bubble. The body comes later and covers the upper part.
  tail->transform->SetLocalRotation(Quaternion::Euler(0, 0, 45));
  tail->raycastTarget = false;
  Image* body = UiBuilder::CreateImage("Body", bubble->transform, outlined, Palette::WHITE, {0.5f, 0.5f}, {640, 190});
  body->raycastTarget = false;
  Image* cover = UiBuilder::CreateImage("TailCover", bubble->transform, nullptr, Palette::WHITE, {0.5f, 0.0f}, {56, 20},
                                        {-180, 14});
  cover->raycastTarget = false;
  Text* dialogText = UiBuilder::CreateText("Text", bubble->transform, "", 44, Palette::INK, {0.5f, 0.5f}, {590, 170});
  dialogText->alignment = TextAnchor::MIDDLE_CENTER;
  dialogText->raycastTarget = false;
  auto* dialogFont = dialogText->gameObject->AddComponent<AutoLoadFontUGUI>();
  dialogFont->UpdateText = dialogText;
  view->dialogContent = dialogText;
  // The string is the name of the child created above, so the two have to be renamed together.
  view->dialogAnimator = dialog->gameObject->AddComponent<Animator>(ViewLayout::BubbleController("Bubble"));
  // Only the child is hidden; the dialog object with the Animator stays active.
  bubble->gameObject->SetActive(false);

  // The win or lose icon.
  RectTransform* iconRoot = UiBuilder::CreateRect("ResultIcon", root.transform, {0.5f, 0.5f}, {420, 420}, {0, 60});
  iconRoot->gameObject->AddComponent<Animator>(ViewLayout::ResultIconController());
  Image* glow = Disc("Glow", iconRoot->transform, 400, Color(0.46f, 0.86f, 0.88f, 0.6f));
  (void)glow;
  Image* win = ViewLayout::EmojiImage("Win", iconRoot->transform, PARTY, {0.5f, 0.5f}, {300, 300});
  Image* lose = ViewLayout::EmojiImage("Lose", iconRoot->transform, CRYING, {0.5f, 0.5f}, {300, 300});
  // Both icons lie in the same place and start hidden, so that one can be shown for the outcome.
  win->gameObject->SetActive(false);
  lose->gameObject->SetActive(false);
  view->imageWin = win;
  view->imageLose = lose;
  // Alternatives for the two icons; the first in each list is the picture the image was created
  // with.
  view->spWins = {Emoji::GetSprite(PARTY), Emoji::GetSprite(TROPHY), Emoji::GetSprite(Emoji::STAR),
                  Emoji::GetSprite(Emoji::SMILE)};
  view->spLose = {Emoji::GetSprite(CRYING), Emoji::GetSprite(DIZZY), Emoji::GetSprite(Emoji::ANGRY)};
  view->resultIcon = iconRoot->gameObject->AddComponent<ResultIcon>();
  // Hides glow and icons together; it comes last, after the components are added and the view has
  // its references.
  iconRoot->gameObject->SetActive(false);
}

}  // namespace

// Has to run before the game view or an effect is created from its template.
void RegisterGameViewTemplates() {
  Templates::Register(GameView::PATH, BuildGame);
  Templates::Register(TOUCH_RIPPLE, BuildTouchRipple);
  Templates::Register(WRONG_MARK, BuildWrongMark);
  RegisterResultTemplate();
  RegisterPromptTemplates();
}
