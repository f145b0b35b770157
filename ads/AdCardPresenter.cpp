/*
 * Builds three separate screens (banner, full-screen card and debugger), each under its own canvas
 * parented to the presenter's object. Showing one first drops its earlier copy, so each of the
 * three references holds at most one screen. Taps on the banner, the card and the card's close
 * button go to the simulated network, and the card stays up until HideFullScreen or another
 * ShowFullScreen removes it. The debugger instead closes itself here. Update only advances the
 * card's countdown text.
 */
#include "ads/AdCardPresenter.h"

#include <cmath>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/UiBuilder.h"

namespace Brivolt {
namespace {

using engine::Color;
using engine::Vector2;
namespace UiBuilder = engine::UiBuilder;
namespace Palette = engine::Palette;

// Returns the canvas's own object because everything a screen draws hangs below it: keeping this
// one reference is enough to remove the whole screen later through Drop.
engine::GameObject* Root(const char* name, int order, engine::Transform* parent) {
  engine::Canvas* canvas = UiBuilder::CreateCanvas(name, order);
  canvas->transform->SetParent(parent);
  return canvas->gameObject;
}

// Works on an empty reference and on one whose object is already gone: Destroy is then skipped.
// The Reset makes IsCardShown and its siblings answer false at once, whenever the engine carries
// out the destruction.
void Drop(engine::Ref<engine::GameObject>& object) {
  if (engine::GameObject* go = object.Get()) engine::Object::Destroy(go);
  object.Reset();
}

}  // namespace

AdCardPresenter* AdCardPresenter::Create() {
  engine::GameObject* go = engine::GameObject::Create("AdStandInScreen");
  // The network keeps a pointer to the presenter, so its object has to outlive scene changes.
  engine::Object::DontDestroyOnLoad(go);
  auto* presenter = go->AddComponent<AdCardPresenter>();
  SDK::SimulatedAdNetwork::Instance().SetPresenter(presenter);
  return presenter;
}

void AdCardPresenter::OnDestroy() {
  // Takes back the pointer handed over in Create, so the network does not call a destroyed
  // component. The addresses are compared so that this happens only while the simulated network is
  // the mediation in use.
  if (&SDK::Mediation() == &SDK::SimulatedAdNetwork::Instance())
    SDK::SimulatedAdNetwork::Instance().SetPresenter(nullptr);
}

void AdCardPresenter::ShowBanner(const std::string& unit, Color background, SDK::BannerPosition position) {
  Drop(banner);
  engine::GameObject* root = Root("AdBanner", BANNER_ORDER, transform);
  // Every position other than BOTTOM_CENTER puts the strip at the top edge.
  const bool bottom = position == SDK::BannerPosition::BOTTOM_CENTER;
  engine::Image* strip = UiBuilder::CreateImage("Strip", root->transform, nullptr, background,
                                                {0.5f, bottom ? 0.0f : 1.0f}, {720.0f, BANNER_HEIGHT});
  // The pivot sits on the same edge as the anchor, so the strip extends inwards. With a centred
  // pivot, 55 of its 110 units would lie off the screen.
  strip->GetComponent<engine::RectTransform>()->pivot = {0.5f, bottom ? 0.0f : 1.0f};
  UiBuilder::CreateText("Label", strip->transform, "Test Ad  " + unit, 34, Palette::INK, {0.5f, 0.5f},
                        {680.0f, BANNER_HEIGHT - 20.0f});
  engine::Button* click = strip->gameObject->AddComponent<engine::Button>();
  click->onClick.AddListener([] { SDK::SimulatedAdNetwork::Instance().ClickBanner(); });
  banner = root;
}

void AdCardPresenter::HideBanner() { Drop(banner); }

void AdCardPresenter::ShowFullScreen(SDK::AdFormat format, const std::string& unit, double countdownSeconds) {
  Drop(card);
  cardFormat = format;
  // The format and the remaining time must be set before the labels are built, because
  // CountdownText reads both for the first text.
  remaining = countdownSeconds;
  engine::GameObject* root = Root("AdCard", CARD_ORDER, transform);
  engine::Image* shade = UiBuilder::CreateImage("Shade", root->transform, nullptr, Color(0.08f, 0.09f, 0.12f, 0.92f));
  shade->GetComponent<engine::RectTransform>()->Stretch();
  engine::Image* panel = UiBuilder::CreateImage("Card", root->transform, UiBuilder::RoundedSprite(), Palette::PORCELAIN,
                                                {0.5f, 0.5f}, {600.0f, 860.0f});
  engine::Button* body = panel->gameObject->AddComponent<engine::Button>();
  body->squash = false;
  body->onClick.AddListener([] { SDK::SimulatedAdNetwork::Instance().ClickShowingAd(); });
  engine::Text* ad =
      UiBuilder::CreateText("AD", panel->transform, "AD", 160, Palette::SKY_TEAL, {0.5f, 0.62f}, {500, 220});
  ad->outlineWidth = 6;
  ad->outlineColor = Palette::INK;
  const char* kind = format == SDK::AdFormat::REWARDED ? "Rewarded video" : "Interstitial";
  UiBuilder::CreateText("Kind", panel->transform, kind, 48, Palette::INK, {0.5f, 0.40f}, {540, 70});
  UiBuilder::CreateText("Unit", panel->transform, unit, 30, Palette::COOL_GREY, {0.5f, 0.33f}, {540, 50});
  countdown = UiBuilder::CreateText("Countdown", panel->transform, CountdownText(), 64, Palette::WATER_BLUE,
                                    {0.5f, 0.18f}, {540, 100});
  // Present from the start, also while the countdown runs. The offset moves it 64 units inwards
  // from the card's top right corner on both axes.
  engine::Button* close = UiBuilder::CreateButton("Close", panel->transform, "X", Palette::WARNING_RED, {1.0f, 1.0f},
                                                  {96.0f, 96.0f}, {-64.0f, -64.0f});
  close->onClick.AddListener([] { SDK::SimulatedAdNetwork::Instance().CloseShowingAd(); });
  card = root;
}

void AdCardPresenter::HideFullScreen() {
  Drop(card);
  // The label belongs to the card just dropped, so its reference is cleared too.
  countdown.Reset();
}

// Rounds up, so a second counts until it is fully over: 4.2 left gives "5", or "Reward in 5" for a
// rewarded ad, and 0.3 gives "1". The closing text appears only at zero or below.
std::string AdCardPresenter::CountdownText() const {
  if (remaining > 0) {
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(remaining)));
    return cardFormat == SDK::AdFormat::REWARDED ? "Reward in " + seconds : seconds;
  }
  return cardFormat == SDK::AdFormat::REWARDED ? "Reward granted" : "0";
}

