/*
 * Makes a GL context on a window, on a hidden SDL window or on EGL with no surface at all, falling
 * back from one to the next until one works. Each success leaves the context current, picks the
 * matching shader header and takes a new generation number as the live one. Code holding GL
 * handles compares generations to tell whether its handles still belong to the live context.
 */
#include "platform/render/gl/GlContext.h"

#include <SDL2/SDL.h>
#ifndef __EMSCRIPTEN__
#include <epoxy/egl.h>
#endif

#include "platform/render/gl/Gl.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/engine/log/Log.h"

namespace engine {

namespace {
// 0 means no live context; numbering starts at 1, so no context ever gets 0.
uint64_t liveGeneration = 0;
uint64_t nextGeneration = 1;

bool StartVideo(const char* driver, std::string* error) {
  // The hint is read when video starts, so it has to be set first. A null driver leaves the choice
  // to SDL.
  if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  return true;
}

std::vector<WindowRect> UsableAreas() {
  std::vector<WindowRect> areas;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    // Displays that fail or report an empty area are left out, so the list can be empty and its
    // indices need not match SDL's display numbers.
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) areas.push_back({r.x, r.y, r.w, r.h});
  }
  return areas;
}
}  // namespace

uint64_t GlContext::CurrentGeneration() { return liveGeneration; }

// Offscreen tries EGL first if asked, then SDL, then EGL; a window tries SDL, then hidden SDL,
// then EGL. `error` isn't cleared on success, so it can hold an earlier attempt's message; only a
// null result means failure.
std::unique_ptr<GlContext> GlContext::Create(const ContextOptions& options, std::string* error) {
  std::unique_ptr<GlContext> context(new GlContext());
  if (options.mode == SurfaceMode::OFFSCREEN && options.surfaceless && context->InitSurfaceless(error)) return context;
  // Each attempt gets a fresh object, because a failed one may have changed its mode already.
  context.reset(new GlContext());
  if (context->Init(options, error)) return context;
  if (options.mode == SurfaceMode::OFFSCREEN) {
    context.reset(new GlContext());
    if (context->InitSurfaceless(error)) return context;
  }
  if (options.mode == SurfaceMode::WINDOW) {
    Log::Warning("[Render] no window (" + (error ? *error : std::string()) + "): rendering offscreen");
    ContextOptions offscreen = options;
    offscreen.mode = SurfaceMode::OFFSCREEN;
    context.reset(new GlContext());
    if (context->Init(offscreen, error)) return context;
    context.reset(new GlContext());
    if (context->InitSurfaceless(error)) return context;
  }
  return nullptr;
}

bool GlContext::InitSurfaceless(std::string* error) {
  mode = SurfaceMode::OFFSCREEN;
#ifdef __EMSCRIPTEN__
  // The browser's only GL is the canvas's WebGL context, which SDL makes.
  if (error) *error = "no EGL in the browser";
  return false;
#else
  // Client extensions name the platforms; the display entry point exists only with them.
  const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!client || !std::strstr(client, "EGL_EXT_platform_base") ||
      !std::strstr(client, "EGL_MESA_platform_surfaceless")) {
    if (error) *error = "EGL has no surfaceless platform";
    return false;
  }
  EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    if (error) *error = "no surfaceless EGL display";
    return false;
  }
  struct Attempt {
    EGLenum api;
    EGLint renderable;
    std::vector<EGLint> attribs;
    bool es;
  };
  const Attempt attempts[] = {{EGL_OPENGL_API,
                               EGL_OPENGL_BIT,
                               {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE},
                               false},
                              {EGL_OPENGL_ES_API, EGL_OPENGL_ES3_BIT, {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE}, true}};
  for (const Attempt& a : attempts) {
    // EGL looks for window configs unless told otherwise, and this platform has no windows, so
    // pbuffer support is asked for.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, a.renderable, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) continue;
    // Selects which API eglCreateContext makes a context for, so it has to come before that call.
    if (!eglBindAPI(a.api)) continue;
    EGLContext ctx = eglCreateContext(display, config, EGL_NO_CONTEXT, a.attribs.data());
    if (ctx == EGL_NO_CONTEXT) continue;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
      eglDestroyContext(display, ctx);
      continue;
    }
    // Stored only once the context is current, so a null eglContext after the loop means that both
    // attempts failed.
    eglDisplay = display;
    eglContext = ctx;
    es = a.es;
    break;
  }
  if (!eglContext) {
    // The destructor skips EGL clean-up when eglContext is null, so the display is closed here.
    eglTerminate(display);
    if (error) *error = "no surfaceless EGL context";
    return false;
  }
  // GLSL ES needs a default float precision in fragment shaders, so the ES header carries one.
  shaderHeader = es ? "#version 300 es\nprecision mediump float;\n" : "#version 330 core\n";
  description = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " | " +
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + " | EGL surfaceless";
  generation = nextGeneration++;
  liveGeneration = generation;
  return true;
