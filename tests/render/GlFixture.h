// One offscreen GL context per test; tests skip with the reason when none can be made.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlRenderer.h"

namespace engine::testing {

// Each test gets its own context and renderer at 720 by 1280, and a skip in SetUp keeps the test
// body from running with a null pointer.
class GlFixture : public ::testing::Test {
 public:
  // Pixel of bottom-up RGBA rows.
  static Color32 At(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    // Rows are packed with no padding, four bytes a pixel: at width 720, (125, 230) starts at byte
    // (230 * 720 + 125) * 4 = 662900.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

 protected:
  void SetUp() override {
    std::string error;
    ContextOptions options;
    options.mode = SurfaceMode::OFFSCREEN;
    context = GlContext::Create(options, &error);
    if (!context) GTEST_SKIP() << "no GL context: " << error;
    renderer = std::make_unique<GlRenderer>(*context, 720, 1280);
    if (!renderer->Ok()) GTEST_SKIP() << "renderer set-up failed: " << renderer->Error();
  }
  // The renderer works on the context, so it goes first. This also runs after a skip, when either
  // pointer may be null.
  void TearDown() override {
    renderer.reset();
    context.reset();
  }
  std::unique_ptr<GlContext> context;
  std::unique_ptr<GlRenderer> renderer;
};

// Alpha is not compared.
inline bool Near(Color32 a, Color32 b, int tolerance = 3) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}

}  // namespace engine::testing
