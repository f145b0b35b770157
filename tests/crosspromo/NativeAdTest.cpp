/*
 * Runs the native ad cache against a simulated ad client whose delay, fill and validity are set
 * through Knobs. As frames pass, the promotion object requests ads one by one and keeps the valid
 * ones in nativeAdItems; UpdateButton lends one to a single button, and clearing or destroying
 * that button marks the item done so that it can be released. Knobs and LiveAds are shared between
 * tests, so SetUp resets both before anything is requested.
 */
#include "CrossPromoFixture.h"
#include "platform/engine/templates/Templates.h"
#include "platform/render/ui/Text.h"
#include "platform/sdk/nativead/NativeAd.h"
#include "services/crosspromo/NativeAdPanel.h"
#include "ui/stack/UIManager.h"

namespace crosspromotest {
namespace {

using Brivolt::NativeAdItem;
using Brivolt::SDK::NativeAd;

class NativeAdTest : public CrossPromoTest {
 protected:
  void SetUp() override {
    CrossPromoTest::SetUp();
    // Ads left over from an earlier test would otherwise be counted in LiveAds.
    for (auto& ad : NativeAd::LiveAds()) ad->Dispose();
    // Defaults are restored first, then the load delay is set; the other way round the delay would
    // be lost.
    NativeAd::Knobs() = {};
    NativeAd::Knobs().loadDelaySeconds = 1.0;
    Settings().Set("nativeAdPlacementId", "123456789012345_678901234567890");
    // PushView needs a registered template; a bare view is enough to make the overlay layer count
    // as occupied.
    engine::Templates::Register("Test/Overlay", [](engine::GameObject& root) { root.AddComponent<UIView>(); });
    ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    // The fixture starts with this switch off, and no ad is requested until it is on.
    adNetworksReady = true;
  }

  // What a view does when it refreshes its button.
  void Refresh(Brivolt::CrossPromoButton* b) { promo->UpdateButton(b, ui->IsLayerEmpty(UILayer::OVERLAY)); }

  // Same clock as lastFinishRequestingNativeAdTime, so the two can be compared and assigned.
  double Now() { return world.world().realtimeSinceStartup(); }

