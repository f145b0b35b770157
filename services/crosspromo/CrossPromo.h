#pragma once
// Fills the small promotion button of the menus, in this order of preference: a promotion of
// another of the publisher's games that is not installed (list from the service, artwork
// downloaded into "CrossPromoData"), a native ad, the default promotion packaged with the build;
// with none of these the button hides. Successive refreshes rotate through the promotions.
//
// One persistent instance (put it on a persistent object at start-up). Start-up runs
// LoadDefaultData once and calls CheckCrossPromoLink with every player-id result; views call
// UpdateButton (or UpdateButtonOn with their plain button object) whenever they refresh.
//
// What the outside world provides is bound through the actions below (start-up binds them;
// tests script them). Unbound: events go to TrackingManager's cross-promotion channel, store
// links to the platform's link opener, the cross-promotion switch reads on, and native ads wait
// for the ad-network flag, which reads off.
// Main thread only; at most one service check and one native-ad request at a time.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/common/Singleton.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/sequence/Coroutine.h"
#include "services/common/GameInfo.h"
#include "services/crosspromo/CrossPromoResponse.h"
#include "services/crosspromo/NativeAdItem.h"
#include "services/crosspromo/PromoArtwork.h"

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

namespace Brivolt {

class CrossPromoButton;

class CrossPromo : public Utilities::SingletonPersistent<CrossPromo> {
 public:
  static constexpr std::string_view PROMO_API = "player/promo/fetch/v2";
  static constexpr std::string_view PROMO_DIR = PromoArtwork::PROMO_DIR;
  static constexpr std::string_view PROMO_DATA_NAME = PromoArtwork::PROMO_DATA_NAME;
  static constexpr std::string_view PROMO_DATA_EXT = PromoArtwork::PROMO_DATA_EXT;
  static constexpr std::string_view PROMO_SAVE = "promo_save_v2";
  static constexpr std::string_view DEFAULT_DATA_PATH = "cp_def.bin";
  static constexpr std::string_view DEFAULT_IMAGE_PATH = "cp_def_img.bin";
  static constexpr int NUM_NATIVE_AD_CACHE = 5;
  static constexpr double NATIVE_AD_REQUEST_DELAY_TIME = 5.0;
  static constexpr std::string_view TAG = "[CrossPromo]";
  static constexpr std::string_view PARSE_TAG = "[CROSSPROMOTE]";
  static constexpr int DEFAULT_INDEX = -1;
  static constexpr std::string_view IMPRESSION_CROSS_PROMO = "impression_cross_promo";
  static constexpr std::string_view CLICKED_CROSS_PROMO = "clicked_cross_promo";
  // Settings members: the native-ad placement and seconds an artwork download may take.
  static constexpr std::string_view PLACEMENT_SETTING = "nativeAdPlacementId";
  static constexpr std::string_view ARTWORK_TIMEOUT_SETTING = "crossPromoArtworkTimeout";

  // Records an event on the cross-promotion tracking channel (name, campaign id); unbound:
  // TrackingManager::SendCrossPromoEvent.
  std::function<void(const std::string& name, const std::string& value)> SendCrossPromoEvent;
  // Opens a store deep link ("market://details?id=..."); unbound: SDK::StoreLinks::OpenURL.
  std::function<void(const std::string& url)> OpenURL;
  // The configuration's showCrossPromote switch.
  std::function<bool()> ShowCrossPromote;
  // Start-up has set up the ad networks: native ads may be requested from then on.
  std::function<bool()> HasSetupAdNetworks;

  std::optional<std::vector<CrossPromoResponse>> cpResponses;
  std::vector<CrossPromoData> cpData;
  int crossPromoIndex = 0;
  CrossPromoData defaultData;
  std::vector<std::shared_ptr<NativeAdItem>> nativeAdItems;
  bool isRequestingNativeAd = false;
  double lastFinishRequestingNativeAdTime = 0.0;
  engine::Ref<CrossPromoButton> nativeAdButton;

  // The packaged default promotion: text, a frame, the artwork, a frame, the grid.
  engine::Coroutine LoadDefaultData();
  // Starts the service check unless one is running.
  void CheckCrossPromoLink(GameInfo gameInfo);
  bool IsCheckingCrossPromo() const { return checkHandle.IsRunning(); }

  void UpdateButton(CrossPromoButton* button, bool allowNativeAds = true);
  // For views that hold a plain button object: gives it the promotion layout on first use.
  static void UpdateButtonOn(engine::GameObject* buttonObject, bool allowNativeAds = true);
  void ClearActiveNativeAd();
  void ClearActiveNativeAdButton(CrossPromoButton* button);
  void OnCrossPromoTap(int index);

  bool HasCrossPromo() const { return !cpData.empty(); }
  bool HasDefaultCrossPromo() const { return defaultData.texture && defaultData.response; }
  // -1 is the default promotion; other indices are clamped to the list (an empty list gives
  // no texture, a zero grid and empty text).
  bool HasTexture(int index) const;
  std::shared_ptr<engine::Texture> GetTexture(int index) const;
  engine::Vector2 GetGridSize(int index) const;
  std::string GetGameName(int index) const;

  void SendImpressionEvent(int index);
  void SendClickEvent(int index);
  void OpenStore(int index);

  // "market://details?id={bundleId}", with "&referrer=campaign_id%253D{campaignId}" when the
  // promotion has a campaign id.
  static std::string StoreLink(const CrossPromoResponse& response);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Coroutine CheckSequence(GameInfo gameInfo);
  engine::Coroutine DownloadArtwork(int position, std::string url);
  // The list from a reply text; on a parse failure the list and the stored reply are forgotten.
  std::optional<std::vector<CrossPromoResponse>> ReadList(const std::string& text);
  std::vector<CrossPromoResponse> Filter(const std::vector<CrossPromoResponse>& list) const;
  void ReleasePromotions();
  const CrossPromoData* Entry(int index) const;
  void SendLinkEvent(int index, std::string_view eventName, bool impression);
  void UpdateNativeAds();
  void RequestNativeAd();

  engine::SequenceHandle checkHandle;
  std::shared_ptr<SDK::NativeAd> requestingAd;
};

}  // namespace Brivolt
