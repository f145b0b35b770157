/*
 * Runs the demo scene through the whole render system and judges the finished frame. The fixture
 * adds the systems, builds the scene, steps it and reads the pixels once; the tests then find
 * objects by path, turn their positions into screen points and look there. The last two tests
 * cover the draw call budget and the screenshots written to disk.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/demo/RenderDemo.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/ui/EventSystem.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/Text.h"

namespace engine {
namespace {

class RenderDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tw.world().AddSystem<EventSystem>();
    render = tw.world().AddSystem<RenderSystem>(RenderSettingsOptions{});
    // Leaves before the scene is built, so no test body runs without a renderer.
    if (!render->ok()) GTEST_SKIP() << "no offscreen GL context on this machine";
    RenderDemo::Build();
    tw.Step(30);
    // A copy of the frame after 30 steps; later steps do not change it.
    pixels = render->renderer()->ReadPixels();
  }
  // Cuts fractions off and does not check bounds, so callers must stay inside the 720 by 1280
  // frame.
  Color32 At(float x, float y) const {
    int ix = static_cast<int>(x), iy = static_cast<int>(y);
    const uint8_t* p = &pixels[(static_cast<size_t>(iy) * 720 + ix) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  static Rect ScreenRect(const char* path) {
    GameObject* go = GameObject::Find(path);
    EXPECT_NE(go, nullptr) << path;
    Vector3 c[4];
    go->GetComponent<RectTransform>()->GetScreenCorners(c);
    // Corners 0 and 2 are opposite ones, bottom left and top right, which is all an upright
    // rectangle needs.
    return Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
  }

  TestWorld tw;
  RenderSystem* render = nullptr;
  std::vector<uint8_t> pixels;
};

TEST_F(RenderDemoTest, RedQuadIsWhereTheCameraPutsIt) {
  GameObject* quad = GameObject::Find("RedQuad");
  ASSERT_NE(quad, nullptr);
  Vector3 centre = Camera::main()->WorldToScreenPoint(quad->transform->position());
  // The quad is 1.2 units wide: sample its middle and a point well outside it.
  Color32 c = At(centre.x, centre.y);
  EXPECT_GE(c.r, 250);
  EXPECT_LE(c.g, 5);
  EXPECT_LE(c.b, 5);
  // The quad reaches 0.6 units from its centre, so 1.2 is clear of its edge.
  Vector3 outside = Camera::main()->WorldToScreenPoint(quad->transform->position() + Vector3(1.2f, 0, 0));
  // Red minus green is large on the quad and small on a greyish or dark background.
  EXPECT_LT(At(outside.x, outside.y).r - At(outside.x, outside.y).g, 100);
}

TEST_F(RenderDemoTest, TitleLabelIsNotEmpty) {
  auto* title = GameObject::Find("Canvas/TopBar/Title")->GetComponent<Text>();
  ASSERT_TRUE(title->rendered().texture);
  Rect r = ScreenRect("Canvas/TopBar/Title");
  // Taken just inside the label's corner, as the background to compare the letters with.
  Color32 bar = At(r.xMin() + 2, r.yMin() + 2);
  int ink = 0;
  for (float y = r.yMin(); y < r.yMax(); y += 1)
    for (float x = r.xMin(); x < r.xMax(); x += 1) {
      Color32 p = At(x, y);
      // Adds one for each pixel whose three channel differences sum to more than 120. A channel
      // gap of 50 in all three gives 150 and counts; faint edges do not.
      ink += std::abs(p.r - bar.r) + std::abs(p.g - bar.g) + std::abs(p.b - bar.b) > 120;
    }
  EXPECT_GT(ink, 500);  // white letters over the dark bar
}

TEST_F(RenderDemoTest, HalfFillCoversTheLeftHalfOfItsImage) {
  Rect r = ScreenRect("Canvas/ProgressTrack/FillHalf");
  float y = r.center().y;
  Color32 green = Color32::From(Color::FromHex(0x4CD964));
  int filled = 0, columns = 0;
  // Samples every second column and leaves out 20 pixels at each end.
  for (float x = r.xMin() + 20; x < r.xMax() - 20; x += 2, ++columns) {
    bool isGreen = std::abs(At(x, y).r - green.r) < 10 && std::abs(At(x, y).g - green.g) < 10;
    filled += isGreen;
    // Checks the side as well as the amount: green left of the centre, not green from it onwards.
    EXPECT_EQ(isGreen, x < r.center().x) << "column " << x;
  }
  // A width of 600 gives 280 columns, of which about 140 must be green.
  EXPECT_NEAR(filled, columns / 2, 2);
}

TEST_F(RenderDemoTest, FrameFitsTheDrawCallBudgetAndIsWrittenAsPng) {
  EXPECT_LE(render->lastDrawCalls(), 100);
  // The variable chooses where the picture is kept; without it the test's temporary folder is
  // used.
  const char* dir = std::getenv("LOOLEVELS_SCREENSHOT_DIR");
  std::filesystem::path out = std::filesystem::path(dir ? dir : ::testing::TempDir()) / "render_demo.png";
  ASSERT_TRUE(render->WriteScreenshot(out.string()));
  EXPECT_GT(std::filesystem::file_size(out), 10000u);
}

TEST_F(RenderDemoTest, ScreenshotsEveryNFramesInOffscreenRuns) {
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / ("render_shots_" + std::to_string(::getpid()));  // runs side by side never share it
  // Old pictures in the folder would spoil the count.
  std::filesystem::remove_all(dir);
  // Takes out the fixture's render system first, so that only the one with screenshot settings
  // runs.
  tw.world().RemoveSystem(render);
  RenderSettingsOptions s;
  s.screenshotDir = dir.string();
  s.screenshotEvery = 5;
  tw.world().AddSystem<RenderSystem>(s);
  tw.Step(10);
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) files += e.path().extension() == ".png";
  // Ten steps with a picture every fifth make two.
  EXPECT_EQ(files, 2);
}

}  // namespace
}  // namespace engine