  UIManager* ui = nullptr;
};

TEST_F(NativeAdTest, CacheFillsOneAdAtATimeAtLeastFiveSecondsApart) {
  // Still inside the first 5 s wait, so no ad object may exist yet.
  FrameSeconds(4.5);
  EXPECT_TRUE(NativeAd::LiveAds().empty());
  ASSERT_TRUE(FrameUntil([&] { return promo->nativeAdItems.size() == 1; }));
  EXPECT_GT(Now(), 6.0);  // requested after 5 s, loaded 1 s later
  EXPECT_TRUE(log.Contains("Native ad loaded and is valid."));
  EXPECT_TRUE(log.Contains("Native ad media downloaded"));
  const double firstArrival = promo->lastFinishRequestingNativeAdTime;

  ASSERT_TRUE(FrameUntil([&] { return promo->nativeAdItems.size() == 2; }));
  // The next request waits 5 s after the last arrival and then loads for 1 s, hence 6 s between
  // arrivals; 1e-6 absorbs rounding.
  EXPECT_GT(promo->lastFinishRequestingNativeAdTime - firstArrival, 6.0 - 1e-6);
  ASSERT_TRUE(FrameUntil([&] { return promo->nativeAdItems.size() == 5; }, 5000));
  // Ten seconds is longer than one full 6 s cycle, so a sixth request would show up here. LiveAds
  // also rules out one that is still loading.
  FrameSeconds(10);
  EXPECT_EQ(promo->nativeAdItems.size(), 5u);
  EXPECT_EQ(NativeAd::LiveAds().size(), 5u);
}

TEST_F(NativeAdTest, NativeAdTakesAFreeButtonOnlyWhileTheOverlayIsEmpty) {
  LoadDefault();
  // The ad is cached before the overlay opens, so only the overlay can keep it off the button.
  ASSERT_TRUE(FrameUntil([&] { return !promo->nativeAdItems.empty(); }));

  ui->PushView("Test/Overlay", UILayer::OVERLAY);
  ASSERT_FALSE(ui->IsLayerEmpty(UILayer::OVERLAY));
  Refresh(button);
  EXPECT_EQ(button->index, -1);
  // A refused refresh must leave the item unused for a later one.
  EXPECT_TRUE(promo->nativeAdItems[0]->IsNew());

  ui->PopView(UILayer::OVERLAY);
  // The layer may need some frames to empty after the pop, so the test waits for it before
  // refreshing.
  ASSERT_TRUE(FrameUntil([&] { return ui->IsLayerEmpty(UILayer::OVERLAY); }));
  Refresh(button);
  EXPECT_EQ(button->index, Brivolt::CrossPromoButton::NATIVE_AD_INDEX);
  EXPECT_EQ(promo->nativeAdButton.Get(), button);
  EXPECT_EQ(button->nativeAdItem, promo->nativeAdItems[0]);
  EXPECT_EQ(button->nativeAdItem->status, NativeAdItem::IN_USE);
  EXPECT_TRUE(button->nativeAdPanel->gameObject->activeSelf());
  EXPECT_FALSE(button->normalPanel->activeSelf());
  EXPECT_EQ(button->nativeAdPanel->advertiserName->text, NativeAd::Knobs().advertiserName);
  EXPECT_EQ(button->nativeAdPanel->body->text, NativeAd::Knobs().body);
  EXPECT_EQ(button->nativeAdPanel->callToActionButton->gameObject->GetComponentInChildren<engine::Text>()->text,
            NativeAd::Knobs().callToAction);
  EXPECT_TRUE(log.Contains("Native ad logged impression."));

  // One button at a time shows a native ad.
  Brivolt::CrossPromoButton* other = Brivolt::CrossPromoButton::Create(canvasTransform);
  Refresh(other);
  EXPECT_EQ(other->index, -1);

  // Taps on a native ad belong to the ad client, not to the promotion channel.
  button->nativeAdItem->ad->ReportClick();
  button->OnButtonPressed();
  EXPECT_TRUE(log.Contains("Native ad clicked."));
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(opened.empty());
}

TEST_F(NativeAdTest, ClearingTheActiveNativeAdRefillsTheButtonAndReleasesTheAd) {
  LoadDefault();
  ASSERT_TRUE(FrameUntil([&] { return !promo->nativeAdItems.empty(); }));
  Refresh(button);
  ASSERT_EQ(button->index, Brivolt::CrossPromoButton::NATIVE_AD_INDEX);
  // Holding the ad keeps it readable after its item has left the cache.
  const std::shared_ptr<NativeAd> ad = button->nativeAdItem->ad;

  // The button falls back to the default at once, but the done item stays in the list until the
  // next frame removes it and disposes of the ad.
  promo->ClearActiveNativeAd();
  EXPECT_EQ(button->index, -1);
  EXPECT_FALSE(promo->nativeAdButton);
  EXPECT_TRUE(promo->nativeAdItems[0]->IsDone());
  Frame();
  EXPECT_TRUE(promo->nativeAdItems.empty());
  EXPECT_TRUE(ad->IsDisposed());
}

TEST_F(NativeAdTest, DestroyedButtonGivesUpItsNativeAd) {
  ASSERT_TRUE(FrameUntil([&] { return !promo->nativeAdItems.empty(); }));
  Refresh(button);
  // Taken before the destroy, because the button's own field is out of reach afterwards.
  auto item = button->nativeAdItem;
  engine::Object::Destroy(button->gameObject);
  Frame();
  EXPECT_TRUE(item->IsDone());
  EXPECT_FALSE(promo->nativeAdButton);
}

TEST_F(NativeAdTest, FailedOrInvalidLoadsAreLoggedAndNeverCached) {
  struct Case {
    const char* name;
    bool fill, valid;
    std::string placement, line;
    bool requestsAgain;
  };
  const Case cases[] = {
      {"no fill", false, true, "123456789012345_678901234567890", "Native ad failed to load with error: No fill",
       false},
      {"bad placement", true, true, "", "Native ad failed to load with error: Invalid placement id", false},
      {"invalid", true, false, "123456789012345_678901234567890", "Native ad loaded and is invalid.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& ad : NativeAd::LiveAds()) ad->Dispose();
    // The cases share one promotion object, and a failed request leaves this flag set. Without the
    // reset the next case would ask for nothing.
    promo->isRequestingNativeAd = false;
    // Restarts the 5 s wait, so each case begins from the same point.
    promo->lastFinishRequestingNativeAdTime = Now();
    NativeAd::Knobs().fill = c.fill;
    NativeAd::Knobs().valid = c.valid;
    Settings().Set("nativeAdPlacementId", c.placement);
    log.Clear();
    // With about 6 s per cycle, an invalid ad can be requested up to ten times in this minute;
    // asking for at least five leaves slack.
    FrameSeconds(60);
    int lines = 0;
    for (const auto& line : log.Lines()) lines += line.text.find(c.line) != std::string::npos;
    // A failed request stays in flight: nothing more is asked for in this run. An invalid ad is
    // released and another is asked for 5 s after it arrived.
    if (c.requestsAgain) {
      EXPECT_GE(lines, 5);
    } else {
      EXPECT_EQ(lines, 1);
    }
    EXPECT_TRUE(promo->nativeAdItems.empty());
  }
}

TEST_F(NativeAdTest, NoRequestBeforeTheAdNetworksAreSetUp) {
  adNetworksReady = false;
  // Far beyond the 5 s wait after which the first request would otherwise go out.
  FrameSeconds(20);
  EXPECT_TRUE(NativeAd::LiveAds().empty());
}

}  // namespace
}  // namespace crosspromotest
