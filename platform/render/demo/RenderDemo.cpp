/*
 * Fills the current world with sample objects and lays a canvas over them. The 3D part is built
 * first, because the canvas code looks up the orbiting object by name and hands it the radial
 * image to animate. Once built, the scene moves through Orbit's per-frame Update and the
 * components' own behaviour, and the button's callback rewrites one label.
 */
#include "platform/render/demo/RenderDemo.h"

#include <cmath>
#include <string>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/time/Time.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/TextureFactory.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/LineRenderer.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/ParticleSystem.h"
#include "platform/render/scene/SpriteRenderer.h"
#include "platform/render/scene/TextMesh.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/InputField.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/ScrollRect.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/UiBuilder.h"

namespace engine::RenderDemo {

namespace {

// Moves its object round a circle (the trail follows it) and spins the radial fill.
class Orbit : public Behaviour {
 public:
  Vector3 centre;
  float radius = 1.0f;
  float speed = 90.0f;
  // Not owned, and null until BuildScreen sets it. The image has to live as long as this component
  // keeps updating.
  Image* radial = nullptr;

 protected:
  void Update() override {
    // The angle comes from total time, not from a step per frame, so the frame rate doesn't change
    // the path. At 90 degrees per second one round takes 4 seconds.
    float a = Time::time() * speed * Mathf::Deg2Rad;
    // Halving the y term flattens the circle to an ellipse, and the z term swings it 0.3 towards
    // and away from the centre's depth.
    transform->SetPosition(centre + Vector3(std::cos(a) * radius, std::sin(a) * radius * 0.5f, std::sin(a) * 0.3f));
    // The inner bracket maps the sine to 0..1, so the fill swings between 0.25 and 0.75.
    if (radial) radial->fillAmount = 0.25f + 0.5f * (0.5f + 0.5f * std::sin(Time::time()));
  }
};

// The material is set as shared, not copied per object: the bowl and the tank both use
// `porcelain`, so changing that material changes both.
GameObject* MeshObject(const std::string& name, std::shared_ptr<Mesh> mesh, MaterialPtr material, Vector3 position,
                       Vector3 euler = {}) {
  GameObject* go = GameObject::Create(name);
  go->transform->SetPosition(position);
  go->transform->SetEulerAngles(euler);
  go->AddComponent<MeshFilter>()->mesh = std::move(mesh);
  go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
  return go;
}

void BuildWorld() {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->transform->SetPosition({0, 2.4f, -10});
  // Has to follow SetPosition, since the direction to the target depends on where the camera
  // stands.
  camGo->transform->LookAt(Vector3(0, 0.5f, 0));
  Camera* cam = camGo->AddComponent<Camera>();
  cam->fieldOfView = 50;
  cam->backgroundColor = Palette::SKY_TEAL;

  GameObject* lightGo = GameObject::Create("Directional Light");
  lightGo->transform->SetEulerAngles({50, -30, 0});
  Light* light = lightGo->AddComponent<Light>();
  light->intensity = 0.8f;
  RenderSettings::ambientLight = Color(0.45f, 0.47f, 0.5f);

  auto porcelain = Material::Create(Palette::PORCELAIN);
  auto grey = Material::Create(Palette::COOL_GREY);
  MeshObject("Floor", MeshFactory::Box({9, 0.2f, 6}), grey, {0, -0.1f, 1});
  // A toilet from a bowl, a seat, a tank and a lid.
  MeshObject("Bowl", MeshFactory::Cylinder(0.75f, 0.9f, 28, 0.45f), porcelain, {-1.4f, 0.45f, 0});
  MeshObject("Seat", MeshFactory::Torus(0.62f, 0.12f, 32, 12), Material::Create(Palette::WHITE), {-1.4f, 0.95f, 0});
  MeshObject("Tank", MeshFactory::Box({1.3f, 1.1f, 0.45f}), porcelain, {-1.4f, 1.4f, 0.75f});
  auto water = Material::Create(Palette::WATER_BLUE);
  water->SetColor("_MixColor", Color(1, 1, 1, 0.15f));  // glow mixed in by its alpha
  MeshObject("Water", MeshFactory::Cylinder(0.5f, 0.02f, 28), water, {-1.4f, 0.97f, 0});
  MeshObject("Ball", MeshFactory::Sphere(0.45f, 24), Material::Create(Palette::SUCCESS_GREEN), {0.25f, 0.45f, 0.3f});
  auto striped =
      Material::Create(Color::white(), TextureFactory::Gradient(4, 64, Palette::POOP_BROWN, Palette::WARNING_RED));
  // A v scale of 3 carries the coordinates past 1, so the gradient shows three times along the
  // pipe only with REPEAT. Under the default CLAMP it would run once and then hold its edge
  // colour. The wrap mode belongs to the texture, so it would apply to any other material using
  // the same one.
  striped->SetTextureScale("_MainTex", {1, 3});
  striped->mainTexture()->wrap = WrapMode::REPEAT;
  MeshObject("Pipe", MeshFactory::Cylinder(0.18f, 1.6f, 16), striped, {1.05f, 0.8f, 1.2f}, {0, 0, 20});

  auto red = Material::Create(Color::red());
  red->lit = false;
  MeshObject("RedQuad", MeshFactory::Quad(0.8f, 0.8f), red, {2.0f, 1.0f, 0});

  struct Pic {
    const char* emoji;
    Vector3 at;
  } pics[] = {{Emoji::POOP, {-1.95f, 3.05f, 0}},
              {Emoji::DUCK, {-0.65f, 3.15f, 0}},
              {Emoji::PAPER_ROLL, {0.65f, 3.05f, 0}},
              {Emoji::TOILET, {1.95f, 3.15f, 0}}};
  for (const Pic& p : pics) {
    GameObject* go = GameObject::Create(std::string("Sprite"));
    go->transform->SetPosition(p.at);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Emoji::GetSprite(p.emoji);
    // Without a picture for the emoji a plain brown disc takes its place, so the next line can
    // read the sprite's fields.
    if (!sr->sprite) sr->sprite = Sprite::Create(TextureFactory::Circle(128, Palette::POOP_BROWN));
    // A new sprite over the same texture, rect and pivot changes the scale without touching the
    // one Emoji returned. At 170 pixels per unit the 128 pixel fallback disc is about 0.75 units
    // wide.
    sr->sprite = Sprite::Create(sr->sprite->texture, sr->sprite->rect, sr->sprite->pivot, 170.0f);
  }

  GameObject* lineGo = GameObject::Create("Line");
  auto* line = lineGo->AddComponent<LineRenderer>();
  std::vector<Vector3> arc;
  // The inclusive bound gives 25 points for 24 segments, so t reaches exactly 1. The arc runs from
  // x -2.4 to 2.4 and peaks at i = 12, at x 0 and y 2.75.
  for (int i = 0; i <= 24; ++i) {
    float t = i / 24.0f;
    arc.push_back({-2.4f + 4.8f * t, 2.45f + std::sin(t * Mathf::PI) * 0.3f, 0.5f});
  }
  line->SetPositions(arc);
  line->startWidth = 0.06f;
  line->endWidth = 0.2f;
  line->startColor = Palette::WATER_BLUE;
  line->endColor = Palette::WHITE;

  GameObject* orb = GameObject::Create("Orbiter");
  auto* trail = orb->AddComponent<TrailRenderer>();
  // At the orbiter's default 90 degrees per second, 0.8 seconds of trail covers 72 degrees of its
  // path.
  trail->time = 0.8f;
  trail->startWidth = 0.25f;
  trail->startColor = Palette::WARNING_RED;
  // Alpha 0 lets the tail fade out instead of ending in a hard edge.
  trail->endColor = Color(1, 0.9f, 0.2f, 0);
  orb->AddComponent<Orbit>()->centre = {0.3f, 1.7f, -0.5f};

  GameObject* fountain = GameObject::Create("Fountain");
  fountain->transform->SetPosition({1.3f, 1.55f, 1.2f});
  auto* ps = fountain->AddComponent<ParticleSystem>();
  ps->startColor = Palette::WATER_BLUE;
  ps->endColor = Color(1, 1, 1, 0);
  ps->gravityModifier = 0.6f;
  ps->startSpeed = 3.5f;
  ps->rateOverTime = 60;
  ps->startLifetime = 1.0f;
  ps->startSize = 0.14f;
  // Starts with half a second's worth of particles at the rate of 60 per second, so the fountain
  // isn't empty in the first frames.
  ps->Emit(30);

  GameObject* label = GameObject::Create("Text3D");
  label->transform->SetPosition({-1.3f, 2.05f, 0.3f});
  auto* tm = label->AddComponent<TextMesh>();
  tm->text = "3D text";
  tm->fontSize = 64;
  tm->characterSize = 0.006f;
  tm->color = Palette::INK;
}

void BuildScreen() {
  Canvas* canvas = UiBuilder::CreateCanvas("Canvas", 1);
  Transform* root = canvas->transform;

  // Top bar: 120 px, level title in white with a dark outline.
  Image* bar = UiBuilder::CreateImage("TopBar", root, nullptr, Color(0.17f, 0.18f, 0.26f, 0.85f));
  bar->GetComponent<RectTransform>()->anchorMin = {0, 1};
  bar->GetComponent<RectTransform>()->anchorMax = {1, 1};
  bar->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  // The anchors span the parent's full width, so a width of 0 here means no more and no less than
  // the parent. Both anchors have the same y, so 120 is the height itself, and the pivot at y 1
  // makes the bar hang down from the top edge.
  bar->GetComponent<RectTransform>()->sizeDelta = {0, 120};
  bar->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
  Text* title = UiBuilder::CreateText("Title", bar->transform, "Level 12", 64, Palette::WHITE);
  title->GetComponent<RectTransform>()->Stretch(32, 0, 32, 0);
  title->outlineWidth = 3;

  // Progress: a horizontal fill at one half inside a white track.
  Image* track = UiBuilder::CreateImage("ProgressTrack", root, UiBuilder::RoundedSprite(16), Palette::WHITE, {0.5f, 1},
                                        {460, 40}, {-50, -160});
  Image* fill = UiBuilder::CreateImage("FillHalf", track->transform, nullptr, Palette::SUCCESS_GREEN);
  fill->GetComponent<RectTransform>()->Stretch(0, 0, 0, 0);
  fill->type = Image::Type::FILLED;
  fill->fillMethod = Image::FillMethod::HORIZONTAL;
  fill->fillAmount = 0.5f;

  Image* radial = UiBuilder::CreateImage("Radial", root, Sprite::Create(TextureFactory::Circle(128, Color::white())),
                                         Palette::WATER_BLUE, {1, 1}, {84, 84}, {-80, -160});
  radial->type = Image::Type::FILLED;
  radial->fillMethod = Image::FillMethod::RADIAL_360;
  radial->fillAmount = 0.7f;
  // Orbit then overwrites the 0.7 set above on its next Update. If no orbiter is found the image
  // simply keeps 0.7, which is why BuildWorld has to run first.
  if (GameObject* orb = GameObject::Find("Orbiter")) orb->GetComponent<Orbit>()->radial = radial;

  Text* rich = UiBuilder::CreateText("RichText", root,
                                     "<color=#FF5A5F>Red</color>, <size=56>big</size> and <color=#3FA9F5>blue</color>",
                                     36, Palette::INK, {0.5f, 0}, {656, 64}, {0, 548});
  Image* bubble = UiBuilder::CreateImage("Bubble", root, UiBuilder::RoundedSprite(28), Palette::WHITE, {0.5f, 0},
                                         {656, 90}, {0, 462});
  Text* lang = UiBuilder::CreateText("Languages", bubble->transform, "Уровень · Cấp độ · レベル · 关卡 · 레벨", 34,
                                     Palette::INK);
  lang->GetComponent<RectTransform>()->Stretch(16, 8, 16, 8);

  // A scroll list on the left, an input field and the primary button below it.
  Image* view = UiBuilder::CreateImage("ScrollView", root, UiBuilder::RoundedSprite(20), Color(1, 1, 1, 0.6f), {0, 0},
                                       {300, 200}, {182, 302});
  // Clips the rows to the view: the content is 560 high and the view only 200, so the rest would
  // otherwise be drawn over the widgets below.
  view->gameObject->AddComponent<RectMask2D>();
  RectTransform* content = UiBuilder::CreateRect("Content", view->transform);
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  // Eight rows at a pitch of 70. Changing the row count or the pitch means changing this, the loop
  // bound and the row offset together.
  content->sizeDelta = {0, 8 * 70.0f};
  content->SetAnchoredPosition({0, 0});
  for (int i = 0; i < 8; ++i) {
    // The y offset is a 10 pixel gap, 70 per row and 30 for half the row's height: row 0 sits at
    // -40 and row 7 at -530, with its lower edge at the content's end, 560.
    Image* row = UiBuilder::CreateImage("Row", content->transform, UiBuilder::RoundedSprite(14),
                                        i % 2 ? Palette::PORCELAIN : Palette::COOL_GREY, {0.5f, 1}, {280, 60},
                                        {0, -10 - 70.0f * i - 30});
    UiBuilder::CreateText("Label", row->transform, "Item " + std::to_string(i + 1), 30, Palette::INK);
  }
  auto* scroll = view->gameObject->AddComponent<ScrollRect>();
  scroll->content = content;

  Image* inputBg = UiBuilder::CreateImage("Input", root, UiBuilder::RoundedSprite(20), Palette::WHITE, {1, 0},
                                          {330, 84}, {-197, 360});
  auto* input = inputBg->gameObject->AddComponent<InputField>();
  Text* inputText = UiBuilder::CreateText("Text", inputBg->transform, "", 34, Palette::INK);
  inputText->GetComponent<RectTransform>()->Stretch(20, 0, 20, 0);
  inputText->alignment = TextAnchor::MIDDLE_LEFT;
  Text* placeholder = UiBuilder::CreateText("Placeholder", inputBg->transform, "Your name", 34, Palette::COOL_GREY);
  // The same insets and alignment as the typed text, so the hint stands exactly where the typing
  // will appear.
  placeholder->GetComponent<RectTransform>()->Stretch(20, 0, 20, 0);
  placeholder->alignment = TextAnchor::MIDDLE_LEFT;
  input->textComponent = inputText;
  input->placeholder = placeholder;

  Image* disabled = UiBuilder::CreateButton("Skip", root, "SKIP", Palette::WARNING_RED, {1, 0}, {330, 96}, {-197, 250})
                        ->GetComponent<Image>();
  disabled->GetComponent<Button>()->SetInteractable(false);

  Button* next =
      UiBuilder::CreateButton("NextButton", root, "NEXT", Palette::SUCCESS_GREEN, {0.5f, 0}, {400, 120}, {0, 110});
  // The counter lives inside the callback, hence `mutable`, and starts again at 0 with each build.
  // `rich` is captured as a plain pointer, so the label must outlive the button.
  next->onClick.AddListener([rich, n = 0]() mutable { rich->text = "NEXT tapped " + std::to_string(++n) + " times"; });
}

}  // namespace

void Build() {
  BuildWorld();
  BuildScreen();
}

void Register() {
  // Nothing is built here; Build runs when the callback is called, and fills the world that is
  // current then.
  SceneManager::RegisterScene(SCENE_NAME, [](Scene) { Build(); });
}

}  // namespace engine::RenderDemo
