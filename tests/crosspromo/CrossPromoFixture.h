#pragma once
// A CrossPromo on a persistent object, one promotion button on a canvas, the promotion endpoints
// on the test service, and the outside actions (tracking channel, link opener, switches)
// recorded or scripted by the test.
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/ImageFile.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/UiBuilder.h"
#include "services/crosspromo/CrossPromo.h"
#include "services/crosspromo/CrossPromoButton.h"
#include "services/crosspromo/PromoRawImage.h"
#include "tests/services/ServiceFixture.h"
#include "tests/support/PromoEndpoints.h"

namespace crosspromotest {

using Event = std::pair<std::string, std::string>;  // name, value

class CrossPromoTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    Settings().Set("brivoltToken", "promo-token");
    Device().Init(nullptr);
    Device().bvUID = "bv-7";
    endpoints = std::make_unique<testsupport::PromoEndpoints>(service);
    promo = engine::GameObject::Create("CrossPromo")->AddComponent<Brivolt::CrossPromo>();
    promo->SendCrossPromoEvent = [this](const std::string& name, const std::string& value) {
      events.emplace_back(name, value);
    };
    promo->OpenURL = [this](const std::string& url) { opened.push_back(url); };
    promo->ShowCrossPromote = [this] { return showCrossPromote; };
    promo->HasSetupAdNetworks = [this] { return adNetworksReady; };
    canvasTransform = engine::UiBuilder::CreateCanvas("Canvas", 0)->gameObject->transform;
    button = Brivolt::CrossPromoButton::Create(canvasTransform);
  }

  // A sheet of the given size, PNG-encoded (each cell shaded apart so frames differ).
  std::string Png(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 255);
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = static_cast<uint8_t>((i / 4) % 251);
    const auto path = dir / "sheet.png";
    EXPECT_TRUE(engine::WritePng(path.string(), width, height, pixels.data()));
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
  }

  void LoadDefault() { Run(promo->LoadDefaultData()); }

  // One service check, run to its end.
  void Check() {
    promo->CheckCrossPromoLink(Brivolt::GameInfo::Current());
    ASSERT_TRUE(FrameUntil([&] { return !promo->IsCheckingCrossPromo(); }));
  }

  std::vector<std::string> BundleIds() const {
    std::vector<std::string> ids;
    for (const auto& data : promo->cpData) ids.push_back(data.response->bundleId);
    return ids;
  }

  std::filesystem::path ArtDir() const { return dir / "CrossPromoData"; }

  // Every file name under the data directory, relative to it.
  std::vector<std::string> FilesUnder(const std::filesystem::path& root) const {
    std::vector<std::string> names;
    if (!std::filesystem::exists(root)) return names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
      if (entry.is_regular_file()) names.push_back(std::filesystem::relative(entry.path(), root).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The button's "_Texture_ST": scale x, scale y, offset x, offset y.
  static std::array<float, 4> FrameRect(Brivolt::CrossPromoButton* b) {
    const engine::Vector4 v = b->image->material->GetVector(Brivolt::PromoRawImage::TEXTURE_ST);
    return {v.x, v.y, v.z, v.w};
  }

  std::unique_ptr<testsupport::PromoEndpoints> endpoints;
  Brivolt::CrossPromo* promo = nullptr;
  engine::Transform* canvasTransform = nullptr;
  Brivolt::CrossPromoButton* button = nullptr;
  std::vector<Event> events;
  std::vector<std::string> opened;
  bool showCrossPromote = true;
  bool adNetworksReady = false;
};

}  // namespace crosspromotest
