/*
 * Plays out the life of a native ad in memory: a load is timed, finished at a frame start, and its
 * outcome told through the ad's callbacks. LoadAd copies the knobs, settles success or failure at
 * once and queues the ad with the current world's loader, which is added on first need. The loader
 * later calls FinishLoad, where the load callbacks run. The registry, the loader's list and the
 * click receivers hold weak pointers, so none of them keeps an ad alive. Dispose is final: a
 * disposed ad cannot be loaded again.
 */
#include "platform/sdk/nativead/NativeAd.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/System.h"
#include "platform/engine/world/World.h"
#include "platform/render/ui/PointerEvents.h"

namespace Brivolt::SDK {

namespace {

std::vector<std::weak_ptr<NativeAd>>& Registry() {
  static std::vector<std::weak_ptr<NativeAd>> ads;
  return ads;
}

// Forwards taps on a registered view to its ad; a released ad no longer reacts.
class NativeAdClickTarget final : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  std::weak_ptr<NativeAd> ad;
  void OnPointerClick(engine::PointerEventData& /*data*/) override {
    if (auto target = ad.lock()) target->ReportClick();
  }
};

}  // namespace

// Finishes loads whose delay has passed, at the start of each frame.
class NativeAdLoader final : public engine::System {
 public:
  int Order() const override { return -900; }
  void OnFrameStart(engine::World& world) override {
    const double now = world.realtimeSinceStartup();
    // Copy first: a callback may start another load.
    std::vector<std::shared_ptr<NativeAd>> due;
    // Entries leave the list when their ad is gone, disposed or due. The erase call returns the
    // next element, so the iterator is advanced by hand only when an entry stays.
    for (auto it = pending.begin(); it != pending.end();) {
      auto ad = it->lock();
      if (!ad || ad->disposed) {
        it = pending.erase(it);
      } else if (ad->readyAt <= now) {
        due.push_back(std::move(ad));
        it = pending.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& ad : due) ad->FinishLoad();
  }
  std::vector<std::weak_ptr<NativeAd>> pending;
};

NativeAdKnobs& NativeAd::Knobs() {
  static NativeAdKnobs knobs;
  return knobs;
}

bool NativeAd::IsWellFormedPlacementId(std::string_view id) {
  // Two runs of 15 digits plus the joint make 31 characters, with the underscore at index 15. The
  // cast in the loop is needed because isdigit is undefined for negative char values.
  if (id.size() != 31 || id[15] != '_') return false;
  for (std::size_t i = 0; i < id.size(); ++i)
    if (i != 15 && !std::isdigit(static_cast<unsigned char>(id[i]))) return false;
  return true;
}

std::vector<std::shared_ptr<NativeAd>> NativeAd::LiveAds() {
  std::vector<std::shared_ptr<NativeAd>> out;
  auto& ads = Registry();
  ads.erase(std::remove_if(ads.begin(), ads.end(), [](const auto& w) { return w.expired(); }), ads.end());
  for (const auto& w : ads)
    if (auto ad = w.lock(); ad && !ad->disposed) out.push_back(std::move(ad));
  return out;
}

NativeAd::NativeAd(std::string id) : placementId(std::move(id)) {}

NativeAd::~NativeAd() = default;

std::shared_ptr<NativeAd> NativeAd::Create(std::string placementId) {
  // The private constructor rules out make_shared. The ad must be owned by a shared pointer from
  // the start, because loading and clicks take shared or weak pointers from the object itself.
  std::shared_ptr<NativeAd> ad(new NativeAd(std::move(placementId)));
  Registry().push_back(ad);
  return ad;
}

void NativeAd::RegisterGameObject(engine::GameObject* object) { owner = object; }

void NativeAd::LoadAd() {
  // A failed load leaves both flags false, so LoadAd may be called again after it; a repeat while
  // loading or once loaded does nothing.
  if (disposed || loading || loaded) return;
  engine::World* world = engine::World::Current();
  if (!world) {
    engine::Log::Error("NativeAd: LoadAd with no current world; the ad never loads");
    return;
  }
  texts = Knobs();
  failLoad = !texts.fill || !IsWellFormedPlacementId(placementId);
  if (!IsWellFormedPlacementId(placementId)) texts.error = "Invalid placement id";
  validFlag = texts.valid;
  readyAt = world->realtimeSinceStartup() + std::max(0.0, texts.loadDelaySeconds);
  loading = true;
  auto* loader = world->GetSystem<NativeAdLoader>();
  if (!loader) loader = world->AddSystem<NativeAdLoader>();
  loader->pending.push_back(weak_from_this());
}

void NativeAd::FinishLoad() {
  loading = false;
  // Keep the ad alive through its own callbacks, whoever lets go of it inside them.
  auto self = shared_from_this();
  // Callbacks are copied before the call: one may Dispose the ad, which drops them.
  if (failLoad) {
    if (auto failed = onFailed) failed(texts.error);
    return;
  }
  // Set before onLoaded runs, so that IsValid() can already answer true inside it.
  loaded = true;
  if (auto loadedCallback = onLoaded) loadedCallback();
  if (disposed || !validFlag) return;
  if (auto media = onMediaDownloaded) media();
}

void NativeAd::RegisterGameObjectsForInteraction(engine::GameObject* mediaView, engine::GameObject* callToAction,
                                                 engine::GameObject* iconView, engine::Camera* /*camera*/) {
  if (disposed) return;
  for (engine::GameObject* view : {mediaView, callToAction, iconView}) {
    if (!view) continue;
    auto* target = view->GetComponent<NativeAdClickTarget>();
    if (!target) target = view->AddComponent<NativeAdClickTarget>();
    // A reused receiver is pointed at this ad, so taps on the view no longer reach the ad it
    // served before.
    target->ad = weak_from_this();
  }
  // Registering before the load has finished reports nothing, but a later call still can. The flag
  // is raised before the callback, so registering again inside it does not report twice.
  if (!impressionReported && IsValid()) {
    impressionReported = true;
    if (auto impression = onImpression) impression();
  }
}

void NativeAd::AttachAdChoices(engine::GameObject* adChoices) {
  if (adChoices && !disposed) adChoices->SetActive(true);
}

void NativeAd::ReportClick() {
  if (disposed || !loaded) return;
  auto self = shared_from_this();
  if (auto click = onClick) click();
}

void NativeAd::Dispose() {
  disposed = true;
  loading = false;
  onLoaded = nullptr;
  onMediaDownloaded = nullptr;
  onFailed = nullptr;
  onImpression = nullptr;
  onClick = nullptr;
}

}  // namespace Brivolt::SDK
