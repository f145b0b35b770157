/*
 * Serves one promotion, or loads the packaged default, puts it on a button and checks what is
 * drawn and what a tap does. Artwork has to be there first, then UpdateButton binds it to the
 * button, and Frame moves the animation on. The visible cell is read back from the button's
 * material as scale and offset, while clicks and opened links land in the lists recorded by the
 * fixture.
 */
#include "CrossPromoFixture.h"

#include <cstdlib>

#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/ui/RectTransform.h"

namespace crosspromotest {
namespace {

using testsupport::PromoEndpoints;

class ButtonTest : public CrossPromoTest {
 protected:
  // One promotion whose artwork is a width x height sheet with the given resolution text.
  void OnePromotion(int width, int height, const std::string& resolution, const std::string& campaignId = "") {
    auto entry = PromoEndpoints::Promotion("com.brivolt.sheet", "Sheet",
                                           endpoints->AddArtwork("sheet", Png(width, height)), campaignId, resolution);
    // The link is added to the entry by hand; the tap test later counts requests on this same
    // "tapped" path.
    entry["clickedLink"] = endpoints->PingUrl("tapped");
    endpoints->SetPromotions({entry});
    Check();
    ASSERT_TRUE(promo->HasTexture(0));
  }
};

TEST_F(ButtonTest, SpriteSheetStepsEveryFrameTimeLeftToRightTopRowFirst) {
  OnePromotion(1024, 512, "128x128");
  EXPECT_EQ(promo->GetGridSize(0), (engine::Vector2{8, 4}));
  // At 0.005 s a frame, ten frames make one 0.05 s sheet cell, so the loop below can sample at
  // exact cell middles.
  world.SetFrameSeconds(0.005);
  promo->UpdateButton(button);
  ASSERT_EQ(button->crossPromoCol, 8);
  ASSERT_EQ(button->crossPromoRow, 4);

  // Texture v runs upwards, so the top row has the largest offset. Frame 9 is column 1, row 1,
  // which gives scale 0.125 x 0.25 and offset 0.125, 0.5.
  auto expected = [](int frame) {
    const int column = frame % 8, row = frame / 8;
    return std::array<float, 4>{0.125f, 0.25f, 0.125f * column, 0.25f * (3 - row)};
  };
  EXPECT_EQ(FrameRect(button), expected(0));
  // Read each frame in the middle of its 0.05 s, through one whole loop of 32 frames and into the next.
  Frame(5);
  // Frames 32 and 33 must read as 0 and 1 again, which shows the wrap from the last cell to the
  // first.
  for (int frame = 0; frame <= 33; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(button->crossPromoFrame, frame % 32);
    EXPECT_EQ(FrameRect(button), expected(frame % 32));
    Frame(10);
  }
}

TEST_F(ButtonTest, ArtworkDrawsTheCurrentCellOfTheSheet) {
  OnePromotion(512, 256, "128x128");
  promo->UpdateButton(button);
  Frame(4);  // 4 frames of 1/60 s: the second cell, top row
  ASSERT_EQ(button->crossPromoFrame, 1);
  engine::UiMesh mesh;
  // Populate is called directly, so the mesh can be checked without a renderer. The sheet has 4 x
  // 2 cells; cell 1 therefore covers u 0.25 to 0.5 and the upper half of v.
  button->image->Populate(mesh, engine::Matrix4x4::identity(), engine::Rect{0, 0, 100, 100}, 1.0f);
  ASSERT_EQ(mesh.vertices.size(), 4u);
  EXPECT_EQ(mesh.texture, promo->GetTexture(0).get());
  // Each bound starts at the opposite end of the 0 to 1 range, so the result does not depend on
  // the order of the vertices.
  float uMin = 1, uMax = 0, vMin = 1, vMax = 0;
  for (const auto& v : mesh.vertices) {
    uMin = std::min(uMin, v.uv.x), uMax = std::max(uMax, v.uv.x);
    vMin = std::min(vMin, v.uv.y), vMax = std::max(vMax, v.uv.y);
  }
  EXPECT_FLOAT_EQ(uMin, 0.25f);
  EXPECT_FLOAT_EQ(uMax, 0.5f);
  EXPECT_FLOAT_EQ(vMin, 0.5f);
  EXPECT_FLOAT_EQ(vMax, 1.0f);

  button->Hide();
  // Without this the four vertices of the first Populate would still be in the mesh and hide the
  // effect of Hide.
  mesh.Clear();
  button->image->Populate(mesh, engine::Matrix4x4::identity(), engine::Rect{0, 0, 100, 100}, 1.0f);
  EXPECT_TRUE(mesh.vertices.empty());
}

TEST_F(ButtonTest, DefaultPromotionAppearsOnScreen) {
  auto* render = world.world().AddSystem<engine::RenderSystem>(engine::RenderSettingsOptions{});
  if (!render->ok()) GTEST_SKIP() << "no offscreen GL context on this machine";
  LoadDefault();
  auto* rect = button->GetComponent<engine::RectTransform>();
  rect->sizeDelta = {360, 360};
  promo->UpdateButton(button);
  // Two frames are about 0.033 s, less than one cell time, so the first cell is still showing when
  // the pixels are read.
  Frame(2);
  ASSERT_EQ(button->crossPromoFrame, 0);
  const std::vector<uint8_t> pixels = render->renderer()->ReadPixels();
  if (const char* shot = std::getenv("LOOLEVELS_SCREENSHOT_DIR"))
    engine::WritePng((std::filesystem::path(shot) / "crosspromo_default.png").string(), 720, 1280, pixels.data());

  // The middle of the artwork shows the middle of the sheet's first cell (top left).
  engine::Vector3 corners[4];
  button->image->rectTransform()->GetScreenCorners(corners);
  // Corners 0 and 2 are diagonal opposites, so their average is the centre of the artwork.
  const int x = static_cast<int>((corners[0].x + corners[2].x) / 2),
            y = static_cast<int>((corners[0].y + corners[2].y) / 2);
  // The image is 720 pixels wide with four bytes per pixel.
  const uint8_t* drawn = &pixels[(static_cast<size_t>(y) * 720 + x) * 4];
  // Cells are 128 pixels and the sheet has two rows. With y counted from the bottom, 128 + 64 is
  // the middle of the top row.
  const engine::Color32 cell = promo->defaultData.texture->GetPixel(64, 128 + 64);
  EXPECT_NEAR(drawn[0], cell.r, 24);
  EXPECT_NEAR(drawn[1], cell.g, 24);
  EXPECT_NEAR(drawn[2], cell.b, 24);
}

TEST_F(ButtonTest, SheetSmallerThanOneCellShowsWholeAndStandsStill) {
  // No 512-pixel cell fits into 256 x 128, so the grid has no rows and the whole image is shown
  // with scale 1 and offset 0.
  OnePromotion(256, 128, "512x512");
  promo->UpdateButton(button);
  EXPECT_EQ(button->crossPromoRow, 0);
  EXPECT_EQ(FrameRect(button), (std::array<float, 4>{1, 1, 0, 0}));
  // Half a second is ten cell times, enough for a moving sheet to have stepped.
  Frame(30);
  EXPECT_EQ(button->crossPromoFrame, 0);
  EXPECT_EQ(FrameRect(button), (std::array<float, 4>{1, 1, 0, 0}));
}

TEST_F(ButtonTest, EachButtonAnimatesWithItsOwnMaterial) {
  OnePromotion(512, 256, "128x128");
  Brivolt::CrossPromoButton* other = Brivolt::CrossPromoButton::Create(canvasTransform);
  ASSERT_NE(other->image->material, button->image->material);
  promo->UpdateButton(button);
  // After about 0.33 s the first button is at cell 6, while the other is only bound now and starts
  // at cell 0. A shared material would make both rectangles equal.
  Frame(20);
  promo->UpdateButton(other);
  EXPECT_NE(FrameRect(button), FrameRect(other));
}

TEST_F(ButtonTest, StoreLinkCarriesTheCampaignAsReferrerOnlyWhenThereIsOne) {
  struct Case {
    std::string bundleId, campaignId, link;
  };
  // The equals sign inside the referrer is escaped twice, to %253D, whereas the campaign value is
  // escaped once, so its space becomes %20.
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
  // UpdateButton has already recorded an impression; dropping it leaves the click as the only
  // event to compare.
  events.clear();
  button->OnButtonPressed();
  EXPECT_EQ(events, (std::vector<Event>{{"clicked_cross_promo", "cmp-9"}}));
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.brivolt.sheet&referrer=campaign_id%253Dcmp-9"}));
  // The ping is not awaited by the tap, so a frame is run before its request is counted.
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
  // The second call has to find the component added by the first instead of adding another.
  Brivolt::CrossPromo::UpdateButtonOn(plain);
  EXPECT_EQ(plain->GetComponents<Brivolt::CrossPromoButton>().size(), 1u);
}

}  // namespace
}  // namespace crosspromotest
