// CPU time of one frame of 200 sprites, 50 meshes and 30 text labels on an offscreen GL context
// (llvmpipe in CI), and the draw calls that frame takes. BuildFrame is the engine's own work
// (collect, sort, batch, lay out; GL calls skipped); BuildAndSubmitFrame adds the GL calls, which
// on llvmpipe include the driver's vertex shading on the calling thread.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureFactory.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/SpriteRenderer.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/UiBuilder.h"

namespace {

using namespace engine;

struct Scene {
  TestWorld tw;
  RenderSystem* render = nullptr;
  std::vector<Text*> labels;

  Scene() {
    render = tw.world().AddSystem<RenderSystem>(RenderSettingsOptions{});
    if (!render->ok()) return;
    GameObject* cam = GameObject::Create("cam");
    cam->SetTag("MainCamera");
    cam->transform->SetPosition({0, 0, -12});
    cam->AddComponent<Camera>();
    GameObject::Create("light")->AddComponent<Light>()->transform->SetEulerAngles({50, -30, 0});

    // One sprite sheet: four emoji side by side, as a packed atlas would hold them.
    auto sheet = Texture::Create(4 * 136, 128);
    const char* pics[] = {Emoji::POOP, Emoji::DUCK, Emoji::PAPER_ROLL, Emoji::TOILET};
    for (int i = 0; i < 4; ++i) {
      SpritePtr e = Emoji::GetSprite(pics[i]);
      if (!e) continue;
      for (int y = 0; y < e->texture->Height() && y < 128; ++y)
        for (int x = 0; x < e->texture->Width() && x < 136; ++x)
          sheet->SetPixel(i * 136 + x, y, e->texture->GetPixel(x, y));
    }
    for (int i = 0; i < 200; ++i) {
      GameObject* go = GameObject::Create("sprite");
      go->transform->SetPosition({-4.0f + (i % 20) * 0.42f, -6.0f + (i / 20) * 1.2f, 0.01f * (i % 7)});
      auto* sr = go->AddComponent<SpriteRenderer>();
      sr->sprite = Sprite::Create(sheet, Rect(float((i % 4) * 136), 0, 136, 128), {0.5f, 0.5f}, 300.0f);
    }
    std::shared_ptr<Mesh> meshes[] = {MeshFactory::Box(), MeshFactory::Cylinder(0.4f, 0.8f), MeshFactory::Sphere(0.4f)};
    MaterialPtr mats[] = {Material::Create(Palette::PORCELAIN), Material::Create(Palette::WATER_BLUE),
                          Material::Create(Palette::POOP_BROWN)};
    for (int i = 0; i < 50; ++i) {
      GameObject* go = GameObject::Create("mesh");
      go->transform->SetPosition({-4.0f + (i % 10) * 0.9f, -2.0f + (i / 10) * 0.9f, 3});
      go->transform->SetEulerAngles({float(i * 7), float(i * 13), 0});
      go->AddComponent<MeshFilter>()->mesh = meshes[i % 3];
      go->AddComponent<MeshRenderer>()->SetSharedMaterial(mats[i % 3]);
    }
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas", 0);
    for (int i = 0; i < 30; ++i) {
      labels.push_back(UiBuilder::CreateText("label", canvas->transform, "Label number " + std::to_string(i), 32,
                                             Palette::INK, {0, 1}, {300, 40},
                                             {170.0f + (i % 2) * 360.0f, -40.0f - (i / 2) * 42.0f}));
    }
    tw.Step(2);  // labels rasterised once here; frames below reuse them
  }
};

Scene* SharedScene() {
  static Scene* scene = new Scene();
  return scene;
}

void BM_BuildFrame(benchmark::State& state) {
  Scene* s = SharedScene();
  if (!s->render->ok()) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  s->render->renderer()->SetDryRun(true);
  for (auto _ : state) s->render->RenderFrame();
  s->render->renderer()->SetDryRun(false);
  state.counters["draw_calls"] = s->render->lastDrawCalls();
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMicrosecond);

void BM_BuildAndSubmitFrame(benchmark::State& state) {
  Scene* s = SharedScene();
  if (!s->render->ok()) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  int rasters = 0;
  for (Text* t : s->labels) rasters -= t->rasterCount();
  for (auto _ : state) s->render->RenderFrame();
  for (Text* t : s->labels) rasters += t->rasterCount();
  glFinish();
  state.counters["draw_calls"] = s->render->lastDrawCalls();
  state.counters["text_rasters"] = rasters;
}
BENCHMARK(BM_BuildAndSubmitFrame)->Unit(benchmark::kMicrosecond);

// The same frame including the wait for llvmpipe to finish drawing it (for reference only).
void BM_FrameUntilDrawn(benchmark::State& state) {
  Scene* s = SharedScene();
  if (!s->render->ok()) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  for (auto _ : state) {
    s->render->RenderFrame();
    glFinish();
  }
  state.counters["draw_calls"] = s->render->lastDrawCalls();
}
BENCHMARK(BM_FrameUntilDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
