#pragma once
// Draws what the simulated ad network shows, when there is a screen: the banner strip at the
// bottom centre in its background colour, the full-screen "AD" card with its countdown and close
// button (tapping the card counts as a click), and the mediation debugger listing the units and
// their state. Lives on its own persistent object above every view layer.
#include <string>
#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/sdk/mediation/SimulatedAdNetwork.h"

namespace engine {
class Canvas;
class Text;
class GameObject;
}  // namespace engine

namespace Brivolt {

class AdCardPresenter : public engine::Behaviour, public SDK::IAdPresenter {
 public:
  static constexpr int BANNER_ORDER = 900;
  static constexpr int CARD_ORDER = 1000;
  static constexpr int DEBUGGER_ORDER = 1100;
  static constexpr float BANNER_HEIGHT = 110.0f;

  // Creates the presenter's object and hands it to the network.
  static AdCardPresenter* Create();

  void ShowBanner(const std::string& unit, engine::Color background, SDK::BannerPosition position) override;
  void HideBanner() override;
  void ShowFullScreen(SDK::AdFormat format, const std::string& unit, double countdownSeconds) override;
  void HideFullScreen() override;
  void ShowDebugger(const std::vector<SDK::AdUnitState>& units, bool initialized) override;
  void HideDebugger();

  bool IsCardShown() const { return card.Get() != nullptr; }
  bool IsBannerShown() const { return banner.Get() != nullptr; }
  bool IsDebuggerShown() const { return debugger.Get() != nullptr; }
  // The card's countdown text ("5", ..., "Reward granted" / "0").
  std::string CountdownText() const;

 protected:
  void OnDestroy() override;

 private:
  void Update() override;
  static std::string StateLine(const SDK::AdUnitState& unit);

  engine::Ref<engine::GameObject> banner;
  engine::Ref<engine::GameObject> card;
  engine::Ref<engine::GameObject> debugger;
  engine::Ref<engine::Text> countdown;
  SDK::AdFormat cardFormat = SDK::AdFormat::INTERSTITIAL;
  double remaining = 0.0;
};

}  // namespace Brivolt
