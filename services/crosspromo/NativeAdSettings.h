#pragma once
// The native-ad stand-in's knobs from the settings (members "nativeAdLoadDelay", "nativeAdFill",
// "nativeAdValid", "nativeAdError", "nativeAdAdvertiserName", "nativeAdSocialContext",
// "nativeAdBody", "nativeAdSponsored", "nativeAdCallToAction"); members not set keep the knobs.
namespace Brivolt {

class Settings;

void ApplyNativeAdSettings(const Settings& settings);

}  // namespace Brivolt
