#pragma once
// What the views ask of the services around them, as replaceable actions: start-up binds them
// to the tracking manager, the cross-promotion manager and the platform's link opener; tests
// script them. Until bound they log what they would do.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

struct ViewServices {
  // Tracking event (name, value; "" for none).
  std::function<void(const std::string&, const std::string&)> SendEvent;
  // A web link in the system browser.
  std::function<void(const std::string&)> OpenURL;
  // The application's own page in the store.
  std::function<void()> OpenStorePage;
  // Fills a cross-promotion button; native ads may take it only when allowed.
  std::function<void(engine::GameObject* button, bool allowNativeAds)> UpdateCrossPromoButton;
  std::function<void()> ClearActiveNativeAd;
  // The community chat link of the settings screen.
  std::function<std::string()> CommunityLink;
  // "v{0}({1})": build version and number.
  std::function<std::string()> BuildVersion;
  std::function<std::string()> BuildNumber;

  static ViewServices& Current();
  // Back to the logging defaults (tests).
  static void Reset();
};
