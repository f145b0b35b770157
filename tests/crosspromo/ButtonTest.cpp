#include "CrossPromoFixture.h"

namespace crosspromotest {
namespace {

using testsupport::PromoEndpoints;

class ButtonTest : public CrossPromoTest {
 protected:
  // One promotion whose artwork is a width x height sheet with the given resolution text.
  void OnePromotion(int width, int height, const std::string& resolution, const std::string& campaignId = "") {
    auto entry = PromoEndpoints::Promotion("com.brivolt.sheet", "Sheet", endpoints->AddArtwork("sheet", Png(width, height)),
                                           campaignId, resolution);
    entry["clickedLink"] = endpoints->PingUrl("tapped");
    endpoints->SetPromotions({entry});
    Check();
    ASSERT_TRUE(promo->HasTexture(0));
  }
};

TEST_F(ButtonTest, SpriteSheetStepsEveryFrameTimeLeftToRightTopRowFirst) {
  OnePromotion(1024, 512, "128x128");
  EXPECT_EQ(promo->GetGridSize(0), (engine::Vector2{8, 4}));
  world.SetFrameSeconds(0.005);
  promo->UpdateButton(button);
  ASSERT_EQ(button->crossPromoCol, 8);
  ASSERT_EQ(button->crossPromoRow, 4);

  auto expected = [](int frame) {
    const int column = frame % 8, row = frame / 8;
    return std::array<float, 4>{0.125f, 0.25f, 0.125f * column, 0.25f * (3 - row)};
  };
  EXPECT_EQ(FrameRect(button), expected(0));
  // Read each frame in the middle of its 0.05 s, through one whole loop of 32 frames and into the next.
  Frame(5);
  for (int frame = 0; frame <= 33; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(button->crossPromoFrame, frame % 32);
    EXPECT_EQ(FrameRect(button), expected(frame % 32));
    Frame(10);
  }
}

TEST_F(ButtonTest, SheetSmallerThanOneCellShowsWholeAndStandsStill) {
  OnePromotion(256, 128, "512x512");
  promo->UpdateButton(button);
  EXPECT_EQ(button->crossPromoRow, 0);
  EXPECT_EQ(FrameRect(button), (std::array<float, 4>{1, 1, 0, 0}));
  Frame(30);
  EXPECT_EQ(button->crossPromoFrame, 0);
  EXPECT_EQ(FrameRect(button), (std::array<float, 4>{1, 1, 0, 0}));
}

TEST_F(ButtonTest, EachButtonAnimatesWithItsOwnMaterial) {
  OnePromotion(512, 256, "128x128");
  Brivolt::CrossPromoButton* other = Brivolt::CrossPromoButton::Create(canvasTransform);
  ASSERT_NE(other->image->material, button->image->material);
  promo->UpdateButton(button);
  Frame(20);
  promo->UpdateButton(other);
  EXPECT_NE(FrameRect(button), FrameRect(other));
}

TEST_F(ButtonTest, StoreLinkCarriesTheCampaignAsReferrerOnlyWhenThereIsOne) {
  struct Case {
    std::string bundleId, campaignId, link;
  };
  const Case cases[] = {
      {"com.brivolt.a", "", "market://details?id=com.brivolt.a"},
      {"com.brivolt.a", "cmp-77", "market://details?id=com.brivolt.a&referrer=campaign_id%253Dcmp-77"},
      // Values from the network cannot add parts to the link.
      {"com.brivolt.a&x=1", "c d", "market://details?id=com.brivolt.a%26x%3D1&referrer=campaign_id%253Dc%20d"},
  };
  for (const Case& c : cases) {
    Brivolt::CrossPromoResponse r;
    r.bundleId = c.bundleId;
    r.campaignId = c.campaignId;
    EXPECT_EQ(Brivolt::CrossPromo::StoreLink(r), c.link);
  }
}

TEST_F(ButtonTest, TapRecordsAClickPingsItsLinkAndOpensTheStore) {
  OnePromotion(256, 256, "128x128", "cmp-9");
  promo->UpdateButton(button);
  events.clear();
  button->OnButtonPressed();
  EXPECT_EQ(events, (std::vector<Event>{{"clicked_cross_promo", "cmp-9"}}));
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.brivolt.sheet&referrer=campaign_id%253Dcmp-9"}));
  Frame();
  EXPECT_EQ(service.Requests(PromoEndpoints::PingPath("tapped")).size(), 1u);
}

TEST_F(ButtonTest, PlainButtonObjectGetsTheLayoutOnce) {
  LoadDefault();
  auto* plain = engine::UiBuilder::CreateImage("Promo", canvasTransform, nullptr, engine::Palette::WHITE)->gameObject;
  Brivolt::CrossPromo::UpdateButtonOn(plain);
  auto* made = plain->GetComponent<Brivolt::CrossPromoButton>();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->index, -1);
  Brivolt::CrossPromo::UpdateButtonOn(plain);
  EXPECT_EQ(plain->GetComponents<Brivolt::CrossPromoButton>().size(), 1u);
}

}  // namespace
}  // namespace crosspromotest
