/*
 * Copies native-ad settings into the knobs shared through SDK::NativeAd, so applying them changes
 * what the whole process sees.
 */
#include "services/crosspromo/NativeAdSettings.h"

#include "platform/sdk/nativead/NativeAd.h"
#include "services/common/Settings.h"

namespace Brivolt {

void ApplyNativeAdSettings(const Settings& settings) {
  // This must stay a reference; with a copy the assignments below would be lost. Passing the
  // current value as the default is what keeps unset members unchanged.
  SDK::NativeAdKnobs& k = SDK::NativeAd::Knobs();
  k.loadDelaySeconds = settings.GetDouble("nativeAdLoadDelay", k.loadDelaySeconds);
  k.fill = settings.GetBool("nativeAdFill", k.fill);
  k.valid = settings.GetBool("nativeAdValid", k.valid);
  k.error = settings.GetString("nativeAdError", k.error);
  k.advertiserName = settings.GetString("nativeAdAdvertiserName", k.advertiserName);
  k.socialContext = settings.GetString("nativeAdSocialContext", k.socialContext);
  k.body = settings.GetString("nativeAdBody", k.body);
  k.sponsoredLabel = settings.GetString("nativeAdSponsored", k.sponsoredLabel);
  k.callToAction = settings.GetString("nativeAdCallToAction", k.callToAction);
}

}  // namespace Brivolt
