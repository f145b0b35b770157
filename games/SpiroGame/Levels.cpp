/*
 * Builds the drawing machine from tunables: a wall and paper as backdrop, then a chain of first
 * arm, second arm and pen, each the child of the one before, so turning an arm carries everything
 * beyond it. The pivots, the pen and the line are handed to Game, which does the turning and
 * drawing. Describe marks the level as left by skip, since the drawing has no end.
 */
#include "games/SpiroGame/Levels.h"

#include "games/SpiroGame/Game.h"
#include "games/SpiroGame/bot/SpiroBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/scene/LineRenderer.h"
#include "platform/render/ui/UiBuilder.h"

namespace SpiroGame {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;
namespace MeshFactory = engine::MeshFactory;

namespace {

// Smaller z is nearer the viewer: the wall's face is at 2.2 - 0.25 = 1.95, the sheet at 1.5 and
// the arms around 1.2. Moving one past another hides it.
constexpr float SHEET_Z = 1.5f;
const Vector3 CENTRE(0, 0.4f, 1.2f);

// Keeps the pencil upright while the arms carry it round.
class Upright : public engine::Behaviour {
 protected:
  // A world rotation set after the frame's updates cancels whatever turn the parents passed down.
  void LateUpdate() override { transform->SetRotation(engine::Quaternion::identity()); }
};

GameObject* Flat(const std::string& name, float w, float h, Color c, Vector3 at, engine::Transform* parent = nullptr) {
  return Shapes::MeshObject(name, MeshFactory::Quad(w, h), engine::Material::CreateUnlit(c), at, parent);
}

// A hanging sheet of toilet paper under its roll, with the perforations across it.
void BuildPaper(const LooGames::LevelTunables& tun) {
  const Color paper = tun.Colour("paperColor", Palette::WHITE);
  Flat("Sheet", 5.0f, 7.6f, paper, {0, -0.4f, SHEET_Z});
  // Two rows of twelve dashes run from x = -2.3 to -2.3 + 11 * 0.42 = 2.32, inside the sheet's
  // half width of 2.5. They sit 0.01 in front of it, since sharing its depth would make them
  // flicker.
  for (float y : {-2.6f, 3.0f})
    for (int i = 0; i < 12; ++i)
      Flat("Perforation", 0.22f, 0.05f, Palette::COOL_GREY, {-2.3f + i * 0.42f, y, SHEET_Z - 0.01f});
  Shapes::MeshObject("Roll", MeshFactory::Cylinder(0.55f, 5.4f, 32), engine::Material::Create(paper), {0, 3.6f, 1.2f},
                     nullptr, {0, 0, 90});
  // Slightly longer than the roll, 5.5 against 5.4, so the tube shows 0.05 at each end.
  Shapes::MeshObject("Tube", MeshFactory::Cylinder(0.25f, 5.5f, 20), engine::Material::Create(Color::FromHex(0xC68A4E)),
                     {0, 3.6f, 1.2f}, nullptr, {0, 0, 90});
}

}  // namespace

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);
  LooGames::MakeStage(tun);

  auto tiles = engine::Material::Create(
      Color::white(),
      Shapes::Tiles(128, 4, tun.Colour("tileColor", Palette::PORCELAIN), tun.Colour("groutColor", Palette::COOL_GREY)));
  tiles->SetTextureScale("_MainTex", {5, 7});
  Shapes::MeshObject("Wall", MeshFactory::Box({14, 20, 0.5f}), tiles, {0, 0, 2.2f});
  BuildPaper(tun);

  float outer = tun.Float("outerRadius", 2.0f);
  // Written as a negation so that NaN is turned away along with zero and negatives.
  if (!(outer > 0)) {
    tun.Reject("outerRadius", "must be above 0 (the first arm's distance to the reference point); 2 instead");
    outer = 2.0f;
  }
  float inner = tun.Float("innerRadius", 0.8f);
  // An inner radius above the outer would also make the first arm's length, outer - inner,
  // negative. With outer 2, an inner of 3 is replaced by 0.8.
  if (!(inner > 0) || inner > outer) {
    // At 0 the second arm sits on the reference point and the turn ratio divides by zero.
    tun.Reject("innerRadius", "must be above 0 and at most outerRadius; 0.4 of outerRadius instead");
    inner = outer * 0.4f;
  }
  const float penOffset = tun.Float("penOffset", 0.9f);

  GameObject* gameGo = GameObject::Create("SpiroGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::NORMAL;
  game->speed1 = tun.Float("speed1", 180.0f);

  // The reference point on the outer ring, and the ring drawn faintly.
  GameObject* r1 = GameObject::Create("R1");
  // R1 has no parent, so it stays put while the arms turn. It lies along x, the direction in which
  // the second arm's pivot starts, which makes that pivot's starting distance to it exactly inner.
  r1->transform->SetPosition(CENTRE + Vector3(outer, 0, 0));
  game->R1 = r1->transform;
  Shapes::MeshObject("Ring", MeshFactory::Torus(outer, 0.025f, 64, 6),
                     engine::Material::CreateUnlit(Color(0.55f, 0.6f, 0.68f, 0.6f)), CENTRE, nullptr, {90, 0, 0});

  const Color armColour = tun.Colour("armColor", Color::FromHex(0x5B6C8F));
  GameObject* arm1 = GameObject::Create("Rotate1");
  arm1->transform->SetPosition(CENTRE);
  game->rotate_1 = arm1->transform;
  // Places the second pivot so that its disc touches the ring from inside: 2 - 0.8 = 1.2, and 1.2
  // + 0.8 reaches 2 again. Equal radii give 0, both pivots coincide and no bar is drawn.
  const float reach = outer - inner;
  if (reach > 0)
    Shapes::MeshObject("Arm1", MeshFactory::Box({reach, 0.08f, 0.04f}), engine::Material::CreateUnlit(armColour),
                       {reach * 0.5f, 0, -0.05f}, arm1->transform);
  Shapes::MeshObject("Hub", MeshFactory::Sphere(0.12f, 12), engine::Material::Create(armColour), {0, 0, -0.08f},
                     arm1->transform);

  GameObject* arm2 = GameObject::Create("Rotate2", arm1->transform);
  arm2->transform->SetLocalPosition({reach, 0, 0});
  game->rotate_2 = arm2->transform;
  Color gear = tun.Colour("gearColor", Palette::WATER_BLUE);
  // Translucent, so that the sheet stays visible through the disc.
  gear.a = 0.35f;
  Shapes::MeshObject("Gear", MeshFactory::Cylinder(inner, 0.02f, 48), engine::Material::CreateUnlit(gear),
                     {0, 0, -0.06f}, arm2->transform, {90, 0, 0});
  Shapes::MeshObject("Arm2", MeshFactory::Box({penOffset, 0.06f, 0.04f}), engine::Material::CreateUnlit(armColour),
                     {penOffset * 0.5f, 0, -0.1f}, arm2->transform);

  GameObject* pen = GameObject::Create("Pen", arm2->transform);
  // An offset above inner puts the pen outside the disc: with the defaults it gets as far as 1.2 +
  // 0.9 = 2.1 from the centre, just past the ring. The negative z keeps the pen, and so the
  // recorded path, in front of the disc.
  pen->transform->SetLocalPosition({penOffset, 0, -0.12f});
  game->movingPen = pen->transform;
  const Color ink = tun.Colour("inkColor", Palette::WARNING_RED);
  Shapes::MeshObject("Nib", MeshFactory::Sphere(0.08f, 10), engine::Material::CreateUnlit(ink), {}, pen->transform);
  // The pencil has its own holder so that Upright cancels the turning for the picture alone; on
  // the pen itself it would override the pen's rotation.
  GameObject* holder = GameObject::Create("PencilHolder", pen->transform);
  holder->AddComponent<Upright>();
  // The glyph's tip is its lower right corner: shifted so the tip sits on the nib.
  Shapes::EmojiObject("Pencil", "\xE2\x9C\x8F\xEF\xB8\x8F", 0.8f, {-0.3f, 0.3f, 0}, holder->transform);

  // Left without a parent: the points are world positions, and the finished path must not turn
  // with the arms.
  GameObject* lines = GameObject::Create("Lines");
  auto* line = lines->AddComponent<engine::LineRenderer>();
  line->SetSharedMaterial(engine::Material::CreateUnlit(Color::white()));
  line->SetWidth(tun.Float("lineWidth", 0.06f));
  line->SetColor(ink);
  game->_lines = line;
}

LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "SpiroGame";
  game.scenes = LooGames::NumberedScenes("Spiro_", 3);
  game.build = BuildLevel;
  game.bot = [] { return std::make_unique<SpiroBot>(); };
  game.leftBySkip = true;
  return game;
}

}  // namespace SpiroGame
