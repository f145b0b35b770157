/*
 * Checks the device layer below the services: country parsing from locale names, GUID generation,
 * and the answers that tests steer through settings.
 */
#include "ServiceFixture.h"
#include "platform/sdk/device/Guid.h"

namespace servicetest {
namespace {

using Brivolt::SDK::BrivoltSDK;
using Brivolt::SDK::DevicePlatform;

TEST(DevicePlatform, CountryComesFromTheLocaleTerritory) {
  // The territory is the two letters after the underscore, cut before "." or "@" and put in upper
  // case: "pt_br.utf8@euro" gives "BR". "en_1X" fails because of the digit.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"en_US.UTF-8", "US"},   {"vi_VN", "VN"},       {"pt_br.utf8@euro", "BR"}, {"C", std::nullopt},
      {"POSIX", std::nullopt}, {"en_", std::nullopt}, {"en_1X", std::nullopt},
  };
  for (const auto& [locale, expected] : cases) EXPECT_EQ(DevicePlatform::CountryFromLocale(locale), expected) << locale;
}

TEST(DevicePlatform, GuidsAreVersionFourAndDiffer) {
  const std::string a = Brivolt::SDK::NewGuid(), b = Brivolt::SDK::NewGuid();
  EXPECT_NE(a, b);
  ASSERT_EQ(a.size(), 36u);
  // Index 14 holds the GUID's version digit and index 19 its variant digit, which is limited to 8,
  // 9, a or b.
  EXPECT_EQ(a[14], '4');
  EXPECT_NE(std::string("89ab").find(a[19]), std::string::npos);
}

class DeviceKnobsTest : public ServiceTest {};

TEST_F(DeviceKnobsTest, SettingsDriveTheStandIns) {
  Settings().Set("installedApps", std::vector<std::string>{"com.brivolt.other"});
  Settings().Set("deviceModel", "Test Phone 3");
  // Has to follow the Set calls, as it carries their values over to the device.
  Settings().ApplyDeviceKnobs();
  EXPECT_TRUE(BrivoltSDK::IsAppInstalled("com.brivolt.other"));
  EXPECT_FALSE(BrivoltSDK::IsAppInstalled("com.brivolt.missing"));
  EXPECT_FALSE(BrivoltSDK::IsAppInstalled(""));
  EXPECT_EQ(DevicePlatform::DeviceModel(), "Test Phone 3");
  EXPECT_EQ(BrivoltSDK::GetVersion(), "0.1.4");
  EXPECT_FALSE(BrivoltSDK::IsOtherAudioSourcesPlaying());
  // The toast list is shared by the whole process, so toasts of earlier tests would show up in the
  // comparison.
  DevicePlatform::ClearToasts();
  BrivoltSDK::ShowToast("first");
  BrivoltSDK::ShowToast("second");
  EXPECT_EQ(DevicePlatform::ShownToasts(), (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(log.Contains("Running on UI thread"));
}

}  // namespace
}  // namespace servicetest
