/*
 * Builds a germ finder level from its tunables and describes the game to the framework. BuildLevel
 * lays out the surface, then the controller, the rig with its glass and scanner, the machine and
 * the germs, and links them through the controller's fields. During play a drag reaches PlayArea
 * on the surface, which passes it to Game to turn the rig; the sensors on the rig then touch the
 * germs. Bad tunables are reported through Reject and replaced, clamped or left out, so building
 * goes on.
 */
#include "games/FindGermGame/Levels.h"

#include <algorithm>

#include "framework/events/GameViewChannels.h"
#include "games/FindGermGame/Game.h"
#include "games/FindGermGame/Items.h"
#include "games/FindGermGame/bot/GermBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace FindGermGame {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;
namespace MeshFactory = engine::MeshFactory;

namespace {

constexpr int IGNORE_RAYCAST = 2;  // the glass and the germs never take the pointer from the surface
constexpr float SURFACE_Z = 2.0f;
// Lies between the glass, at z 1.5 when the rig is straight, and the front of the flattened seat,
// at about 1.95 - 0.62 * 0.3 = 1.76.
constexpr float GERM_Z = 1.55f;
constexpr float RIG_Y = -1.2f;
constexpr float RIG_Z = -20.0f;  // the rig turns about a pivot far behind the camera
// Measured from the rig's pivot, so the glass rests at z -20 + 21.5 = 1.5. The long arm turns
// small angles into wide moves: the 6 degree side limit gives 21.5 * sin 6 = about 2.25 units,
// just over REACH_X. Changing this value or Game's turn limits means checking the reach constants
// again.
constexpr float GLASS_DISTANCE = 21.5f;
constexpr float GLASS_RADIUS = 0.85f;
constexpr float SENSE_RADIUS = 0.7f;
// Where the glass can reach over the surface within the turn limits.
constexpr float REACH_X = 2.2f, REACH_LOW = -2.6f, REACH_HIGH = 3.4f;

struct GermSpec {
  float x, y, timeDeath;
};

// [[x, y], ...] or [[x, y, timeDeath], ...]
std::vector<GermSpec> ReadGerms(const LooGames::LevelTunables& tun, float defaultTime) {
  std::vector<GermSpec> out;
  const nlohmann::json& raw = tun.Raw();
  if (raw.contains("germs") && raw["germs"].is_array())
    for (const auto& g : raw["germs"]) {
      // A malformed entry is dropped and the rest are still read. A third value that is not a
      // number is ignored, and the germ keeps the default time.
      if (!g.is_array() || g.size() < 2 || !g[0].is_number() || !g[1].is_number()) {
        tun.Reject("germs", "an entry is not an [x, y] point; it is left out");
        continue;
      }
      GermSpec spec{g[0].get<float>(), g[1].get<float>(), defaultTime};
      if (g.size() > 2 && g[2].is_number()) spec.timeDeath = g[2].get<float>();
      // Written as a negated test so that NaN is caught along with zero and negatives. It covers
      // the default time too, which also comes from the level file. OnGetPercent divides by this
      // value.
      if (!(spec.timeDeath > 0)) {
        tun.Reject("germs", "a germ's lethal time must be above 0 seconds; 1 instead");
        spec.timeDeath = 1.0f;
      }
      if (std::abs(spec.x) > REACH_X || spec.y < REACH_LOW || spec.y > REACH_HIGH) {
        tun.Reject("germs", "a germ lies out of the glass's reach (|x| <= 2.2, -2.6 <= y <= 3.4); it is pulled in");
        // An entry [3, -4] ends up at [2.2, -2.6], where the glass can still get to it.
        spec.x = std::clamp(spec.x, -REACH_X, REACH_X);
        spec.y = std::clamp(spec.y, REACH_LOW, REACH_HIGH);
      }
      out.push_back(spec);
    }
  // Reached when the list is missing, is not an array or has lost all its entries. The win starts
  // from a germ's death, so a level without germs could not be won.
  if (out.empty()) {
    tun.Reject("germs", "needs at least one germ; one above the middle instead");
    out.push_back({0, 1.5f, 1.0f});
  }
  return out;
}

GameObject* Solid(const std::string& name, std::shared_ptr<engine::Mesh> mesh, Color c, Vector3 at,
                  engine::Transform* parent = nullptr, Vector3 euler = {}) {
  return Shapes::MeshObject(name, std::move(mesh), engine::Material::Create(c), at, parent, euler);
}

GameObject* Flat(const std::string& name, float w, float h, Color c, Vector3 at, engine::Transform* parent) {
  return Shapes::MeshObject(name, MeshFactory::Quad(w, h), engine::Material::CreateUnlit(c), at, parent);
}

// A trigger sphere on the rig that moves with it (kinematic, so its contacts are reported).
GameObject* Sensor(const std::string& name, float radius, engine::Transform* rig) {
  GameObject* go = GameObject::Create(name, rig);
  // Straight ahead of the pivot, so every sensor on the rig sits at the same point and swings with
  // it.
  go->transform->SetLocalPosition({0, 0, GLASS_DISTANCE});
  go->SetLayer(IGNORE_RAYCAST);
  auto* sphere = go->AddComponent<engine::SphereCollider>();
  sphere->SetRadius(radius);
  sphere->SetTrigger(true);
  go->AddComponent<engine::Rigidbody>()->SetKinematic(true);
  return go;
}

// The magnifying glass: a dark rim, a faint lens and a handle, with its trigger zone.
void BuildGlass(engine::Transform* rig) {
  // Two things depend on this object. Its name must contain "glass" for IsGlass to match it, and
  // it must stay the rig's first child, because GermBot aims with GetChild(0).
  GameObject* glass = Sensor("MagnifyingGlass", SENSE_RADIUS, rig);
  Solid("Rim", MeshFactory::Torus(GLASS_RADIUS, 0.09f, 48, 10), Palette::INK, {0, 0, -0.1f}, glass->transform,
        {90, 0, 0});
  Shapes::MeshObject("Lens", MeshFactory::Cylinder(GLASS_RADIUS, 0.02f, 40),
                     engine::Material::CreateUnlit(Color(0.75f, 0.9f, 1.0f, 0.28f)), {0, 0, -0.12f}, glass->transform,
                     {90, 0, 0});
  Solid("Handle", MeshFactory::Cylinder(0.12f, 1.3f, 16), Color::FromHex(0x7A4A22), {0.95f, -0.95f, -0.1f},
        glass->transform, {0, 0, 45});
}

Machine* BuildMachine(const LooGames::LevelTunables& tun) {
  GameObject* root = GameObject::Create("Machine");
  root->transform->SetPosition({0.55f, -3.95f, 0.6f});
  // The sizes and offsets below are in the machine's local units, so on screen the 2.55 wide bar
  // spans about 1.4 world units.
  root->transform->SetLocalScale({0.55f, 0.55f, 0.55f});
  auto* machine = root->AddComponent<Machine>();
  const Color body = tun.Colour("machineColor", Color::FromHex(0x5B6C8F));
  // The fill is as wide as its travel is long. At START_X it spans -3.825 to -1.275, and at full
  // progress it is centred on 0 and spans -1.275 to 1.275, filling the window with a margin of
  // 0.05 on each side.
  const float w = -Machine::START_X;
  Solid("Body", MeshFactory::Box({8.8f, 2.4f, 0.6f}), body, {-0.9f, 0, 0.3f}, root->transform);
  Flat("Window", w + 0.1f, 0.9f, Palette::INK, {0, 0, -0.02f}, root->transform);
  GameObject* moving = GameObject::Create("Moving", root->transform);
  moving->transform->SetLocalPosition({Machine::START_X, 0, 0});
  Flat("Fill", w, 0.7f, Palette::SUCCESS_GREEN, {0, 0, -0.04f}, moving->transform);
  machine->tfMoving = moving->transform;
  // The cover hides the bar while it is slid out to the left.
  const float coverLeft = -5.3f, coverRight = -w * 0.5f - 0.05f;
  Solid("Cover", MeshFactory::Box({coverRight - coverLeft, 2.4f, 0.2f}), body,
        {(coverLeft + coverRight) * 0.5f, 0, -0.2f}, root->transform);
  // Sits at z -0.4 so that it shows in front of the cover, whose front face is at -0.3.
  Shapes::EmojiObject("Scope", "\xF0\x9F\x94\xAC", 1.5f, {-3.3f, 0, -0.4f}, root->transform);
  GameObject* loading = Shapes::EmojiObject("Loading", "\xE2\x8F\xB3", 1.1f, {2.6f, 0, -0.3f}, root->transform);
  // Hidden until the zone's first contact, when Machine::OnZoneEnter shows it.
  loading->SetActive(false);
  machine->objLoading = loading;
  return machine;
}

}  // namespace

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);
  LooGames::MakeStage(tun);

  auto tiles = engine::Material::Create(
      Color::white(),
      Shapes::Tiles(128, 4, tun.Colour("tileColor", Palette::PORCELAIN), tun.Colour("groutColor", Palette::COOL_GREY)));
  tiles->SetTextureScale("_MainTex", {12, 12});
  GameObject* surface =
      Shapes::MeshObject("Surface", MeshFactory::Box({40, 40, 0.4f}), tiles, {0, 0, SURFACE_Z + 0.2f});
  // Gives the pointer something to hit. The surface is not put on IGNORE_RAYCAST, so a press over
  // a germ or the glass still lands here.
  surface->AddComponent<engine::BoxCollider>()->SetSize({40, 40, 0.4f});
  // A toilet seat seen from above fills most of the picture: the germs sit on and around it.
  const Color seat = tun.Colour("seatColor", Palette::WHITE);
  // Flattened so that its front stays behind the germs on it.
  Solid("Seat", MeshFactory::Torus(1.75f, 0.62f, 48, 14), seat, {0, 0.5f, SURFACE_Z - 0.05f}, nullptr, {90, 0, 0})
      ->transform->SetLocalScale({1, 0.3f, 1});
  Shapes::MeshObject("Bowl", MeshFactory::Cylinder(1.2f, 0.05f, 40),
                     engine::Material::CreateUnlit(tun.Colour("waterColor", Color::FromHex(0x9FD8F0))),
                     {0, 0.5f, SURFACE_Z - 0.02f}, nullptr, {90, 0, 0});

  GameObject* gameGo = GameObject::Create("FindGermGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::PROGRESS;
  game->ScoreEvent = GameViewChannels::Score();
  game->speed = tun.Float("speed", 5.0f);
  // Zero would leave the rig still and a negative speed would turn it against the drag; the
  // negated test rejects NaN as well.
  if (!(game->speed > 0)) {
    tun.Reject("speed", "must be above 0 degrees per unit; 5 instead");
    game->speed = 5.0f;
  }

  GameObject* rig = GameObject::Create("VirusCamera");
  rig->transform->SetPosition({0, RIG_Y, RIG_Z});
  game->tfVirusCamera = rig->transform;
  // Has to run before the Scanner is added, to keep the glass as child 0 of the rig.
  BuildGlass(rig->transform);

  game->_machine = BuildMachine(tun);
  // A second sensor at the same spot as the glass, which reports to the machine. Its name lacks
  // "glass", so touching it doesn't start a germ's clock. The machine must already be built, as
  // the zone takes its reference here.
  Sensor("Scanner", SENSE_RADIUS, rig->transform)->AddComponent<MachineZone>()->machine = game->_machine;

  GameObject* germs = GameObject::Create("Germs");
  // Game::BeginGame counts the direct children of this transform, so germs placed elsewhere would
  // be missing from the target score.
  game->tfGerms = germs->transform;
  const Color germColour = tun.Colour("germColor", Palette::SUCCESS_GREEN);
  const float germSize = tun.Float("germSize", 0.5f);
  const std::vector<GermSpec> specs = ReadGerms(tun, tun.Float("timeDeath", 1.0f));
  for (size_t i = 0; i < specs.size(); ++i) {
    GameObject* go = GameObject::Create("Germ" + std::to_string(i + 1), germs->transform);
    go->transform->SetPosition({specs[i].x, specs[i].y, GERM_Z});
    go->SetLayer(IGNORE_RAYCAST);
    // With the sensor's 0.7 this gives contact once the centres are 0.82 apart, a little inside
    // the rim's radius of 0.85.
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.12f);
    auto* germ = go->AddComponent<GermItem>();
    germ->_virus.timeDeath = specs[i].timeDeath;
    // A child of its own, so that magnifying the picture leaves the germ's collider at its size.
    germ->display =
        Shapes::EmojiObject("Picture", engine::Emoji::GERM, germSize, {}, go->transform, germColour)->transform;
    // Kept inactive under the germ until death, when GermItem::UpdateGame shows it and moves it to
    // the germ's parent.
    GameObject* boom = Shapes::EmojiObject("Explode", "\xF0\x9F\x92\xA5", 1.0f, {0, 0, -0.05f}, go->transform);
    boom->SetActive(false);
    germ->objExplode = boom;
  }

  GameObject* warning = Shapes::EmojiObject("Warning", "\xE2\x9A\xA0\xEF\xB8\x8F", 0.8f, {2.25f, -2.9f, 1.0f});
  warning->AddComponent<WarningItem>();

  // Links pointer events on the surface to the controller; without it drags would not reach
  // Game::OnDrag.
  surface->AddComponent<PlayArea>()->game = game;
}

LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "FindGermGame";
  game.scenes = LooGames::NumberedScenes("FindGerm_", 3);
  game.build = BuildLevel;
  // Each call makes a new bot, so no grip or finger position carries over from an earlier one.
  game.bot = [] { return std::make_unique<GermBot>(); };
  return game;
}

}  // namespace FindGermGame
