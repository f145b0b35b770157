/*
 * Connects the world to the window and the GL renderer. Each poll drains SDL's events into the
 * world's input queue, turning window coordinates into screen ones; each render draws the lit
 * scene camera by camera, then the canvases, then registered overlays, and presents the result. If
 * the GL context cannot be created, the system stays in the world but draws nothing. Overlays are
 * shared by all instances, while finger slots belong to one.
 */
#include "platform/render/RenderSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/engine/app/Application.h"
#include "platform/engine/app/Options.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/world/World.h"
#include "platform/render/demo/RenderDemo.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/RenderRegistry.h"
#include "platform/render/scene/Renderer.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/EventSystem.h"
#include "platform/store/Preferences.h"

namespace engine {

RenderSystem::RenderSystem(const RenderSettingsOptions& settings) : settings_(settings) {
  std::string error;
  ContextOptions options;
  options.mode = settings.surface;
  if (settings.surface == SurfaceMode::WINDOW)
    options.placeWindow = [](const std::vector<WindowRect>& areas) {
      return WindowPlacement::Choose(store::PreferenceStore::Shared(), areas);
    };
  context_ = GlContext::Create(options, &error);
  // Returning here leaves renderer_ null, so later code has to check before drawing or polling.
  if (!context_) {
    Log::Error("[Render] no GL context, nothing will be drawn: " + error);
    return;
  }
  // Multisampling only in a window: on a software rasteriser (CI, offscreen) it costs 4× the frame.
  int samples = context_->Mode() == SurfaceMode::WINDOW ? 4 : 0;
  renderer_ = std::make_unique<GlRenderer>(*context_, Screen::width(), Screen::height(), samples);
  Log::Info("[Render] " + context_->Description());
  // Text input, refresh rate and the remembered placement only have meaning with a real window, so
  // offscreen runs skip them and leave the stored placement alone.
  if (context_->Mode() == SurfaceMode::WINDOW) {
    SDL_StartTextInput();
    Screen::SetRefreshRate(context_->RefreshRate());
    WindowPlacement::Remember(store::PreferenceStore::Shared(), context_->WindowBounds());
    Log::Info("[Render] display refresh " + std::to_string(context_->RefreshRate()) + " Hz (0: not known, 60 used)");
  }
}

RenderSystem::~RenderSystem() {
  // The renderer was built on the context and must go first, while that context still exists.
  renderer_.reset();
  context_.reset();
}

// Maps window coordinates (y down) to screen coordinates (y up) by way of drawable pixels and the
// letterbox rectangle. With a 500x800 window, a 1000x1600 drawable, the picture at (100, 0, 800,
// 1600) and a 400x800 screen, point (150, 200) becomes pixel (300, 400) and then screen (100,
// 600). Points in the bars are clamped to the nearest edge. An empty window or picture gives (0,
// 0), which also avoids dividing by zero.
Vector2 RenderSystem::WindowToScreen(float x, float y, int ww, int wh, int dw, int dh) {
  if (ww <= 0 || wh <= 0) return {};
  float sx = static_cast<float>(dw) / ww, sy = static_cast<float>(dh) / wh;
  Rect r = GlRenderer::LetterboxRect(Screen::width(), Screen::height(), dw, dh);
  if (r.width <= 0 || r.height <= 0) return {};
  float px = (x * sx - r.x) / r.width * Screen::width();
  float py = Screen::height() - (y * sy - r.y) / r.height * Screen::height();
  return {std::clamp(px, 0.0f, float(Screen::width())), std::clamp(py, 0.0f, float(Screen::height()))};
}

// Gives a finger the lowest free pointer slot and keeps it there until it lifts. If slots 0 and 1
// are held and 0 lifts, the next finger gets 0 while the other stays at 1. Returns -1 for an
// unknown finger when allocate is false, or when all slots are taken.
int RenderSystem::FingerSlot(long long id, bool allocate) {
  if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  for (int slot = 0; slot < InputState::MAX_POINTERS; ++slot) {
    bool used = std::any_of(fingers_.begin(), fingers_.end(), [slot](auto& f) { return f.second == slot; });
    if (!used) return fingers_[id] = slot;
  }
  return -1;
}

namespace {
int MapKey(SDL_Keycode k) {
  if (k >= 'a' && k <= 'z') return k;
  if (k >= '0' && k <= '9') return k;
  switch (k) {
    case SDLK_BACKSPACE:
      return KeyCode::BACKSPACE;
    case SDLK_TAB:
      return KeyCode::TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::RETURN;
    case SDLK_ESCAPE:
      return KeyCode::ESCAPE;
    case SDLK_SPACE:
      return KeyCode::SPACE;
    case SDLK_DELETE:
      return KeyCode::DELETE_KEY;
    case SDLK_UP:
      return KeyCode::UP_ARROW;
    case SDLK_DOWN:
      return KeyCode::DOWN_ARROW;
    case SDLK_RIGHT:
      return KeyCode::RIGHT_ARROW;
    case SDLK_LEFT:
      return KeyCode::LEFT_ARROW;
    case SDLK_LSHIFT:
      return KeyCode::LEFT_SHIFT;
    case SDLK_AC_BACK:
      return KeyCode::BACK;
    default:
      // Remaining printable ASCII keys keep their own code; everything else becomes NONE, which
      // the caller drops.
      return k > 32 && k < 127 ? k : KeyCode::NONE;
  }
}

// Decodes UTF-8 into code points. The lead byte tells how many bytes follow, and the mask strips
// its length bits: for C3 A9, extra is 1, C3 & 1F is 3, and (3 << 6) | 29 gives E9 (all hex). The
// inner loop also tests for the terminator, so a sequence cut short cannot run past the end of the
// string.
void InjectUtf8(InputQueue& q, const char* s) {
  for (size_t i = 0; s[i];) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : 3;
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    ++i;
    for (int k = 0; k < extra && s[i]; ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    q.InjectText(cp);
  }
}
}  // namespace

void RenderSystem::OnPollInput(World& world) {
  if (context_ && context_->Mode() == SurfaceMode::WINDOW) PumpEvents(world);
}

void RenderSystem::PumpEvents(World& world) {
  InputQueue& q = world.inputQueue();
  int ww = 0, wh = 0, dw = 0, dh = 0;
  // Sizes are read once per pump, and all events drained in it are converted with them.
  SDL_GetWindowSize(context_->Window(), &ww, &wh);
  context_->DrawableSize(&dw, &dh);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Application::HandleWindowEvent(WindowEvent::CLOSE);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // SDL also reports touches as mouse events under this id; taking them would press the
        // pointer twice, since the finger events below already cover them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (e.type == SDL_MOUSEBUTTONDOWN)
          q.InjectPointerDown(WindowToScreen(e.button.x, e.button.y, ww, wh, dw, dh));
        else
          q.InjectPointerUp(WindowToScreen(e.button.x, e.button.y, ww, wh, dw, dh));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        q.InjectPointerMove(WindowToScreen(e.motion.x, e.motion.y, ww, wh, dw, dh));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Only a touch-down may claim a slot. Movement or release of a finger that never got one
        // finds -1 and is ignored.
        int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (slot < 0) break;
        // SDL gives finger positions as fractions of the window, so they are scaled to window
        // units first.
        Vector2 p = WindowToScreen(e.tfinger.x * ww, e.tfinger.y * wh, ww, wh, dw, dh);
        if (e.type == SDL_FINGERDOWN)
          q.InjectPointerDown(p, slot);
        else if (e.type == SDL_FINGERMOTION)
          q.InjectPointerMove(p, slot);
        else {
          q.InjectPointerUp(p, slot);
          // Frees the slot, but only after the release has been sent with it.
          fingers_.erase(e.tfinger.fingerId);
        }
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Auto-repeat is dropped so that a held key counts as one press; repeated characters still
        // arrive as text input.
        if (e.key.repeat) break;
        int key = MapKey(e.key.keysym.sym);
        if (key == KeyCode::NONE) break;
        if (e.type == SDL_KEYDOWN)
          q.InjectKeyDown(key);
        else
          q.InjectKeyUp(key);
        break;
      }
      case SDL_TEXTINPUT:
        InjectUtf8(q, e.text.text);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::HandleWindowEvent(WindowEvent::FOCUS_GAINED);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::HandleWindowEvent(WindowEvent::FOCUS_LOST);
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::HandleWindowEvent(WindowEvent::MINIMIZED);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) Application::HandleWindowEvent(WindowEvent::RESTORED);
#ifdef __EMSCRIPTEN__
        // A page in a background tab is the phone app sent away: paused, its progress saved.
        if (e.window.event == SDL_WINDOWEVENT_HIDDEN) Application::HandleWindowEvent(WindowEvent::MINIMIZED);
        if (e.window.event == SDL_WINDOWEVENT_SHOWN) Application::HandleWindowEvent(WindowEvent::RESTORED);
