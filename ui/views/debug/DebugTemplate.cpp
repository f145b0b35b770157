/*
 * Builds the object tree of the debug view in code and registers it under the view's path.
 * BuildDebug adds the DebugView first, then creates the button panel and the console panel,
 * storing in the view the widgets it later updates and giving the buttons lambdas that call it.
 * The view's hud is not set here; it comes through DebugView::Init.
 */
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/InputField.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/ScrollRect.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/UiBuilder.h"
#include "ui/stack/ViewAnimation.h"
#include "ui/views/debug/DebugView.h"
#include "ui/views/game/GameView.h"
#include "ui/views/game/ViewLayout.h"
#include "ui/views/templates/ShellTemplates.h"

namespace {

using namespace engine;
using ViewLayout::Clickable;

// A labelled button of the debug panel (tester-facing, so its labels are not translated).
void PanelButton(const char* name, Transform* parent, const char* label, Color colour, Vector2 pos,
                 std::function<void()> action) {
  // Anchored to the parent's top centre, so pos.y is negative and counts downwards.
  Image* bg = UiBuilder::CreateImage(name, parent, UiBuilder::RoundedSprite(24), colour, {0.5f, 1.0f}, {280, 100}, pos);
  Text* t = UiBuilder::CreateText("Label", bg->transform, label, 36, Palette::WHITE, {0.5f, 0.5f}, {270, 100});
  t->alignment = TextAnchor::MIDDLE_CENTER;
  // The label lies over the button; with its raycast off, the tap reaches the background that
  // carries the click.
  t->raycastTarget = false;
  Clickable(bg, std::move(action));
}

void BuildDebug(GameObject& root) {
  RectTransform* rt = root.AddComponent<RectTransform>();
  // Anchors in opposite corners with a zero sizeDelta make the root as large as its parent.
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  root.AddComponent<Animator>(ViewAnimation::Standard());
  // Must exist before the buttons, whose lambdas capture this pointer. They sit below the same
  // root as the view, so both belong to one object tree.
  DebugView* view = root.AddComponent<DebugView>();
  // Added before the panels, so it lies behind them.
  ShellLayout::AddDimmer(root.transform);

  Image* panel = UiBuilder::CreateImage("Panel", root.transform, UiBuilder::RoundedSprite(28), Palette::WHITE,
                                        {0.5f, 1.0f}, {660, 560}, {0, -320});
  Transform* p = panel->transform;
  // -55 is half of the 110 height, which with a centred pivot puts the header flush with the
  // panel's top edge.
  Image* header = UiBuilder::CreateImage("Header", p, UiBuilder::RoundedSprite(28), Palette::INK, {0.5f, 1.0f},
                                         {660, 110}, {0, -55});
  Text* title =
      UiBuilder::CreateText("Title", header->transform, "Debug", 56, Palette::WHITE, {0.5f, 0.5f}, {600, 100});
  title->alignment = TextAnchor::MIDDLE_CENTER;
  Image* close = UiBuilder::CreateImage("Close", header->transform, UiBuilder::RoundedSprite(40), Palette::WARNING_RED,
                                        {1.0f, 0.5f}, {90, 90}, {-60, 0});
  Text* x = UiBuilder::CreateText("X", close->transform, "X", 48, Palette::WHITE, {0.5f, 0.5f}, {90, 90});
  x->alignment = TextAnchor::MIDDLE_CENTER;
  x->raycastTarget = false;
  Clickable(close, [view] { view->OnClose(); });

  // Two columns at x = -150 and 150 with buttons 280 wide leave a gap of 20; rows 120 apart with a
  // height of 100 leave the same.
  PanelButton("ConsoleButton", p, "Console", Palette::WATER_BLUE, {-150, -190}, [view] { view->ToggleConsole(); });
  PanelButton("HudButton", p, "Top bar", Palette::WATER_BLUE, {150, -190}, [view] { view->ToggleHUD(); });
  PanelButton("PoopButton", p, "Poop", Palette::POOP_BROWN, {-150, -310}, [view] { view->OnTogglePoop(); });
  PanelButton("TerminalButton", p, "Terminal", Palette::INK, {150, -310}, [view] { view->ToggleTerminalWindow(); });
  // Set lower than the next row step would be, which leaves room for the PoopText line at -372.
  PanelButton("ResetButton", p, "Reset game", Palette::WARNING_RED, {0, -470}, [view] { view->ResetGame(); });
  Text* poop = UiBuilder::CreateText("PoopText", p, "", 30, Palette::POOP_BROWN, {0.5f, 1.0f}, {280, 40}, {-150, -372});
  poop->alignment = TextAnchor::MIDDLE_CENTER;
  // Created empty; ShowPoopText fills it when the view loads.
  view->lTextPoop = poop;

  // The console panel: the log in a scroll area and a command line under it.
  Image* console = UiBuilder::CreateImage("ConsolePanel", root.transform, UiBuilder::RoundedSprite(24),
                                          Color(0.1f, 0.11f, 0.14f, 0.94f), {0.5f, 0.0f}, {660, 560}, {0, 330});
  // Kept as an object because ToggleConsole switches the whole panel; OnLoaded starts it hidden.
  view->consolePanel = console->gameObject;
  RectTransform* viewport = UiBuilder::CreateRect("Viewport", console->transform, {0.5f, 1.0f}, {620, 430}, {0, -235});
  // Clips the log, which grows taller than the viewport.
  viewport->gameObject->AddComponent<RectMask2D>();
  Image* hit = viewport->gameObject->AddComponent<Image>();  // the whole viewport takes the drag
  // Fully transparent: the image is there to be hit, not seen.
  hit->color = Color(0, 0, 0, 0);
  RectTransform* content = UiBuilder::CreateRect("Content", viewport->transform);
  // Anchors and pivot at the top edge make the content grow downwards when RebuildLog raises its
  // height.
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  // Starts as tall as the viewport, until the first RebuildLog sets the height from the line
  // count.
  content->sizeDelta = {0, 430};
  content->SetAnchoredPosition({0, 0});
  Text* log = UiBuilder::CreateText("Log", content->transform, "", 24, Palette::WHITE);
  log->GetComponent<RectTransform>()->Stretch(8, 8, 8, 8);
  log->alignment = TextAnchor::UPPER_LEFT;
  // BuildLog writes colour tags, which would show as plain text without this.
  log->richText = true;
  log->raycastTarget = false;
  view->logText = log;
  view->logContent = content;
  // RebuildLog multiplies the line count by this, so it has to suit the font size of 24 set above;
  // too small a value would cut off the end of the log.
  view->lineHeight = 30.0f;
  auto* scroll = viewport->gameObject->AddComponent<ScrollRect>();
  scroll->content = content;
  view->logScrollRect = scroll;

  Image* inputBg = UiBuilder::CreateImage("CommandInput", console->transform, UiBuilder::RoundedSprite(16),
                                          Palette::WHITE, {0.5f, 0.0f}, {620, 80}, {0, 50});
  auto* input = inputBg->gameObject->AddComponent<InputField>();
  Text* inputText = UiBuilder::CreateText("Text", inputBg->transform, "", 30, Palette::INK);
  inputText->GetComponent<RectTransform>()->Stretch(16, 0, 16, 0);
  inputText->alignment = TextAnchor::MIDDLE_LEFT;
  Text* hint = UiBuilder::CreateText("Placeholder", inputBg->transform, "goto CleanToilet_2 5", 30, Palette::COOL_GREY);
  hint->GetComponent<RectTransform>()->Stretch(16, 0, 16, 0);
  hint->alignment = TextAnchor::MIDDLE_LEFT;
  input->textComponent = inputText;
  input->placeholder = hint;
  // The text argument is ignored, as EnterCommand reads the field through commandInput, which must
  // therefore be set.
  input->onEndEdit = [view](const std::string&) { view->EnterCommand(); };
  view->commandInput = input;
}

}  // namespace

void RegisterDebugViewTemplate() { Templates::Register(DebugView::PATH, BuildDebug); }
