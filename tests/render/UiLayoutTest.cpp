/*
 * Checks where UI rectangles land on screen and which triangles images produce. Each layout test
 * builds elements under a fresh canvas, sets anchors, offsets or the transform, and compares the
 * resulting screen corners with numbers worked out for a 720x1280 canvas whose y axis points up.
 * The image tests call Populate directly and inspect the mesh, so nothing has to be drawn.
 */
#include <gtest/gtest.h>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/UiBuilder.h"

namespace engine {
namespace {

Rect ScreenRect(RectTransform* rt) {
  Vector3 c[4];
  rt->GetScreenCorners(c);
  // Corners 0 and 2 are opposite each other, the minimum and the maximum, which is enough for a
  // rectangle that is not rotated.
  return Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
}

class UiLayoutTest : public ::testing::Test {
 protected:
  // Members initialise in declaration order, so the world exists before the canvas is created.
  // Keep this order.
  TestWorld tw;
  Canvas* canvas = UiBuilder::CreateCanvas("Canvas", 0);
};

TEST_F(UiLayoutTest, AnchorsPivotSizeAndPosition) {
  struct Case {
    Vector2 amin, amax, pivot, size, pos;
    Rect expected;
  } cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {310, 615, 100, 50}},
      {{0, 1}, {0, 1}, {0, 1}, {200, 100}, {32, -32}, {32, 1148, 200, 100}},
      {{0, 0}, {1, 0}, {0.5f, 0}, {-64, 120}, {0, 20}, {32, 20, 656, 120}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 720, 1280}},
      {{1, 0}, {1, 0}, {1, 0}, {80, 80}, {-10, 10}, {630, 10, 80, 80}},
  };
  // A size is added to the span between the anchors. In the third case the anchors span the full
  // width, so -64 gives 720 - 64 = 656, centred at x = 32. In the second the top left corner sits
  // 32 below the top edge: 1280 - 32 - 100 = 1148.
  for (const auto& c : cases) {
    RectTransform* rt = UiBuilder::CreateRect("r", canvas->transform);
    rt->anchorMin = c.amin;
    rt->anchorMax = c.amax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.size;
    rt->SetAnchoredPosition(c.pos);
    Rect r = ScreenRect(rt);
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
  }
}

TEST_F(UiLayoutTest, OffsetsAndStretchAgree) {
  RectTransform* parent = UiBuilder::CreateRect("p", canvas->transform, {0.5f, 0.5f}, {400, 300});
  RectTransform* child = UiBuilder::CreateRect("c", parent->transform);
  // The insets are left, bottom, right, top. The parent's lower left corner is at (360 - 200, 640
  // - 150) = (160, 490), and the child is 400 - 10 - 30 wide and 300 - 20 - 40 high.
  child->Stretch(10, 20, 30, 40);
  EXPECT_EQ(ScreenRect(child), Rect(160 + 10, 490 + 20, 400 - 40, 300 - 60));
  EXPECT_EQ(child->offsetMin(), Vector2(10, 20));
  EXPECT_EQ(child->offsetMax(), Vector2(-30, -40));
  // Moves only the right and top edges to the parent's, while the left and bottom insets of 10 and
  // 20 stay.
  child->SetOffsetMax({0, 0});
  EXPECT_EQ(ScreenRect(child), Rect(170, 510, 390, 280));
}

TEST_F(UiLayoutTest, ScaleAndPositionOfTheTransformApply) {
  RectTransform* rt = UiBuilder::CreateRect("r", canvas->transform, {0.5f, 0.5f}, {100, 100});
  rt->transform->SetLocalScale({0.92f, 0.92f, 1});  // a pressed button
  // Scaling works about the centre: 100 becomes 92, so each edge lies 46 from (360, 640).
  EXPECT_EQ(ScreenRect(rt), Rect(360 - 46, 640 - 46, 92, 92));
  rt->transform->SetLocalPosition({50, -40, 0});  // tweens move elements through the transform
  EXPECT_EQ(rt->anchoredPosition(), Vector2(50, -40));
  EXPECT_TRUE(rt->ContainsScreenPoint({410, 600}));
  // The old centre is now outside: the element is centred on (410, 600) and its left edge is at
  // 410 - 46 = 364.
  EXPECT_FALSE(rt->ContainsScreenPoint({360, 640}));
}

TEST_F(UiLayoutTest, NativeSizeTakesTheSpritePixels) {
  Image* img = UiBuilder::CreateImage("i", canvas->transform, Sprite::Create(Texture::Create(64, 32)), Color::white());
  img->SetNativeSize();
  EXPECT_EQ(img->GetComponent<RectTransform>()->rect().size(), Vector2(64, 32));
}

// Area covered by the image's triangles, in screen pixels.
float CoveredArea(Image* img) {
  UiMesh mesh;
  RectTransform* rt = img->GetComponent<RectTransform>();
  img->Populate(mesh, rt->localToScreenMatrix(), rt->rect(), 1.0f);
  float area = 0;
  // Written as i + 2 < size because size() - 2 would wrap around on an empty mesh.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Vector3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
            c = mesh.vertices[mesh.indices[i + 2]].position;
    // Half the cross product is the triangle's area. The absolute value makes winding irrelevant,
    // but overlapping triangles would count twice.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

TEST_F(UiLayoutTest, FillAmountCoversThatShareOfTheImage) {
  Image* img = UiBuilder::CreateImage("i", canvas->transform, nullptr, Color::white(), {0.5f, 0.5f}, {200, 100});
  img->type = Image::Type::FILLED;
  for (auto method : {Image::FillMethod::HORIZONTAL, Image::FillMethod::VERTICAL, Image::FillMethod::RADIAL_360}) {
    img->fillMethod = method;
    for (float amount : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
      // The full image covers 200 x 100 = 20000, so 0.25 must cover 5000, give or take 200.
      img->fillAmount = amount;
      // Radial fills cover the angle's share of the square before it is stretched to the rectangle.
      EXPECT_NEAR(CoveredArea(img), 20000 * amount, 20000 * 0.01f) << static_cast<int>(method) << " " << amount;
    }
  }
}

TEST_F(UiLayoutTest, SlicedImageKeepsItsCorners) {
  Image* img = UiBuilder::CreateImage("i", canvas->transform, UiBuilder::RoundedSprite(28), Color::white(),
                                      {0.5f, 0.5f}, {400, 120});
  // The type was not set here: CreateImage has to choose it for the rounded sprite.
  ASSERT_EQ(img->type, Image::Type::SLICED);
  UiMesh mesh;
  RectTransform* rt = img->GetComponent<RectTransform>();
  img->Populate(mesh, rt->localToScreenMatrix(), rt->rect(), 1.0f);
  // A 3x3 grid of quads, each with four vertices of its own.
  EXPECT_EQ(mesh.vertices.size(), 9u * 4);
  // The first corner quad keeps its border size in pixels, whatever the rectangle's size.
  float border = img->sprite->border.x;
  EXPECT_NEAR(mesh.vertices[1].position.x - mesh.vertices[0].position.x, border, 1e-3f);
}

}  // namespace
}  // namespace engine
