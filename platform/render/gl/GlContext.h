// The OpenGL device: an SDL window or an offscreen surface, with one GL 3.3 core (or ES 3.0)
// context made current on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl/WindowPlacement.h"

struct SDL_Window;

namespace engine {

enum class SurfaceMode { WINDOW, OFFSCREEN };

struct ContextOptions {
  SurfaceMode mode = SurfaceMode::OFFSCREEN;
  int windowWidth = 360;  // the window starts at half the reference size and is resizable
  int windowHeight = 640;
  // When set, chooses the window's rectangle from the displays' usable areas (first: the primary).
  std::function<WindowRect(const std::vector<WindowRect>& usableAreas)> placeWindow;
  std::string title = "Loo Levels";
  // Offscreen: go straight to EGL surfaceless instead of SDL's offscreen driver first.
  bool surfaceless = false;
};

class GlContext {
 public:
  // Returns null (and fills error) when no context can be made; a window request with no
  // display falls back to an offscreen surface.
  static std::unique_ptr<GlContext> Create(const ContextOptions& options, std::string* error);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  SurfaceMode Mode() const { return mode; }
  SDL_Window* Window() const { return window; }
  bool IsEs() const { return es; }
  // First line(s) of every shader: the GLSL dialect chosen for this context.
  const std::string& ShaderHeader() const { return shaderHeader; }
  const std::string& Description() const { return description; }
  // Size of the window's default framebuffer in pixels (0×0 offscreen).
  void DrawableSize(int* width, int* height) const;
  void Swap();
  // Refresh rate of the window's display in Hz; 0 offscreen or when the display does not say.
  int RefreshRate() const;
  // The window's position and size in screen coordinates (all zero offscreen).
  WindowRect WindowBounds() const;

  // Identifies the live context (0 when none): GPU handles made under another one are stale.
  static uint64_t CurrentGeneration();

 private:
  GlContext() = default;
  bool Init(const ContextOptions& options, std::string* error);
  // Offscreen without SDL: an EGL display of no platform and a context with no surface.
  bool InitSurfaceless(std::string* error);

  SurfaceMode mode = SurfaceMode::OFFSCREEN;
  SDL_Window* window = nullptr;
  void* sdlContext = nullptr;
  void* eglDisplay = nullptr;
  void* eglContext = nullptr;
  bool ownsVideo = false;
  bool es = false;
  std::string shaderHeader;
  std::string description;
  uint64_t generation = 0;
};

}  // namespace engine
