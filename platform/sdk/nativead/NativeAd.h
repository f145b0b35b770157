#pragma once
// Stand-in for the native-ad part of the social network's ad client (one native ad per object).
//
// A NativeAd is created for a placement id, registered with a persistent object and loaded.
// Loading completes after NativeAdKnobs::loadDelaySeconds of real time on the current world's
// clock (a frame hook added on first need checks it at each frame start): then onLoaded runs
// (with IsValid() from the knobs) followed by onMediaDownloaded, or onFailed with the error text
// when the knobs say the load fails or the placement id is not two 15-digit numbers joined by
// "_". Registering views for interaction reports the impression (onImpression, at once); a
// pointer click on a registered view reports a click (onClick). Dispose releases the ad: no
// callback runs after it. Callbacks run on the main thread, inside the frame hook or the call.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object/Ref.h"

namespace engine {
class GameObject;
class Camera;
}  // namespace engine

namespace Brivolt::SDK {

struct NativeAdKnobs {
  double loadDelaySeconds = 1.0;
  bool fill = true;   // false: every load fails with `error`
  bool valid = true;  // what a loaded ad reports from IsValid
  std::string error = "No fill";
  std::string advertiserName = "Porcelain Palace";
  std::string socialContext = "Installed by 2 friends";
  std::string body = "Tidy rooms, shiny tiles, happy ducks.";
  std::string sponsoredLabel = "Sponsored";
  std::string callToAction = "Install Now";
};

class NativeAd : public std::enable_shared_from_this<NativeAd> {
 public:
  static std::shared_ptr<NativeAd> Create(std::string placementId);
  ~NativeAd();
  NativeAd(const NativeAd&) = delete;
  NativeAd& operator=(const NativeAd&) = delete;

  // The object whose lifetime the ad's views belong to (a persistent UI root).
  void RegisterGameObject(engine::GameObject* owner);
  void LoadAd();
  bool IsValid() const { return loaded && validFlag && !disposed; }
  bool IsLoaded() const { return loaded; }
  bool IsDisposed() const { return disposed; }
  const std::string& PlacementId() const { return placementId; }

  // Makes the views tappable for this ad (each gets a click receiver) and reports the impression.
  void RegisterGameObjectsForInteraction(engine::GameObject* mediaView, engine::GameObject* callToAction,
                                         engine::GameObject* iconView, engine::Camera* camera);
  // The ad-choices control shows this ad's choices mark.
  void AttachAdChoices(engine::GameObject* adChoices);
  // What a tap on a registered view does (also callable by tests).
  void ReportClick();

  const std::string& AdvertiserName() const { return texts.advertiserName; }
  const std::string& SocialContext() const { return texts.socialContext; }
  const std::string& Body() const { return texts.body; }
  const std::string& SponsoredLabel() const { return texts.sponsoredLabel; }
  const std::string& CallToAction() const { return texts.callToAction; }

  // Releases the ad: its views stop reacting and no callback runs afterwards.
  void Dispose();

  std::function<void()> onLoaded;
  std::function<void()> onMediaDownloaded;
  std::function<void(const std::string& error)> onFailed;
  std::function<void()> onImpression;
  std::function<void()> onClick;

  static NativeAdKnobs& Knobs();
  // "DDDDDDDDDDDDDDD_DDDDDDDDDDDDDDD".
  static bool IsWellFormedPlacementId(std::string_view id);
  // Ads created so far in this process that are still alive (oldest first), for tests.
  static std::vector<std::shared_ptr<NativeAd>> LiveAds();

 private:
  friend class NativeAdLoader;
  explicit NativeAd(std::string placementId);
  // Called by the loader when the delay has passed.
  void FinishLoad();

  std::string placementId;
  engine::Ref<engine::GameObject> owner;
  NativeAdKnobs texts;  // the knobs as they stood when the load began
  double readyAt = 0.0;
  bool loading = false;
  bool loaded = false;
  bool validFlag = false;
  bool failLoad = false;
  bool disposed = false;
  bool impressionReported = false;
};

}  // namespace Brivolt::SDK