#endif
        if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          // Saved with the other preferences at pause and quit.
          WindowPlacement::Remember(store::PreferenceStore::Shared(), context_->WindowBounds());
          Screen::SetRefreshRate(context_->RefreshRate());  // it may have moved to another display
        }
        break;
      default:
        break;
    }
  }
}

namespace {
// A static inside a function is created on first use, so overlays can be registered during static
// initialisation and before any render system exists.
std::vector<std::pair<int, RenderSystem::Overlay>>& Overlays() {
  static std::vector<std::pair<int, RenderSystem::Overlay>> overlays;
  return overlays;
}
}  // namespace

int RenderSystem::AddOverlay(Overlay overlay) {
  // Tokens start at 1 and are not handed out again after removal, so an old token cannot remove a
  // newer overlay.
  static int next = 1;
  Overlays().emplace_back(next, std::move(overlay));
  return next++;
}

void RenderSystem::RemoveOverlay(int token) {
  auto& o = Overlays();
  o.erase(std::remove_if(o.begin(), o.end(), [&](const auto& e) { return e.first == token; }), o.end());
}

// Draws one frame without presenting it. The order matters: cameras in depth order, then the
// canvases over them, then the overlays on top.
void RenderSystem::RenderFrame() {
  if (!ok()) return;
  World* world = World::Current();
  GlRenderer& r = *renderer_;
  const int w = r.Width(), h = r.Height();
  const Rect full(0, 0, float(w), float(h));
  r.BeginFrame();
  r.SetViewport(full);
  // Blackens the full target first, so areas outside every camera's rectangle do not keep old
  // pixels.
  r.Clear(true, Color::black(), true);

  LightParams light;
  light.ambient = RenderSettings::ambientLight;
  if (Light* l = Light::main()) {
    light.direction = l->transform->forward();
    light.color = l->color;
    light.intensity = l->intensity;
  } else {
    // With no main light, a fixed slanting direction keeps faces distinguishable; intensity stays
    // at the LightParams default.
    light.direction = Vector3(0.2f, -1.0f, 0.4f);
    light.color = RenderSettings::fallbackLightColor;
  }
  r.SetLight(light);

  std::vector<Camera*> cameras;
  for (Camera* c : RenderRegistry::cameras)
    if (c->gameObject->world() == world) cameras.push_back(c);
  // A stable sort keeps cameras of equal depth in registry order, so their stacking does not
  // flicker between frames.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  for (Camera* cam : cameras) {
    Rect px = cam->pixelRect();
    if (px.width <= 0 || px.height <= 0) continue;
    r.SetViewport(px);
    switch (cam->clearFlags) {
      case CameraClearFlags::SKYBOX:
      case CameraClearFlags::SOLID_COLOR:
        r.Clear(true, cam->backgroundColor, true);
        break;
      case CameraClearFlags::DEPTH:
        // Keeps the colours already drawn and resets only depth, so this camera's objects land on
        // top of the earlier cameras' picture.
        r.Clear(false, {}, true);
        break;
      case CameraClearFlags::NOTHING:
        break;
    }
    r.SetCamera(cam->viewProjectionMatrix(), cam->transform->position());
    collector_.Reset(cam->transform->position(), cam->transform->forward());
    for (Renderer* rend : RenderRegistry::renderers) {
      GameObject* o = rend->gameObject;
      // Each layer is one bit of the mask: layer 5 is drawn only if bit value 32 is set.
      if (o->world() != world || !(cam->cullingMask & (1u << o->layer()))) continue;
      rend->Collect(*cam, collector_);
    }
    // Must happen before the next camera replaces the viewport, the matrices and the collector's
    // contents.
    collector_.Submit(r);
  }

  r.SetViewport(full);
  r.SetScissor(nullptr);
  // Clears depth alone, so scene geometry cannot hide the interface while its colours remain
  // underneath.
  r.Clear(false, {}, true);
  // One unit equals one pixel, with (0, 0) at the bottom left, the same layout WindowToScreen
  // produces for input.
  r.SetCamera(Matrix4x4::Ortho(0, float(w), 0, float(h), -1000, 1000), {});
  for (Canvas* c : Canvas::RootCanvases()) {
    c->Rebuild();
    c->Draw(r);
  }
  if (!Overlays().empty()) {
    r.Flush();  // the overlays draw with their own GL state; the renderer's batch goes first
    // Iterates over a copy, so an overlay may add or remove overlays while running; such changes
    // take effect in the next frame.
    auto overlays = Overlays();
    for (auto& [token, overlay] : overlays) overlay(w, h);
    r.BeginOverlayFreeState();
  }
  r.EndFrame();
  lastDrawCalls_ = r.DrawCalls();
  if (r.FrameCount() % 300 == 0) r.CollectUnusedMeshes();
}

