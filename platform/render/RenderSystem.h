// Draws the world at the end of every frame and feeds the window's mouse, touch, keys and
// text into the input queue. Created for window and offscreen runs only: a headless run has
// no render system at all (no window, no GL), and the game runs the same without it.
//
// A frame: cameras in ascending depth (each clears by its flags, then opaque meshes, then
// transparent draws by sorting order, far to near), then root canvases in ascending
// sortingOrder over everything. With a screenshot directory and an interval N, every Nth frame
// is written as frame_NNNNNN.png (window or offscreen alike); offscreen, only those frames are drawn.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/world/System.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/scene/DrawCollector.h"

namespace engine {

struct Options;

struct RenderSettingsOptions {
  SurfaceMode surface = SurfaceMode::OFFSCREEN;
  std::string screenshotDir;
  long long screenshotEvery = 0;
};

class RenderSystem : public System {
 public:
  explicit RenderSystem(const RenderSettingsOptions& settings);
  ~RenderSystem() override;

  // False when no GL context could be made (logged); the system then draws nothing.
  bool ok() const { return renderer_ && renderer_->Ok(); }
  int Order() const override { return 1000; }
  void OnPollInput(World& world) override;
  void OnRender(World& world) override;

  // Draws the current world's frame now (tests and tools; OnRender does this every frame).
  void RenderFrame();
  bool WriteScreenshot(const std::string& path) const;
  GlRenderer* renderer() const { return renderer_.get(); }
  GlContext* context() const { return context_.get(); }
  int lastDrawCalls() const { return lastDrawCalls_; }

  // Overlays are drawn over every frame after the screen toolkit, into the frame's own target
  // (the debug console draws itself so); in the order added. The token removes one.
  using Overlay = std::function<void(int width, int height)>;
  static int AddOverlay(Overlay overlay);
  static void RemoveOverlay(int token);

  // Maps a window position (SDL window coordinates) to screen pixels (origin bottom-left).
  static Vector2 WindowToScreen(float x, float y, int windowW, int windowH, int drawableW, int drawableH);

 private:
  void PumpEvents(World& world);
  int FingerSlot(long long fingerId, bool allocate);

  RenderSettingsOptions settings_;
  std::unique_ptr<GlContext> context_;
  std::unique_ptr<GlRenderer> renderer_;
  DrawCollector collector_;
  std::unordered_map<long long, int> fingers_;
  int lastDrawCalls_ = 0;
};

// Adds the systems of this layer for the run mode of the options: the screen toolkit's event
// system always, the render system unless headless. Registers the "render_demo" scene too.
void InstallRenderSystems(World& world, const Options& options);

}  // namespace engine
