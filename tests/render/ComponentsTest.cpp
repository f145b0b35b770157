/*
 * Exercises the render components and UI widgets without a window: materials, choice of main light
 * and camera across stacked scenes, particles, trails, text input, fades, label drawing and window
 * mapping. Most tests build a small world, change a component and step frames or call its update
 * directly, then compare its state. Scene tests register their builders first and load afterwards,
 * since loading goes by the registered name.
 */
#include <gtest/gtest.h>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/LineRenderer.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/ParticleSystem.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/EventSystem.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/InputField.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/UiBuilder.h"

namespace engine {
namespace {

TEST(MaterialTest, NamedPropertiesAndDefaults) {
  Material m;
  EXPECT_EQ(m.GetColor("_Color"), Color::white());
  EXPECT_EQ(m.GetColor("_MixColor"), Color::clear());
  EXPECT_EQ(m.GetVector("_MainTex_ST"), Vector4(1, 1, 0, 0));
  m.SetTextureOffset("_MainTex", {0, 0.25f});
  m.SetTextureScale("_MainTex", {1, 3});
  // Scale sits in the first two components and offset in the last two. The scale was set after the
  // offset, so this also shows that neither setter overwrites the other's half.
  EXPECT_EQ(m.GetVector("_MainTex_ST"), Vector4(1, 3, 0, 0.25f));
  m.SetTexture("_MaskTex", Texture::Create(2, 2));
  EXPECT_TRUE(m.GetTexture("_MaskTex"));
  m.SetTexture("_MaskTex", nullptr);  // the cleaning level removes its dirt mask this way
  EXPECT_FALSE(m.DrawParams().maskTex);
}

TEST(MaterialTest, RendererCopyLeavesTheSharedMaterialAlone) {
  TestWorld tw;
  auto shared = Material::Create(Color::red());
  MeshRenderer* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
  MeshRenderer* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  // The first call gives this renderer a copy of its own, so a colour change through it cannot
  // reach b, which still uses the shared material.
  Material* own = a->material();
  EXPECT_EQ(a->material(), own);  // one copy, made once
  own->SetColor("_MixColor", Color(1, 1, 1, 0.5f));
  EXPECT_EQ(shared->GetColor("_MixColor"), Color::clear());
  EXPECT_EQ(b->sharedMaterial(), shared);
  EXPECT_EQ(own->color(), Color::red());
}

TEST(LightTest, TheLatestLoadedSceneLightsTheFrame) {
  // Start-up scene with its light, then a level loaded on top that brings its own.
  SceneManager::RegisterScene("LightBoot", [](Scene) { GameObject::Create("BootLight")->AddComponent<Light>(); });
  SceneManager::RegisterScene("LightLevel", [](Scene) {
    // The point lamp is created before the level's other light, yet it must not be picked as the
    // main one.
    GameObject::Create("Lamp")->AddComponent<Light>()->type = LightType::POINT;
    GameObject::Create("LevelLight")->AddComponent<Light>();
  });
  SceneManager::RegisterScene("DarkLevel", [](Scene) { GameObject::Create("NoLight"); });
  TestWorld tw;
  SceneManager::LoadScene("LightBoot");
  ASSERT_TRUE(Light::main());
  EXPECT_EQ(Light::main()->gameObject->name, "BootLight");

  auto level = SceneManager::LoadSceneAsync("LightLevel", LoadSceneMode::ADDITIVE);
  // The asynchronous load completes within a frame, so its result is read only after a step.
  tw.Step();
  ASSERT_TRUE(level->isDone());
  EXPECT_EQ(Light::main()->gameObject->name, "LevelLight");
  // A level without a light on top keeps the one below it.
  auto dark = SceneManager::LoadSceneAsync("DarkLevel", LoadSceneMode::ADDITIVE);
  tw.Step();
  EXPECT_EQ(Light::main()->gameObject->name, "LevelLight");

  // The level's light switched off (its roots deactivated before an unload) gives the start-up light back.
  GameObject* levelLight = Light::main()->gameObject;
  levelLight->SetActive(false);
  EXPECT_EQ(Light::main()->gameObject->name, "BootLight");
  // Switched on again first, so that the unload alone has to hand the role back to the start-up
  // light.
  levelLight->SetActive(true);
  SceneManager::UnloadSceneAsync(level->scene());
  tw.Step();
  EXPECT_EQ(Light::main()->gameObject->name, "BootLight");
}

TEST(MainCameraTest, TheLatestLoadedSceneLooksThroughItsMainCamera) {
  // Tagged before the camera is added, so the tag is already there when the component comes to
  // life.
  auto tagged = [](const char* name) {
    GameObject* go = GameObject::Create(name);
    go->SetTag("MainCamera");
    go->AddComponent<Camera>();
  };
  SceneManager::RegisterScene("CamBoot", [tagged](Scene) { tagged("BootCamera"); });
  SceneManager::RegisterScene("CamLevel", [tagged](Scene) {
    GameObject::Create("Helper")->AddComponent<Camera>();  // untagged: never the main one
    tagged("LevelCamera");
  });
  TestWorld tw;
  SceneManager::LoadScene("CamBoot");
  ASSERT_TRUE(Camera::main());
  EXPECT_EQ(Camera::main()->gameObject->name, "BootCamera");
  auto level = SceneManager::LoadSceneAsync("CamLevel", LoadSceneMode::ADDITIVE);
  tw.Step();
  ASSERT_TRUE(level->isDone());
  EXPECT_EQ(Camera::main()->gameObject->name, "LevelCamera");
  // With the level gone, the earlier scene's camera has to take over again without being touched.
  SceneManager::UnloadSceneAsync(level->scene());
  tw.Step();
  EXPECT_EQ(Camera::main()->gameObject->name, "BootCamera");
}

TEST(ParticleSystemTest, BurstLivesItsLifetimeAndStopsEmitting) {
  TestWorld tw;
  auto* ps = GameObject::Create("ps")->AddComponent<ParticleSystem>();
  // Stopped first so that only the explicit Emit call adds particles to the count.
  ps->Stop(true);
  ps->startLifetime = 0.5f;
  ps->maxParticles = 10;
  ps->Emit(25);
  EXPECT_EQ(ps->particleCount(), 10);  // capped
  ps->Simulate(0.4f);
  EXPECT_EQ(ps->particleCount(), 10);
  // The total age is now 0.6 s, past the 0.5 s lifetime, so the whole burst goes at once.
  ps->Simulate(0.2f);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->rateOverTime = 20;
  ps->Play();
  // 20 particles per second over 0.25 s give 5.
  ps->Simulate(0.25f);
  EXPECT_EQ(ps->particleCount(), 5);
  // A plain Stop ends emission but keeps living particles. After another 0.1 s the oldest is at
  // most 0.35 s old, so all five remain.
  ps->Stop();
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->particleCount(), 5);
}

TEST(TrailRendererTest, KeepsPointsForItsTimeAndClears) {
  TestWorld tw;
  GameObject* go = GameObject::Create("t");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  for (int i = 0; i < 60; ++i) {
    go->transform->SetPosition({i * 0.1f, 0, 0});
    tw.Step();
  }
  // 60 frames per second: about 0.5 s worth of points remain.
  EXPECT_NEAR(trail->positionCount(), 30, 2);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST(InputFieldTest, ClickFocusesTypingFillsReturnEnds) {
  TestWorld tw;
  // The event system has to be in the world for the tap to reach the field.
  tw.world().AddSystem<EventSystem>();
  Canvas* canvas = UiBuilder::CreateCanvas("Canvas", 0);
  auto* bg = UiBuilder::CreateImage("Input", canvas->transform, nullptr, Color::white(), {0.5f, 0.5f}, {300, 80});
  auto* field = bg->gameObject->AddComponent<InputField>();
  field->textComponent = UiBuilder::CreateText("Text", bg->transform, "", 30, Color::black());
  field->characterLimit = 5;
  std::string ended;
  field->onEndEdit = [&](const std::string& s) { ended = s; };
  // These letters come before the field has focus and must be dropped, not held back: they do not
  // turn up after the tap either.
  for (char32_t c : std::u32string(U"ab")) tw.world().inputQueue().InjectText(c);
  tw.Step(2);
  EXPECT_EQ(field->text(), "");  // not focused yet
  // The field is anchored at the middle of the canvas, which is this point on the 720 by 1280
  // screen.
  tw.Tap({360, 640});
  tw.Step(3);
  ASSERT_TRUE(field->isFocused());
  // Six code points are typed against a limit of five, so the exclamation mark is lost. The limit
  // cannot be counting bytes, because the accepted text takes seven in UTF-8.
  for (char32_t c : std::u32string(U"Ñandú!")) tw.world().inputQueue().InjectText(c);
  tw.Step();
  EXPECT_EQ(field->text(), "Ñandú");  // five code points at most
  // Backspace removes a whole code point, here the two bytes of the last letter.
  tw.world().inputQueue().InjectText(U'\b');
  tw.Step();
  EXPECT_EQ(field->text(), "Ñand");
  // Return both drops the focus and hands the final text to onEndEdit.
  tw.world().inputQueue().InjectText(U'\r');
  tw.Step();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, "Ñand");
}

TEST(CanvasGroupTest, FadeReachesItsTargetOverTheDuration) {
  TestWorld tw;
  Canvas* canvas = UiBuilder::CreateCanvas("Canvas", 0);
  auto* group = canvas->gameObject->AddComponent<CanvasGroup>();
  UiBuilder::CreateImage("i", canvas->transform, nullptr, Color::white());
  group->Fade(0, 0.2f);
  tw.StepSeconds(0.1);
  // Half of the 0.2 s fade has passed, so alpha is near 0.5; the margin allows for a frame more or
  // less.
  EXPECT_NEAR(group->alpha, 0.5f, 0.1f);
  // This brings the total to 0.25 s, past the end of the fade, so alpha must stop exactly at 0
  // without overshooting.
  tw.StepSeconds(0.15);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(group->isFading());
  canvas->Rebuild();
  EXPECT_EQ(canvas->nodes().back().alpha, 0.0f);  // children draw with the group's alpha
}

TEST(TextLabelTest, RasterisesOnlyWhenTextOrStyleChanges) {
  TestWorld tw;
  Canvas* canvas = UiBuilder::CreateCanvas("Canvas", 0);
  Text* t = UiBuilder::CreateText("t", canvas->transform, "Score 1", 40, Color::white());
  UiMesh mesh;
  // The mesh is cleared on each call, so the vertices checked later belong to the latest draw.
  auto draw = [&] {
    mesh.Clear();
    t->Populate(mesh, Matrix4x4::identity(), Rect(0, 0, 400, 80), 1.0f);
  };
  draw();
  draw();
  EXPECT_EQ(t->rasterCount(), 1);
  t->color = Color::red();  // tinted per vertex: no new picture
  draw();
  EXPECT_EQ(t->rasterCount(), 1);
  EXPECT_EQ(mesh.vertices[0].color.g, 0);
  t->text = "Score 2";
  draw();
  // New text needs a new picture, so the count rises by exactly one.
  EXPECT_EQ(t->rasterCount(), 2);
}

TEST(TextLabelTest, BestFitShrinksLongTextIntoItsRectangle) {
  TestWorld tw;
  Canvas* canvas = UiBuilder::CreateCanvas("Canvas", 0);
  Text* t = UiBuilder::CreateText("t", canvas->transform, "Herzlichen Glückwunsch zum Abschluss", 60, Color::white(),
                                  {0.5f, 0.5f}, {300, 80});
  t->bestFit = true;
  t->bestFitMinSize = 12;
  UiMesh mesh;
  t->Populate(mesh, Matrix4x4::identity(), Rect(0, 0, 300, 80), 1.0f);
  EXPECT_LT(t->shownFontSize(), 60);
  EXPECT_GE(t->shownFontSize(), 12);
  // One unit of slack in each direction allows for rounding to whole pixels.
  EXPECT_LE(t->rendered().size.x, 301);
  EXPECT_LE(t->rendered().size.y, 81);
  t->text = "Win";  // short text in a tall enough rectangle keeps the full size
  t->Populate(mesh, Matrix4x4::identity(), Rect(0, 0, 300, 120), 1.0f);
  EXPECT_EQ(t->shownFontSize(), 60);
}

TEST(WindowMappingTest, WindowPointsLandOnTheLetterboxedScreen) {
  // Each row holds a window point, the window size, the drawable size and the expected screen
  // point. Window y runs downwards and screen y upwards.
  struct Case {
    float x, y;
    int ww, wh, dw, dh;
    Vector2 expected;
  } cases[] = {
      {0, 0, 360, 640, 360, 640, {0, 1280}},        // top-left of the window is the screen's top-left
      {180, 320, 360, 640, 720, 1280, {360, 640}},  // high-density drawable
      {100, 0, 560, 640, 560, 640, {0, 1280}},      // left bar of a wide window clamps to the edge
      {280, 640, 560, 640, 560, 640, {360, 0}},
  };
  for (const auto& c : cases) {
    // In the 560 by 640 window the 720 by 1280 screen fits as 360 by 640, with bars of (560 - 360)
    // / 2 = 100 on both sides. So x = 280 becomes (280 - 100) * 2 = 360, and y = 640 at the bottom
    // becomes 0.
    EXPECT_EQ(RenderSystem::WindowToScreen(c.x, c.y, c.ww, c.wh, c.dw, c.dh), c.expected) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace engine