bool RenderSystem::WriteScreenshot(const std::string& path) const { return ok() && renderer_->WriteScreenshot(path); }

void RenderSystem::OnRender(World&) {
  if (!ok()) return;
  // Testing screenshotEvery > 0 first keeps the remainder from dividing by zero. With a value of
  // 10, frames 0, 10, 20 and so on are written.
  const bool shoot = !settings_.screenshotDir.empty() && settings_.screenshotEvery > 0 &&
                     Time::frameCount() % settings_.screenshotEvery == 0;
  // Offscreen nobody sees a frame that is not written: a software rasteriser's time is saved.
  if (!shoot && context_->Mode() == SurfaceMode::OFFSCREEN && !settings_.screenshotDir.empty()) return;
  RenderFrame();
  if (shoot) {
    char name[64];
    // Six padded digits keep the files in frame order when sorted by name: frame 42 becomes
    // frame_000042.png.
    std::snprintf(name, sizeof(name), "/frame_%06d.png", Time::frameCount());
    WriteScreenshot(settings_.screenshotDir + name);
  }
  renderer_->Present();
}

void InstallRenderSystems(World& world, const Options& options) {
  // The checks here make repeated calls harmless for the scene registration and for a world that
  // already has an EventSystem.
  if (!SceneManager::IsRegistered(RenderDemo::SCENE_NAME)) RenderDemo::Register();
  if (!world.GetSystem<EventSystem>()) world.AddSystem<EventSystem>();
  // Headless worlds keep the EventSystem added above but get no RenderSystem, so no GL context is
  // requested.
  if (options.mode == RunMode::HEADLESS) return;
  RenderSettingsOptions s;
  s.surface = options.mode == RunMode::WINDOW ? SurfaceMode::WINDOW : SurfaceMode::OFFSCREEN;
  s.screenshotDir = options.screenshotDir;
  s.screenshotEvery = options.screenshotEvery;
  world.AddSystem<RenderSystem>(s);
}

}  // namespace engine