void AdCardPresenter::Update() {
  if (!card.Get()) return;
  // Unscaled time keeps the countdown moving when the game's time scale is zero. The value may run
  // below zero, which CountdownText treats like zero.
  remaining -= engine::Time::unscaledDeltaTime();
  if (engine::Text* t = countdown.Get()) {
    const std::string text = CountdownText();
    // The text changes about once a second, so it is written only when it differs and not on every
    // frame.
    if (t->text != text) t->text = text;
  }
}

std::string AdCardPresenter::StateLine(const SDK::AdUnitState& u) {
  // The first flag that is set wins, in the order showing, loaded, loading: a unit that is both
  // showing and loaded reads "showing", or "visible" for a banner.
  std::string state = u.showing   ? (u.format == SDK::AdFormat::BANNER ? "visible" : "showing")
                      : u.loaded  ? "loaded"
                      : u.loading ? "loading"
                                  : "idle";
  return std::string(SDK::AdFormatName(u.format)) + "  " + u.unit + "\n" + state + "  ·  loads " +
         std::to_string(u.loads) + ", failed " + std::to_string(u.failures);
}

// The rows are a snapshot: their text is made once from the given units and does not follow later
// changes until the debugger is shown again.
void AdCardPresenter::ShowDebugger(const std::vector<SDK::AdUnitState>& units, bool initialized) {
  HideDebugger();
  engine::GameObject* root = Root("MediationDebugger", DEBUGGER_ORDER, transform);
  engine::Image* shade = UiBuilder::CreateImage("Shade", root->transform, nullptr, Palette::WHITE);
  shade->GetComponent<engine::RectTransform>()->Stretch();
  UiBuilder::CreateText("Title", root->transform, "Mediation Debugger", 52, Palette::INK, {0.5f, 1.0f}, {656, 90},
                        {0, -100});
  UiBuilder::CreateText("Sdk", root->transform, initialized ? "SDK initialised" : "SDK not initialised", 36,
                        initialized ? Palette::SUCCESS_GREEN : Palette::WARNING_RED, {0.5f, 1.0f}, {656, 60},
                        {0, -170});
  // Offsets run down from the top edge. Rows are 130 high and 150 apart, which leaves a gap of 20:
  // the first three sit at -280, -430 and -580.
  float y = -280.0f;
  for (const SDK::AdUnitState& u : units) {
    engine::Image* row = UiBuilder::CreateImage("Unit", root->transform, UiBuilder::RoundedSprite(), Palette::PORCELAIN,
                                                {0.5f, 1.0f}, {656, 130}, {0, y});
    engine::Text* t =
        UiBuilder::CreateText("State", row->transform, StateLine(u), 32, Palette::INK, {0.5f, 0.5f}, {616, 120});
    t->alignment = engine::TextAnchor::MIDDLE_LEFT;
    y -= 150.0f;
  }
  // With no units y is still -280, so this message takes the place of the first row.
  if (units.empty())
    UiBuilder::CreateText("None", root->transform, "No ad units yet", 36, Palette::COOL_GREY, {0.5f, 1.0f}, {656, 60},
                          {0, y});
  engine::Button* close = UiBuilder::CreateButton("Close", root->transform, "Close", Palette::WATER_BLUE, {0.5f, 0.0f},
                                                  {400, 120}, {0, 120});
  close->onClick.AddListener([this] { HideDebugger(); });
  debugger = root;
}

void AdCardPresenter::HideDebugger() { Drop(debugger); }

}  // namespace Brivolt