#endif
}

bool GlContext::Init(const ContextOptions& options, std::string* error) {
  mode = options.mode;
  const char* envDriver = std::getenv("SDL_VIDEODRIVER");
  // Offscreen uses SDL's offscreen driver (an EGL pbuffer) unless the caller forced a driver.
  const char* driver = (mode == SurfaceMode::OFFSCREEN && !envDriver) ? "offscreen" : nullptr;
  if (!StartVideo(driver, error)) return false;
  ownsVideo = true;
  // The environment can force the offscreen driver on a window run. The mode then follows what was
  // really opened, so Swap and the size queries treat it as windowless.
  if (mode == SurfaceMode::WINDOW && std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0) {
    mode = SurfaceMode::OFFSCREEN;
  }

  struct Attempt {
    int profile, major, minor;
    bool es;
  };
#ifdef __EMSCRIPTEN__
  const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};  // WebGL 2
#else
  const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
#endif
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (mode == SurfaceMode::WINDOW)
    flags |= SDL_WINDOW_RESIZABLE;
  else
    flags |= SDL_WINDOW_HIDDEN;
  for (const Attempt& a : attempts) {
    // SDL reads these attributes when it creates the window, so each attempt sets them afresh and
    // makes its own window.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // all drawing goes to our own framebuffer
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    int w = mode == SurfaceMode::WINDOW ? options.windowWidth : 16;
    int h = mode == SurfaceMode::WINDOW ? options.windowHeight : 16;
    if (mode == SurfaceMode::WINDOW && options.placeWindow) {
      // The callback replaces both the centred position and the requested size, and may be given
      // an empty list.
      WindowRect r = options.placeWindow(UsableAreas());
      x = r.x, y = r.y, w = r.width, h = r.height;
    }
    window = SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags);
    if (!window) {
      if (error) *error = SDL_GetError();
      continue;
    }
    sdlContext = SDL_GL_CreateContext(window);
    if (sdlContext) {
      es = a.es;
      break;
    }
    if (error) *error = SDL_GetError();
    SDL_DestroyWindow(window);
    // Cleared so that the destructor doesn't destroy the same window again.
    window = nullptr;
  }
  if (!sdlContext) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Video was shut down just above; leaving this true would make the destructor shut it down
    // twice.
    ownsVideo = false;
    return false;
  }
  SDL_GL_MakeCurrent(window, sdlContext);
  if (mode == SurfaceMode::WINDOW) SDL_GL_SetSwapInterval(1);
  shaderHeader = es ? "#version 300 es\nprecision mediump float;\n" : "#version 330 core\n";
  description = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " | " +
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + " | " + SDL_GetCurrentVideoDriver();
  generation = nextGeneration++;
  liveGeneration = generation;
  return true;
}

GlContext::~GlContext() {
#ifndef __EMSCRIPTEN__
  if (eglContext) {
    // Cleared only if this context is still the live one: destroying generation 1 after 2 was made
    // leaves 2 live.
    if (liveGeneration == generation) liveGeneration = 0;
    // EGL puts off destroying a context that is still current, so it is released first.
    eglMakeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(eglDisplay, eglContext);
    eglTerminate(eglDisplay);
  }
#endif
  if (sdlContext) {
    if (liveGeneration == generation) liveGeneration = 0;
    SDL_GL_DeleteContext(sdlContext);
  }
  // The window goes after its context and before the video subsystem that both depend on.
  if (window) SDL_DestroyWindow(window);
  if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Gives 0×0 when there is no visible window. The size is in pixels, which on high-DPI displays can
// exceed the size from WindowBounds.
void GlContext::DrawableSize(int* width, int* height) const {
  *width = 0;
  *height = 0;
  if (window && mode == SurfaceMode::WINDOW) SDL_GL_GetDrawableSize(window, width, height);
}

int GlContext::RefreshRate() const {
  if (!window || mode != SurfaceMode::WINDOW) return 0;
  SDL_DisplayMode m;
  // SDL reports a failed display lookup as a negative index, which falls back to display 0. A
  // result of 0 means the rate is unknown.
  if (SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(window), 0), &m) != 0) return 0;
  return m.refresh_rate;
}

WindowRect GlContext::WindowBounds() const {
  WindowRect r;
  if (!window || mode != SurfaceMode::WINDOW) return r;
  SDL_GetWindowPosition(window, &r.x, &r.y);
  SDL_GetWindowSize(window, &r.width, &r.height);
  return r;
}

void GlContext::Swap() {
  if (window && mode == SurfaceMode::WINDOW) SDL_GL_SwapWindow(window);
}

}  // namespace engine
