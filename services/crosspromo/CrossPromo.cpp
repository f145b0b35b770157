/*
 * Keeps the list of promoted apps with their artwork and decides what a promotion button shows.
 * CheckCrossPromoLink starts CheckSequence, which gets the list from the service or the saved
 * copy, filters it and fills cpData one entry at a time; LoadDefaultData prepares the packaged
 * fallback separately. UpdateButton then picks from cpData, the native ads that Update keeps in
 * stock, or the default. Queries, events and store links take an index and resolve it through
 * Entry, where DEFAULT_INDEX means the packaged promotion.
 */
#include "services/crosspromo/CrossPromo.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "framework/common/Logger.h"
#include "framework/common/OfflineData.h"
#include "framework/common/Utils.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Texture.h"
#include "platform/sdk/device/BrivoltSDK.h"
#include "platform/sdk/links/StoreLinks.h"
#include "services/common/ServiceJson.h"
#include "services/common/ServiceRequest.h"
#include "services/common/Settings.h"
#include "services/crosspromo/CrossPromoButton.h"
#include "services/crosspromo/NativeAdSettings.h"
#include "services/device/DeviceInfo.h"
#include "services/tracking/TrackingManager.h"

namespace Brivolt {

namespace {

void SendGet(const std::string& link, std::string_view what) {
  if (link.empty()) return;
  if (!PromoArtwork::IsWebLink(link)) {
    Logger::Error(std::string(what) + " link is not http or https; not requested", CrossPromo::TAG);
    return;
  }
  // Fire and forget: nobody waits for or reads the reply.
  SendRequest(Utils::GetRequest(link, "GET", std::nullopt, std::nullopt, RequestTimeout()));
}

double ArtworkTimeout() {
  const double seconds = Settings::Current().GetDouble(CrossPromo::ARTWORK_TIMEOUT_SETTING, 60.0);
  return seconds > 0 ? seconds : 60.0;
}

}  // namespace

void CrossPromo::Awake() {
  SingletonPersistent::Awake();
  if (!IsRegisteredInstance()) return;
  ApplyNativeAdSettings(Settings::Current());
}

// ---- default promotion ----

engine::Coroutine CrossPromo::LoadDefaultData() {
  std::string text;
  // The callbacks write through pointers to locals of this sequence. That holds because each read
  // is awaited before its local is used or goes away.
  std::string* textOut = &text;
  auto onText = [textOut](const std::string& read) { *textOut = read; };
  engine::Coroutine readText = Utils::GetStreamingAssetText(std::string(DEFAULT_DATA_PATH), onText);
  co_await readText;
  if (!text.empty()) {
    try {
      defaultData.response = ParsePromoResponse(text);
    } catch (const std::exception& e) {
      Logger::Important(e.what(), PARSE_TAG);
    }
  }
  co_await engine::NextFrame();

  std::vector<uint8_t> bytes;
  std::vector<uint8_t>* bytesOut = &bytes;
  auto onBytes = [bytesOut](const std::vector<uint8_t>& read) { *bytesOut = read; };
  engine::Coroutine readImage = Utils::GetStreamingAssetData(std::string(DEFAULT_IMAGE_PATH), onBytes);
  co_await readImage;
  if (!bytes.empty()) {
    defaultData.texture = engine::LoadTextureFromMemory(bytes.data(), bytes.size());
    if (!defaultData.texture) Logger::Important("the packaged promotion artwork is not a readable image", PARSE_TAG);
  }
  co_await engine::NextFrame();
  defaultData.ComputeGrid();
}

// ---- service check ----

void CrossPromo::CheckCrossPromoLink(GameInfo gameInfo) {
  // One check at a time: two running together would both rewrite cpData and the artwork files,
  // which are chosen by position.
  if (checkHandle.IsRunning()) return;
  checkHandle = StartCoroutine(CheckSequence(std::move(gameInfo)));
}

engine::Coroutine CrossPromo::CheckSequence(GameInfo gameInfo) {
  std::optional<std::vector<CrossPromoResponse>> list;
  {
    DeviceInfo* device = DeviceInfo::Instance();
    CrossPromoRequest body{device->BVUID(), device->Platform(), BundleId()};
    const std::string url = gameInfo.ApiUrl() + std::string(PROMO_API);
    auto handle = SendRequest(Utils::GetRequest(url, "POST", gameInfo.brivoltToken,
                                                Utils::GetBodyRawFromSerializeClass(body), RequestTimeout()));
    co_await WaitForRequest(handle);
    const auto& response = handle->Response();
    if (IsNetworkError(response) || IsHttpError(response)) {
      Logger::Error("Error: " + response.error, TAG);
    } else if (response.status == 200) {
      list = ReadList(response.body);
      // The text is saved only after it has parsed, and unfiltered, so a later check filters it
      // against the apps installed then.
      if (list) OfflineData::SetString(PROMO_SAVE, response.body);
    }
  }
  // A failed request falls back to the saved text. After a reply that did not parse there is none
  // left, because ReadList has cleared it.
  if (!list) {
    const std::string saved = OfflineData::GetString(PROMO_SAVE);
    if (!saved.empty()) list = ReadList(saved);
  }

  // From here on the old entries are gone, even when no list was found; buttons updated before new
  // artwork is loaded get a native ad, the default or nothing.
  ReleasePromotions();
  if (!list) {
    cpResponses.reset();
    co_return;
  }
  cpResponses = Filter(*list);

  const std::vector<CrossPromoResponse> kept = *cpResponses;
  for (int i = 0; i < static_cast<int>(kept.size()); ++i) {
    CrossPromoData data;
    data.response = kept[i];
    // Entries are added one by one and without a texture, so UpdateButton passes over them until
    // LoadArtwork has supplied one. After the waits the size is checked again, in case the entry
    // is gone.
    cpData.push_back(std::move(data));
    if (!kept[i].imageLink.empty()) {
      engine::Coroutine download = DownloadArtwork(i, kept[i].imageLink);
      co_await download;
      co_await engine::NextFrame();
    }
    // Without a link the artwork of an earlier download (if any) is used.
    if (i < static_cast<int>(cpData.size())) PromoArtwork::LoadArtwork(i, cpData[i]);
    co_await engine::NextFrame();
  }
}

std::optional<std::vector<CrossPromoResponse>> CrossPromo::ReadList(const std::string& text) {
  try {
    return ParsePromoArray(text);
  } catch (const std::exception& e) {
    Logger::Important(e.what(), PARSE_TAG);
    cpResponses.reset();
    OfflineData::ClearKey(PROMO_SAVE);
    return std::nullopt;
  }
}

std::vector<CrossPromoResponse> CrossPromo::Filter(const std::vector<CrossPromoResponse>& list) const {
  std::vector<CrossPromoResponse> kept;
  std::set<std::string> seen;
  for (const auto& entry : list) {
    if (SDK::BrivoltSDK::IsAppInstalled(entry.bundleId)) continue;
    // insert reports false for a bundle id seen before, so the first entry wins: A, B, A with B
    // installed leaves one A.
    if (!seen.insert(entry.bundleId).second) continue;
    kept.push_back(entry);
  }
  return kept;
}

engine::Coroutine CrossPromo::DownloadArtwork(int position, std::string url) {
  const auto path = PromoArtwork::FilePath(position);
  if (!path) co_return;
  std::error_code ec;
  // The path depends on the position alone, so the file may hold another promotion's picture.
  // Removing it first keeps a refused or failed download from showing the wrong one. The
  // error_code form reports instead of throwing, and a file that is not there is no error.
  std::filesystem::remove(*path, ec);
  if (!PromoArtwork::IsWebLink(url)) {
    Logger::Error("artwork link is not http or https; not downloaded", TAG);
    co_return;
  }
  // The client streams into a temporary file beside the target and renames it only when the
  // whole body has arrived, so a broken or oversized download leaves no artwork behind.
  engine::net::HttpRequest request = Utils::GetRequest(url, "GET", std::nullopt, std::nullopt, ArtworkTimeout());
  request.downloadTo = *path;
  request.maxBodyBytes = static_cast<uint64_t>(PromoArtwork::MaxDownloadBytes());
  auto handle = SendRequest(std::move(request));
  co_await WaitForRequest(handle);
  const auto& response = handle->Response();
  if (IsNetworkError(response) || IsHttpError(response)) {
    Logger::Error(response.error, TAG);
    std::filesystem::remove(*path, ec);
  }
}

void CrossPromo::ReleasePromotions() {
  for (auto& data : cpData) data.texture.reset();
  cpData.clear();
}

// ---- queries ----

const CrossPromoData* CrossPromo::Entry(int index) const {
  if (index == DEFAULT_INDEX) return &defaultData;
  if (cpData.empty()) return nullptr;
  // Out-of-range values go to the nearest entry: with three entries, 7 gives the last and -2 the
  // first. The empty list must be ruled out before, as clamp needs an upper bound not below 0. The
  // pointer is valid only until cpData changes.
  return &cpData[std::clamp(index, 0, static_cast<int>(cpData.size()) - 1)];
}

bool CrossPromo::HasTexture(int index) const {
  const CrossPromoData* entry = Entry(index);
  return entry && entry->texture;
}

std::shared_ptr<engine::Texture> CrossPromo::GetTexture(int index) const {
  const CrossPromoData* entry = Entry(index);
  return entry ? entry->texture : nullptr;
}

engine::Vector2 CrossPromo::GetGridSize(int index) const {
  const CrossPromoData* entry = Entry(index);
  return entry ? entry->gridSize : engine::Vector2{};
}

std::string CrossPromo::GetGameName(int index) const {
  const CrossPromoData* entry = Entry(index);
  return entry && entry->response ? entry->response->name : std::string();
}

// ---- buttons ----

void CrossPromo::UpdateButton(CrossPromoButton* button, bool allowNativeAds) {
  if (!button) return;
  if (ShowCrossPromote && !ShowCrossPromote()) {
    button->Hide();
    return;
  }
  const int n = static_cast<int>(cpData.size());
  if (n > 0) {
    // Adding n brings a negative index into range: with n = 3, -1 gives 2.
    crossPromoIndex = ((crossPromoIndex % n) + n) % n;
    for (int step = 0; step < n; ++step) {
      const int i = (crossPromoIndex + step) % n;
      if (!cpData[i].texture) continue;
      SendImpressionEvent(i);
      button->SetContent(i);
      // The next call starts after the entry shown. With n = 3 and a start at 2, where entry 2 has
      // no texture, step 1 shows entry 0 and stores 1.
      crossPromoIndex = (i + 1) % n;
      return;
    }
  }
  // One button at a time may hold a native ad; the holder itself may take another one.
  if (allowNativeAds && (!nativeAdButton || nativeAdButton.Get() == button)) {
    for (const auto& item : nativeAdItems) {
      if (!item->IsNew() || !item->CheckValid()) continue;
      nativeAdButton = button;
      button->SetContent(item);
      return;
    }
  }
  if (HasDefaultCrossPromo()) {
    button->SetContent(DEFAULT_INDEX);
    return;
  }
  button->Hide();
}

void CrossPromo::UpdateButtonOn(engine::GameObject* buttonObject, bool allowNativeAds) {
  CrossPromoButton* button = CrossPromoButton::Attach(buttonObject);
  if (!button) return;
  if (CrossPromo* promo = Instance()) {
    promo->UpdateButton(button, allowNativeAds);
  } else {
    button->Hide();
  }
}

void CrossPromo::ClearActiveNativeAd() {
  if (CrossPromoButton* button = nativeAdButton.Get()) {
    // With false the native-ad branch is skipped, so the button gets a list entry or the default,
    // or is hidden. The reference is cleared afterwards, leaving the place free for another
    // button.
    UpdateButton(button, false);
    nativeAdButton.Reset();
  }
}

void CrossPromo::ClearActiveNativeAdButton(CrossPromoButton* button) {
  if (button && nativeAdButton.Get() == button) nativeAdButton.Reset();
}

void CrossPromo::OnCrossPromoTap(int index) {
  SendClickEvent(index);
  OpenStore(index);
}

// ---- events and store ----

void CrossPromo::SendLinkEvent(int index, std::string_view eventName, bool impression) {
  // The default (-1) records nothing; a native ad (-2) is no list entry either.
  if (index < 0 || cpData.empty()) return;
  const CrossPromoData* entry = Entry(index);
  if (!entry || !entry->response) return;
  const CrossPromoResponse& r = *entry->response;
  if (SendCrossPromoEvent) {
    SendCrossPromoEvent(std::string(eventName), r.campaignId);
  } else {
    TrackingManager::Instance()->SendCrossPromoEvent(std::string(eventName), r.campaignId);
  }
  SendGet(impression ? r.impressionLink : r.clickedLink, impression ? "impression" : "click");
}

void CrossPromo::SendImpressionEvent(int index) { SendLinkEvent(index, IMPRESSION_CROSS_PROMO, true); }

void CrossPromo::SendClickEvent(int index) { SendLinkEvent(index, CLICKED_CROSS_PROMO, false); }

std::string CrossPromo::StoreLink(const CrossPromoResponse& response) {
  // Both values come from the network: escaped so they cannot add parts to the link.
  std::string link = "market://details?id=" + EscapeQueryValue(response.bundleId);
  if (!response.campaignId.empty()) link += "&referrer=campaign_id%253D" + EscapeQueryValue(response.campaignId);
  return link;
}

void CrossPromo::OpenStore(int index) {
  const CrossPromoData* entry = Entry(index);
  // Unlike the events, this accepts DEFAULT_INDEX, so a tap on the packaged promotion opens its
  // store page without being recorded.
  if (!entry || !entry->response) return;
  const std::string link = StoreLink(*entry->response);
  if (OpenURL) {
    OpenURL(link);
  } else {
    SDK::StoreLinks::OpenURL(link);
  }
}

// ---- native ads ----

void CrossPromo::Update() {
  // Native ads wait for the hook to be set and return true; until then none is requested or
  // cleared out.
  if (HasSetupAdNetworks && HasSetupAdNetworks()) UpdateNativeAds();
}

void CrossPromo::UpdateNativeAds() {
  for (auto it = nativeAdItems.begin(); it != nativeAdItems.end();) {
    if ((*it)->IsDone()) {
      (*it)->Destroy();
      it = nativeAdItems.erase(it);
    } else {
      ++it;
    }
  }
  // One request runs at a time, and the delay counts from the end of the last completed load,
  // valid or not, rather than from its start.
  if (static_cast<int>(nativeAdItems.size()) < NUM_NATIVE_AD_CACHE && !isRequestingNativeAd &&
      engine::Time::realtimeSinceStartupAsDouble() - lastFinishRequestingNativeAdTime > NATIVE_AD_REQUEST_DELAY_TIME) {
    RequestNativeAd();
  }
}

void CrossPromo::RequestNativeAd() {
  auto ad = SDK::NativeAd::Create(Settings::Current().GetString(PLACEMENT_SETTING));
  ad->RegisterGameObject(gameObject);
  isRequestingNativeAd = true;
  // Holds the ad while it loads; the callback has only a weak pointer, because a strong one stored
  // inside the ad would make the ad keep itself alive.
  requestingAd = ad;

  std::weak_ptr<SDK::NativeAd> weak = ad;
  engine::Ref<CrossPromo> self(this);
  ad->onLoaded = [self, weak] {
    auto loaded = weak.lock();
    if (!self || !loaded) return;
    const bool valid = loaded->IsValid();
    engine::Log::Info(std::string("Native ad loaded and is ") + (valid ? "valid" : "invalid") + ".");
    if (valid) {
      auto item = std::make_shared<NativeAdItem>();
      item->ad = loaded;
      self->nativeAdItems.push_back(std::move(item));
    } else {
      loaded->Dispose();
    }
    self->isRequestingNativeAd = false;
    self->lastFinishRequestingNativeAdTime = engine::Time::realtimeSinceStartupAsDouble();
    // loaded still holds the ad, so giving up this reference does not destroy it while its own
    // callback runs.
    self->requestingAd.reset();
  };
  ad->onMediaDownloaded = [] { engine::Log::Info("Native ad media downloaded"); };
  // The request stays marked in flight after a failure: no further native ad this run.
  ad->onFailed = [](const std::string& error) { engine::Log::Info("Native ad failed to load with error: " + error); };
  ad->onImpression = [] { engine::Log::Info("Native ad logged impression."); };
  ad->onClick = [] { engine::Log::Info("Native ad clicked."); };
  // Comes last, so that the handlers are in place before loading can report anything.
  ad->LoadAd();
}

void CrossPromo::OnDestroy() {
  // The items hold ads that have loaded, requestingAd one that is still loading or has failed, so
  // both have to be released.
  for (auto& item : nativeAdItems) item->Destroy();
  nativeAdItems.clear();
  if (requestingAd) requestingAd->Dispose();
  requestingAd.reset();
}

}  // namespace Brivolt
