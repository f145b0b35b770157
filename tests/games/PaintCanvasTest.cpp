// The painting canvas: cleaned-cell marking, brush stamps, the world-point entry points, reset.
#include "GamesFixture.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/paint/PaintCanvas.h"
#include "platform/render/scene/MeshRenderer.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::paint::Brush;
using engine::paint::PaintCanvas;

// These tests paint on a square canvas and read back two separate results: a ten by ten grid of
// touched cells with its running total, and the alpha of the texture itself. A stroke given as UV
// or as a world point ends in both, while a reset restores only the texture. Each canvas is built
// on its own quad and stepped once before use, so its size and fill must be set before that step.
class PaintCanvasTest : public games_test::GamesTest {
 protected:
  PaintCanvas* MakeCanvas() {
    auto* go = engine::GameObject::Create("Item");
    go->AddComponent<engine::MeshFilter>()->mesh = engine::MeshFactory::Quad(2, 2);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create());
    auto* canvas = go->AddComponent<PaintCanvas>();
    canvas->width = canvas->height = 64;
    canvas->fill = engine::Color(0.4f, 0.3f, 0.2f, 1.0f);  // dirt everywhere
    tw->Step();
    return canvas;
  }
  static int Alpha(PaintCanvas* c, Vector2 uv) {
    const auto& t = c->texture();
    // Pass coordinates below 1: on 64 texels, 0.5 reads column 32, but 1.0 would give 64, one past
    // the last.
    return t->GetPixel(static_cast<int>(uv.x * t->Width()), static_cast<int>(uv.y * t->Height())).a;
  }
};

TEST_F(PaintCanvasTest, CoordinatesMapToTheirCellsWithTruncationAndClamping) {
  struct Case {
    Vector2 uv;
    int i, j;
  } cases[] = {{{0.0f, 0.0f}, 0, 0}, {{0.099f, 0.1f}, 0, 1}, {{0.95f, 0.9f}, 9, 9},
               {{1.0f, 1.4f}, 9, 9}, {{-0.3f, 0.55f}, 0, 5}, {{0.31f, 0.0f}, 3, 0}};
  // The cell is the coordinate times ten, cut to a whole number and held within 0 to 9: 0.099
  // gives 0, 1.4 gives 14 and so 9, -0.3 gives 0. A new canvas per case keeps the expected total
  // at 1.
  for (const Case& c : cases) {
    PaintCanvas* canvas = MakeCanvas();
    EXPECT_TRUE(canvas->MarkCell(c.uv));
    EXPECT_EQ(canvas->uvNumbers[c.i][c.j], 1) << c.uv.x << "," << c.uv.y;
    EXPECT_EQ(canvas->totalNumber, 1);
  }
}

TEST_F(PaintCanvasTest, RepaintingACellCountsOnceAndDistinctCellsEachCount) {
  PaintCanvas* canvas = MakeCanvas();
  Brush brush;
  for (int k = 0; k < 30; ++k) EXPECT_TRUE(canvas->PaintUVDirect(&brush, {0.42f, 0.47f}));
  EXPECT_EQ(canvas->totalNumber, 1);
  // Seventeen cell centres: ten in row 5 and, by the whole-number division, seven in row 6. None
  // is cell [4][4] from the strokes above, so the total is 1 + 17.
  for (int k = 0; k < 17; ++k) canvas->PaintUVDirect(&brush, {(k % 10 + 0.5f) / 10, (k / 10 + 0.5f) / 10 + 0.5f});
  EXPECT_EQ(canvas->totalNumber, 18);
  EXPECT_FALSE(canvas->PaintUVDirect(nullptr, {0.05f, 0.05f}));  // no brush: nothing marked
  EXPECT_EQ(canvas->uvNumbers[0][0], 0);
}

TEST_F(PaintCanvasTest, EraseClearsTheStampAndResetBringsTheDirtBack) {
  PaintCanvas* canvas = MakeCanvas();
  Brush brush;
  brush.scale = 0.25f;
  const auto version = canvas->texture()->Version();
  canvas->PaintUVDirect(&brush, {0.5f, 0.5f}, true);
  EXPECT_GT(canvas->texture()->Version(), version);  // uploaded again on the next draw
  EXPECT_EQ(Alpha(canvas, {0.5f, 0.5f}), 0);
  EXPECT_EQ(Alpha(canvas, {0.9f, 0.9f}), 255);
  canvas->Reset();
  EXPECT_EQ(Alpha(canvas, {0.5f, 0.5f}), 255);
  EXPECT_EQ(canvas->totalNumber, 1);  // the grid is the run's score, not the picture
  // The renderer's own material shows the canvas.
  auto* r = canvas->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(r->material()->GetTexture("_MaskTex"), canvas->texture());
}

TEST_F(PaintCanvasTest, WorldPointNeedsTheSurfaceButNearestSurfacePointFindsIt) {
  PaintCanvas* canvas = MakeCanvas();
  canvas->transform->SetPosition({1, 0, 0});
  Brush brush;
  // The quad is 2 wide and now centred on x = 1, so this point is at UV (0.75, 0.75), cell [7][7],
  // but 0.3 off the surface.
  EXPECT_FALSE(canvas->PaintWorldPoint(&brush, {1.5f, 0.5f, -0.3f}));
  EXPECT_EQ(canvas->totalNumber, 0);
  EXPECT_TRUE(canvas->PaintWorldPoint(&brush, {1.5f, 0.5f, 0.0f}));
  EXPECT_EQ(canvas->uvNumbers[7][7], 1);
  // Clamped to the quad, the point becomes x = 0, y = -0.5, which is UV (0, 0.25) and so cell
  // [0][2].
  EXPECT_TRUE(canvas->PaintNearestSurfacePoint(&brush, {-3.0f, -0.5f, 2.0f}));  // nearest is the left rim
  EXPECT_EQ(canvas->uvNumbers[0][2], 1);
}

}  // namespace
