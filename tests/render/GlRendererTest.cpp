/*
 * Draws small known scenes offscreen, reads the frame back and compares single pixels with colours
 * worked out by hand. A test begins a frame, clears and, where it draws, sets the camera and adds
 * quads or meshes; it ends the frame before it reads pixels or the draw call count. The
 * orthographic cameras make the way from scene units to pixels plain arithmetic, so the sample
 * points follow from the geometry. Tests that need a context skip when there is none; the
 * letterbox test is pure calculation and needs none.
 */
#include "platform/render/MeshFactory.h"
#include "platform/render/TextureFactory.h"
#include "platform/render/scene/DrawCollector.h"
#include "tests/render/GlFixture.h"

namespace engine::testing {
namespace {

using GlRendererTest = GlFixture;

// One unit is one pixel with the origin at the bottom left, the same layout as the rows At reads,
// so quad coordinates and sample points can be compared directly.
Matrix4x4 PixelProjection() { return Matrix4x4::Ortho(0, 720, 0, 1280, -1, 1); }

// Corners run counter-clockwise from the bottom left, with texture coordinates going from (0, 0)
// there to (1, 1) at the top right.
void Quad(BatchVertex q[4], Rect r, Color32 c, float z = 0) {
  q[0] = {{r.x, r.y, z}, {0, 0}, c};
  q[1] = {{r.x + r.width, r.y, z}, {1, 0}, c};
  q[2] = {{r.x + r.width, r.y + r.height, z}, {1, 1}, c};
  q[3] = {{r.x, r.y + r.height, z}, {0, 1}, c};
}

TEST_F(GlRendererTest, RedQuadLandsWhereItIsDrawn) {
  renderer->BeginFrame();
  renderer->Clear(true, Color::white(), true);
  renderer->SetCamera(PixelProjection(), {});
  BatchVertex q[4];
  // Covers x 100 to 150 and y 200 to 260. The samples are its middle, a point just inside the
  // bottom-left corner, one two pixels left of it and one two pixels above it.
  Quad(q, {100, 200, 50, 60}, {255, 0, 0, 255});
  renderer->AddQuad(nullptr, BlendMode::ALPHA, false, q);
  renderer->EndFrame();
  auto px = renderer->ReadPixels();
  EXPECT_TRUE(Near(At(px, 720, 125, 230), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(At(px, 720, 101, 201), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(At(px, 720, 98, 230), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(At(px, 720, 125, 262), {255, 255, 255, 255}));
  EXPECT_EQ(renderer->DrawCalls(), 1);
}

TEST_F(GlRendererTest, QuadsShareADrawCallUntilTheTextureChanges) {
  auto a = TextureFactory::Solid(4, 4, Color::red());
  auto b = TextureFactory::Solid(4, 4, Color::blue());
  renderer->BeginFrame();
  renderer->Clear(true, Color::black(), true);
  renderer->SetCamera(PixelProjection(), {});
  BatchVertex q[4];
  for (int i = 0; i < 100; ++i) {
    // Quads are 6 wide at a spacing of 7, so the last ends at 99 * 7 + 6 = 699, still on screen.
    // White vertices let the texture's own colour show.
    Quad(q, {float(i * 7), 10, 6, 6}, {255, 255, 255, 255});
    // The texture changes once, at i = 60, so a hundred quads need two draw calls. Interleaving
    // the textures would break the batch more often.
    renderer->AddQuad(i < 60 ? a.get() : b.get(), BlendMode::ALPHA, false, q);
  }
  renderer->EndFrame();
  EXPECT_EQ(renderer->DrawCalls(), 2);
  auto px = renderer->ReadPixels();
  EXPECT_TRUE(Near(At(px, 720, 3, 13), {255, 0, 0, 255}));
  // Quad 61 starts at x = 427 and uses the second texture; 430 is its middle.
  EXPECT_TRUE(Near(At(px, 720, 61 * 7 + 3, 13), {0, 0, 255, 255}));
}

TEST_F(GlRendererTest, LitMeshIsShadedByLightAndAmbient) {
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  // The normals face against the light's direction of travel, which gives the diffuse term its
  // full strength.
  mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  renderer->BeginFrame();
  renderer->Clear(true, Color::black(), true);
  renderer->SetCamera(Matrix4x4::Ortho(-2, 2, -2, 2, -10, 10), {0, 0, -5});
  LightParams light;
  light.direction = {0, 0, 1};  // straight at the quad's face
  light.color = Color::white();
  light.intensity = 0.5f;
  light.ambient = {0.25f, 0.25f, 0.25f, 1};
  renderer->SetLight(light);
  MeshDrawParams p;
  // Green is halved to show that the light scales each channel of the colour: 255 * 0.75 is about
  // 191, and 255 * 0.5 * 0.75 about 96.
  p.color = Color(1, 0.5f, 1, 1);
  renderer->DrawMesh(mesh, Matrix4x4::identity(), p);
  renderer->EndFrame();
  auto px = renderer->ReadPixels();
  // 0.75 of the colour: ambient 0.25 plus the head-on light at 0.5.
  EXPECT_TRUE(Near(At(px, 720, 360, 640), {191, 96, 191, 255}, 4));
}

// The expected rectangle is the largest one of 720:1280 shape, centred in the window. A window
// 1000 wide leaves 280 spare columns, 140 on each side; one 2000 high leaves 720 spare rows, 360
// below and above. A window without width gives an empty rectangle.
TEST(LetterboxTest, KeepsTheAspectInsideAnyWindow) {
  struct Case {
    int dw, dh;
    Rect expected;
  } cases[] = {
      {360, 640, {0, 0, 360, 640}},
      {1000, 1280, {140, 0, 720, 1280}},
      {720, 2000, {0, 360, 720, 1280}},
      {0, 100, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GlRenderer::LetterboxRect(720, 1280, c.dw, c.dh), c.expected) << c.dw << "x" << c.dh;
  }
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(GlRendererTest, PixelsChangedWhileRunningReachTheScreenAfterApply) {
  auto canvas = Texture::Create(2, 1, Color32{0, 0, 255, 255});
  BatchVertex q[4];
  // Draws the same quad each time, so a difference between two frames can come only from the
  // texture.
  auto frame = [&] {
    renderer->BeginFrame();
    renderer->Clear(true, Color::black(), true);
    renderer->SetCamera(Matrix4x4::Ortho(0, 720, 0, 1280, -1, 1), {});
    q[0] = {{0, 0, 0}, {0, 0}, {255, 255, 255, 255}};
    q[1] = {{200, 0, 0}, {1, 0}, {255, 255, 255, 255}};
    q[2] = {{200, 100, 0}, {1, 1}, {255, 255, 255, 255}};
    q[3] = {{0, 100, 0}, {0, 1}, {255, 255, 255, 255}};
    // Point sampling keeps the two texels as flat halves: the left one fills x 0 to 100, the right
    // one 100 to 200. Hence x = 150 shows the edited pixel and x = 50 the untouched one.
    canvas->filter = FilterMode::POINT;
    renderer->AddQuad(canvas.get(), BlendMode::ALPHA, false, q);
    renderer->EndFrame();
    return renderer->ReadPixels();
  };
  EXPECT_TRUE(Near(At(frame(), 720, 150, 50), {0, 0, 255, 255}));
  canvas->SetPixel(1, 0, {255, 255, 0, 255});                      // painting
  EXPECT_TRUE(Near(At(frame(), 720, 150, 50), {0, 0, 255, 255}));  // not yet applied
  canvas->Apply();
  auto px = frame();
  EXPECT_TRUE(Near(At(px, 720, 150, 50), {255, 255, 0, 255}));
  EXPECT_TRUE(Near(At(px, 720, 50, 50), {0, 0, 255, 255}));
}

TEST_F(GlRendererTest, MeshEditsAreUploadedAgain) {
  auto mesh = MeshFactory::Quad(1, 1);
  MeshDrawParams p;
  // Unlit, so the pixels show the plain colour and no light has to be set.
  p.lit = false;
  p.color = Color::green();
  auto frame = [&] {
    renderer->BeginFrame();
    renderer->Clear(true, Color::black(), true);
    renderer->SetCamera(Matrix4x4::Ortho(-2, 2, -2, 2, -10, 10), {});
    renderer->DrawMesh(mesh, Matrix4x4::identity(), p);
    renderer->EndFrame();
    return renderer->ReadPixels();
  };
  EXPECT_TRUE(Near(At(frame(), 720, 360, 640), {0, 255, 0, 255}));
  // Changing the vertices in place is paired with MarkChanged, which must come after the edit and
  // before the next draw.
  for (Vector3& v : mesh->EditVertices()) v.x += 1.5f;  // moved off the centre
  mesh->MarkChanged();
  auto px = frame();
  EXPECT_TRUE(Near(At(px, 720, 360, 640), {0, 0, 0, 255}));
  // The view is 4 units across 720 pixels, 180 a unit, so a move of 1.5 units is 270 pixels.
  EXPECT_TRUE(Near(At(px, 720, 360 + 270, 640), {0, 255, 0, 255}));
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST(GlContextTest, MultisampledFrameResolvesForReadBack) {
  std::string error;
  auto context = GlContext::Create(ContextOptions{}, &error);
  if (!context) GTEST_SKIP() << "no GL context: " << error;
  // The last argument asks for four samples. The machine may not grant them, so Samples() is
  // looked at before the edge is judged, while the plain inside and outside checks run either way.
  GlRenderer renderer(*context, 128, 128, 4);
  ASSERT_TRUE(renderer.Ok()) << renderer.Error();
  renderer.BeginFrame();
  renderer.Clear(true, Color::black(), true);
  renderer.SetCamera(Matrix4x4::Ortho(0, 128, 0, 128, -1, 1), {});
  // A triangle whose long edge crosses pixels diagonally: with samples, edge pixels blend.
  BatchVertex tri[3] = {{{0, 0, 0}, {0, 0}, {255, 255, 255, 255}},
                        {{128, 0, 0}, {1, 0}, {255, 255, 255, 255}},
                        {{0, 128, 0}, {0, 1}, {255, 255, 255, 255}}};
  const uint32_t idx[3] = {0, 1, 2};
  renderer.AddQuads(nullptr, BlendMode::ALPHA, false, tri, 3, idx, 3);
  renderer.EndFrame();
  auto px = renderer.ReadPixels();
  EXPECT_TRUE(Near(GlFixture::At(px, 128, 10, 10), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(GlFixture::At(px, 128, 120, 120), {0, 0, 0, 255}));
  if (renderer.Samples() == 0) GTEST_SKIP() << "no multisampling here";
  int partial = 0;
  for (int x = 0; x < 128; ++x) {
    // The long edge is x + y = 128. The centre of pixel (x, 127 - x) is (x + 0.5, 127.5 - x),
    // which adds up to 128, so the edge runs through the middle of each of these pixels.
    uint8_t v = GlFixture::At(px, 128, x, 127 - x).r;  // pixels on the edge
    // Counts greys only: a pixel that is fully covered or fully empty reads near 255 or 0 and adds
    // nothing.
    partial += v > 20 && v < 235;
  }
  EXPECT_GT(partial, 50);
}

TEST(GlContextTest, SurfacelessEglDrawsTheSameFrame) {
  ContextOptions options;
  options.surfaceless = true;
  std::string error;
  auto context = GlContext::Create(options, &error);
  if (!context) GTEST_SKIP() << "no GL context: " << error;
  GlRenderer renderer(*context, 64, 64);
  ASSERT_TRUE(renderer.Ok()) << renderer.Error();
  renderer.BeginFrame();
  // A clear is enough here, since the test is about getting a working context and reading its
  // frame back without a surface.
  renderer.Clear(true, Color::red(), true);
  renderer.EndFrame();
  auto px = renderer.ReadPixels();
  EXPECT_TRUE(Near(GlFixture::At(px, 64, 32, 32), {255, 0, 0, 255})) << context->Description();
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(GlRendererTest, CopiesOfAMeshWithOneMaterialShareADrawCall) {
  auto mesh = MeshFactory::Quad(0.5f, 0.5f);
  MeshDrawParams green;
  green.lit = false;
  green.color = Color::green();
  MeshDrawParams red = green;
  red.color = Color::red();
  DrawCollector collector;
  // The viewpoint is the same as the one given to SetCamera below.
  collector.Reset({0, 0, -5}, {0, 0, 1});
  collector.AddMesh(mesh, Matrix4x4::Translate({-1, 0, 0}), green, 0, 5);
  collector.AddMesh(mesh, Matrix4x4::Translate({1, 0, 0}), green, 0, 5);
  // Only the colour differs from the two green copies, and that is enough to need a draw call of
  // its own: two in all for three meshes.
  collector.AddMesh(mesh, Matrix4x4::Translate({0, 1, 0}), red, 0, 5);
  renderer->BeginFrame();
  renderer->Clear(true, Color::black(), true);
  renderer->SetCamera(Matrix4x4::Ortho(-2, 2, -2, 2, -10, 10), {0, 0, -5});
  // The collector only gathers until this call, so it must come between SetCamera and EndFrame.
  collector.Submit(*renderer);
  renderer->EndFrame();
  EXPECT_EQ(renderer->DrawCalls(), 2);
  auto px = renderer->ReadPixels();
  // One unit is 180 pixels across but 320 up, as the 4 by 4 view is stretched over 720 by 1280.
  // The quads are half a unit wide and sit a unit from the centre, which stays black.
  EXPECT_TRUE(Near(At(px, 720, 360 - 180, 640), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(At(px, 720, 360 + 180, 640), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(At(px, 720, 360, 640 + 320), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(At(px, 720, 360, 640), {0, 0, 0, 255}));
}

}  // namespace
}  // namespace engine::testing
