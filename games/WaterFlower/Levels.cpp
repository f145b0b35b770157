/*
 * Builds a playable scene out of a level's tunables. BuildLevel loads them by scene name; the
 * reading helpers check the lists and blocks, and a wrong entry is reported through Reject and
 * then left out or replaced by a default. The building helpers turn the results into walls, goal,
 * sand, hazards, holes and drops, and the controller receives references to the parts it works
 * with. Order matters: the controller exists before anything is handed to it, and the water
 * material is set before the drops that use it are built.
 */
#include "games/WaterFlower/Levels.h"

#include <algorithm>
#include <cmath>

#include "framework/behaviours/CharacterPrefab.h"
#include "framework/events/GameViewChannels.h"
#include "games/WaterFlower/Game.h"
#include "games/WaterFlower/HoleItem.h"
#include "games/WaterFlower/InputSurface.h"
#include "games/WaterFlower/SandItem.h"
#include "games/WaterFlower/WaterItem.h"
#include "games/WaterFlower/WinPos.h"
#include "games/WaterFlower/bot/WaterFlowerBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/anim/AnimationClip.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/liquid/MetaballLiquid.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/ParticleSystem.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace WaterFlower {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

// The play area: the side walls and the floor keep every drop on screen.
constexpr float HALF_WIDTH = 2.72f;
// Height of the floor's upper surface: the floor box is centred 0.3 lower and is 0.6 high, so it
// spans -5.05 to -4.45.
constexpr float FLOOR_Y = -4.45f;
// Used for the height of the side walls: 2 * 3.7 + 2 = 9.4 around y = 0, so they run from -4.7 to
// 4.7 and overlap the floor, leaving no gap in the corners.
constexpr float TOP_Y = 3.7f;

const Color SAND = Color::FromHex(0xE9C27D);
const Color SAND_DARK = Color::FromHex(0xB98A4B);
const Color FIRE_ORANGE = Color::FromHex(0xFF7A1A);

const char* FIRE_EMOJI = "\xF0\x9F\x94\xA5";    // fire
const char* SPONGE_EMOJI = "\xF0\x9F\xA7\xBD";  // sponge
const char* POINT_EMOJI = "\xF0\x9F\x91\x87";   // hand pointing down
const char* FACE_NORMAL = "\xF0\x9F\x98\x90";
const char* FACE_HAPPY = "\xF0\x9F\x98\x84";
const char* FACE_SAD = "\xF0\x9F\x98\xA2";
const char* SPARKLES = "\xE2\x9C\xA8";
const char* SMOKE = "\xF0\x9F\x92\xA8";

struct Rect2 {
  Vector2 min, max;
};
// One block of drops as read from the tunables: the rectangle to fill, how many drops go in, and
// the radius of each.
struct DropBlock {
  Rect2 area;
  int count = 0;
  float radius = 0.1f;
};
// The size is half the width and half the height, as in SandItem, unlike the full sizes used for
// dividers and sponges.
struct Sand {
  Vector2 position, size;
};

// Writes the result only after every check has passed, so on failure the caller's value is
// unchanged.
bool ReadPoint(const nlohmann::json& j, Vector2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = Vector2(j[0].get<float>(), j[1].get<float>());
  return true;
}

// [[x, y, ...n numbers], ...]; a row of the wrong form is rejected and left out.
std::vector<std::vector<float>> ReadRows(const LooGames::LevelTunables& tun, const char* member, size_t n) {
  // A missing member gives an empty list without a report, because these lists are optional; a
  // member that is present but not a list is reported.
  std::vector<std::vector<float>> rows;
  const nlohmann::json& raw = tun.Raw();
  if (!raw.contains(member)) return rows;
  if (!raw[member].is_array()) {
    tun.Reject(member, "must be a list of [" + std::to_string(n) + " numbers]; none instead");
    return rows;
  }
  for (const auto& row : raw[member]) {
    bool ok = row.is_array() && row.size() == n;
    // The loop stops as soon as ok is false, so no element is read from a row that is not an array
    // or has the wrong length.
    for (size_t i = 0; ok && i < n; ++i) ok = row[i].is_number();
    if (!ok) {
      tun.Reject(member, "an entry is not " + std::to_string(n) + " numbers; left out");
      continue;
    }
    std::vector<float> v;
    for (size_t i = 0; i < n; ++i) v.push_back(row[i].get<float>());
    rows.push_back(std::move(v));
  }
  return rows;
}

// Returns at least one block, whatever the level says. A missing list, a list of the wrong type
// and a list whose entries were all left out end in the same fallback.
std::vector<Sand> ReadSands(const LooGames::LevelTunables& tun) {
  std::vector<Sand> out;
  const nlohmann::json& raw = tun.Raw();
  if (raw.contains("sand") && raw["sand"].is_array())
    for (const auto& s : raw["sand"]) {
      Sand sand;
      // A missing key is read as a null value, which ReadPoint refuses, so absent and malformed
      // points take the same way out.
      if (!s.is_object() || !ReadPoint(s.value("position", nlohmann::json()), sand.position) ||
          !ReadPoint(s.value("size", nlohmann::json()), sand.size)) {
        tun.Reject("sand", "an entry needs \"position\" and \"size\" as [x, y]; left out");
        continue;
      }
      if (sand.size.x <= 0 || sand.size.y <= 0) {
        tun.Reject("sand", "a size must be positive in both directions; left out");
        continue;
      }
      out.push_back(sand);
    }
  if (out.empty()) {
    tun.Reject("sand", "needs at least one block of sand; one across the middle instead");
    // With half sizes this block covers x from -2.6 to 2.6 and y from -3.0 to 1.8, just inside the
    // side walls.
    out.push_back({Vector2(0, -0.6f), Vector2(2.6f, 2.4f)});
  }
  return out;
}

// fallbackCount also says whether the block is required. With 20 (water) a missing block is
// reported and at least one drop is demanded; with 0 (fire) a missing block is normal and means no
// drops.
DropBlock ReadDrops(const LooGames::LevelTunables& tun, const char* member, int fallbackCount) {
  DropBlock d;
  d.area = {Vector2(-2.5f, 1.9f), Vector2(-0.8f, 3.0f)};
  d.count = fallbackCount;
  const nlohmann::json& raw = tun.Raw();
  if (!raw.contains(member)) {
    if (fallbackCount > 0) tun.Reject(member, "missing; a block of drops at the top left instead");
    return d;
  }
  const nlohmann::json& j = raw[member];
  Rect2 area;
  // The corners are read into a separate rectangle, so a block with one good and one bad corner
  // keeps the whole default area instead of a mixture.
  if (!j.is_object() || !ReadPoint(j.value("min", nlohmann::json()), area.min) ||
      !ReadPoint(j.value("max", nlohmann::json()), area.max) || area.max.x <= area.min.x || area.max.y <= area.min.y) {
    tun.Reject(member, "needs \"min\" below and left of \"max\"; the default block instead");
  } else {
    d.area = area;
  }
  // Count and radius are still taken when the corners were refused; each of the three settings
  // falls back by itself.
  if (j.is_object()) {
    d.count = j.value("count", fallbackCount);
    d.radius = j.value("radius", 0.1f);
  }
  // The lower limit depends on the kind: a count of 0 for water becomes 20, while 0 for fire is
  // accepted.
  if (d.count < (fallbackCount > 0 ? 1 : 0) || d.count > 200) {
    tun.Reject(std::string(member) + ".count",
               "must be 1..200 (0..200 for fire); " + std::to_string(fallbackCount) + " instead");
    d.count = fallbackCount;
  }
  if (d.radius < 0.04f || d.radius > 0.4f) {
    tun.Reject(std::string(member) + ".radius", "must be 0.04..0.4; 0.1 instead");
    d.radius = 0.1f;
  }
  return d;
}

// Makes the grain of the sand from a small pseudo-random sequence. The seed is fixed, so every
// call gives the same picture.
engine::TexturePtr SandTexture() {
  auto tex = engine::Texture::Create(64, 64);
  uint32_t s = 12345u;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Relies on unsigned arithmetic wrapping at 32 bits. The next line takes bits 8 to 15, since
      // the lowest bits of such a generator repeat after very few steps.
      s = s * 1664525u + 1013904223u;
      const float n = ((s >> 8) & 0xFF) / 255.0f;
      // A few pixels are dark specks (0.78) or bright ones (1.1); the rest vary only slightly,
      // from about 0.94 to 1.01 of the base colour.
      const float grain = n > 0.93f ? 0.78f : n < 0.06f ? 1.1f : 0.94f + 0.08f * n;
      tex->SetPixel(x, y, engine::Color32::From(Color(SAND.r * grain, SAND.g * grain, SAND.b * grain, 1)));
    }
  // The sand material scales its texture coordinates, so the picture must repeat beyond its edges;
  // point filtering keeps single grains sharp.
  tex->wrap = engine::WrapMode::REPEAT;
  tex->filter = engine::FilterMode::POINT;
  tex->Apply();
  return tex;
}

// Makes a fixed obstacle: the 2D collider sits on the object itself and the visible box on a
// child, both of the same width and height. The child is centred at z 0.5 and is 1.2 deep, so it
// reaches from -0.1 to 1.1 and crosses the z = 0 plane of the drops.
GameObject* StaticBox(const std::string& name, Vector2 centre, Vector2 size, engine::MaterialPtr mat, bool visible) {
  GameObject* go = GameObject::Create(name);
  go->transform->SetPosition({centre.x, centre.y, 0.5f});
  go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
  if (visible) {
    GameObject* look = Shapes::MeshObject(name + "Look", engine::MeshFactory::Box({size.x, size.y, 1.2f}), mat,
                                          {0, 0, 0}, go->transform);
    (void)look;
  }
  return go;
}

// Builds the goal character's reactions. The trigger names must stay the same as the ones WinPos
// sets, or the clips won't play.
std::shared_ptr<engine::AnimatorController> GoalAnimation() {
  auto c = std::make_shared<engine::AnimatorController>();
  c->AddTrigger("win");
  c->AddTrigger("lose");
  auto jump = std::make_shared<engine::AnimationClip>("Win", 0.8f);
  // Two hops in scale, the second smaller (1.3, then 1.2), beginning and ending at normal size.
  jump->AddCurve("", engine::AnimatedProperty::LOCAL_SCALE,
                 {{0.0f, Vector3(1, 1, 1)},
                  {0.2f, Vector3(1.3f, 1.3f, 1)},
                  {0.4f, Vector3(1, 1, 1)},
                  {0.6f, Vector3(1.2f, 1.2f, 1)},
                  {0.8f, Vector3(1, 1, 1)}});
  auto shake = std::make_shared<engine::AnimationClip>("Lose", 0.8f);
  // A rocking turn about the z axis that dies down (12, -12, 10, -6 degrees) and ends upright.
  shake->AddCurve("", engine::AnimatedProperty::LOCAL_ROTATION,
                  {{0.0f, Vector3(0, 0, 0)},
                   {0.1f, Vector3(0, 0, 12)},
                   {0.3f, Vector3(0, 0, -12)},
                   {0.5f, Vector3(0, 0, 10)},
                   {0.7f, Vector3(0, 0, -6)},
                   {0.8f, Vector3(0, 0, 0)}});
  engine::AnimatorLayer& base = c->AddLayer("Base");
  base.AddState("Idle", 1.0f, true);
  base.AddState("Win", jump);
  base.AddState("Lose", shake);
  // Both reactions can start from whatever state is current. No transition back to Idle is added
  // here, since an outcome ends the level.
  base.AddAnyStateTransition("Win").When("win");
  base.AddAnyStateTransition("Lose").When("lose");
  return c;
}

// When there is no sprite for the emoji, the material is made without a texture rather than
// failing.
engine::MaterialPtr FaceMaterial(const char* emoji) {
  engine::SpritePtr sprite = Shapes::EmojiSprite(emoji, 1.0f, Color::FromHex(0xFFD54A));
  auto m = engine::Material::CreateUnlit(Color::white(), sprite ? sprite->texture : nullptr);
  return m;
}

// The goal: a toilet with its trigger over the bowl and the waiting character beside it.
WinPos* BuildGoal(Vector2 at) {
  // The object's name is part of the rules: a drop recognises the goal by comparing the
  // lower-cased name of what it touched with WaterItem::GOAL_NAME. Renaming it would make the
  // level impossible to win.
  GameObject* goal = GameObject::Create("WinPos");
  goal->transform->SetPosition({at.x, at.y, 0});
  Shapes::EmojiObject("Toilet", engine::Emoji::TOILET, 1.35f, {0, -0.1f, 0.2f}, goal->transform);
  auto* trigger = goal->AddComponent<engine::BoxCollider2D>();
  trigger->SetSize({0.95f, 0.4f});
  // Together with the size this covers y from 0 to 0.4 above the goal's position and 0.475 to
  // either side, so a drop counts when it enters the bowl from above.
  trigger->SetOffset({0, 0.2f});
  trigger->SetTrigger(true);
  auto* winPos = goal->AddComponent<WinPos>();

  GameObject* bob = GameObject::Create("Bob", goal->transform);
  // The character stands on the side facing the middle of the screen: with the goal at x = 1.6 it
  // is at 0.65, with the goal at -1.6 it is at -0.65.
  bob->transform->SetLocalPosition({at.x > 0 ? -0.95f : 0.95f, 0.05f, -0.1f});
  auto* face = bob->AddComponent<engine::MeshFilter>();
  face->SetMesh(engine::MeshFactory::Quad(0.75f, 0.75f));
  auto* faceRenderer = bob->AddComponent<engine::MeshRenderer>();
  faceRenderer->SetSharedMaterial(FaceMaterial(FACE_NORMAL));
  auto* character = bob->AddComponent<Brivolt::CharacterPrefab>();
  character->meshRenderer = faceRenderer;
  character->FACE_INDEX = 0;
  character->faceMaterials = {FaceMaterial(FACE_NORMAL), FaceMaterial(FACE_HAPPY), FaceMaterial(FACE_SAD)};
  // The animator has to be on the same object as the CharacterPrefab, because WinPos::BeginGame
  // looks for the character beside it.
  winPos->_bobAnim = bob->AddComponent<engine::Animator>(GoalAnimation());

  GameObject* win = Shapes::EmojiObject("Win", SPARKLES, 0.9f, {0, 0.9f, -0.3f}, goal->transform);
  // Both outcome effects start hidden; WinPos shows the one that applies.
  win->SetActive(false);
  winPos->objWin = win;
  GameObject* lose = Shapes::EmojiObject("Lose", SMOKE, 0.9f, {0, 0.9f, -0.3f}, goal->transform);
  lose->SetActive(false);
  winPos->objLose = lose;
  return winPos;
}

// Fills a block with drops of one kind and makes each of them an item of the game. A count of zero
// creates nothing, not even the liquid object.
void BuildDrops(engine::Transform* parent, const std::string& name, const DropBlock& block, bool water,
                engine::MaterialPtr mat) {
  if (block.count <= 0) return;
  GameObject* go = GameObject::Create(name, parent);
  auto* liquid = go->AddComponent<engine::MetaballLiquid>();
  liquid->SetSharedMaterial(mat);
  liquid->dropRadius = block.radius;
  // Fire drops are a liquid of their own: water is what they look for.
  liquid->dropTag = water ? engine::MetaballLiquid::LIQUID_TAG : "Fire_liquid";
  // The kind is set on each drop as well as on the liquid, because WaterItem decides by isWater
  // which contact rules apply.
  for (GameObject* drop : liquid->FillRect(block.area.min, block.area.max, block.count))
    drop->AddComponent<WaterItem>()->isWater = water;
}

}  // namespace

// Creates the whole scene for one level. Everything is placed here, but the sand pieces are cut
// later, when the sand items begin.
void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);

  // Back and a little down, so the top bar and the banner leave the play area in view.
  LooGames::StageOptions stage;
  stage.cameraPosition = {0, -0.3f, -11};
  stage.lightEuler = {30, -35, 0};
  stage.lightIntensity = 1.0f;
  stage.ambient = Color(0.55f, 0.55f, 0.58f);
  engine::Camera* cam = LooGames::MakeStage(tun, stage).camera;

  GameObject* gameGo = GameObject::Create("WaterFlower");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::PROGRESS;
  game->ScoreEvent = GameViewChannels::Score();
  game->CompleteScore = 1;
  game->_cam = cam;
  game->R = tun.Float("digRadius", 0.2f);
  // Written as a negated range test so that a NaN, for which every comparison is false, is refused
  // too.
  if (!(game->R >= 0.05f && game->R <= 1.0f)) {
    tun.Reject("digRadius", "must be 0.05..1; 0.2 instead");
    game->R = 0.2f;
  }

  // Walls and floor; the tiled floor beside the toilet is a puddle that catches stray water.
  auto wallMat = engine::Material::Create(Color::FromHex(0xC9D3DC));
  // The wall is 0.2 thick and centred 0.1 outside the play area, which puts its inner face exactly
  // at -HALF_WIDTH.
  StaticBox("WallLeft", {-HALF_WIDTH - 0.1f, 0}, {0.2f, 2 * TOP_Y + 2}, wallMat, true);
  StaticBox("WallRight", {HALF_WIDTH + 0.1f, 0}, {0.2f, 2 * TOP_Y + 2}, wallMat, true);
  auto tiles = engine::Material::Create(Color::white(), Shapes::Tiles(128, 4, Palette::PORCELAIN, Palette::COOL_GREY));
  tiles->SetTextureScale("_MainTex", {6, 1});
  StaticBox("Floor", {0, FLOOR_Y - 0.3f}, {2 * HALF_WIDTH + 0.4f, 0.6f}, tiles, true);
  auto glass = engine::Material::Create(Color::FromHex(0xDDEFF5));
  // Each row is centre x, centre y, full width, full height: [0, 1, 0.2, 2] spans x -0.1 to 0.1
  // and y 0 to 2.
  for (const auto& d : ReadRows(tun, "dividers", 4)) {
    if (d[2] <= 0 || d[3] <= 0) {
      tun.Reject("dividers", "a size must be positive; left out");
      continue;
    }
    StaticBox("Divider", {d[0], d[1]}, {d[2], d[3]}, glass, true);
  }

  // The goal, and the puddle floor on either side of it.
  Vector2 goalAt(1.6f, -3.85f);
  if (!ReadPoint(tun.Raw().value("goal", nlohmann::json()), goalAt)) {
    tun.Reject("goal", "needs [x, y]; bottom right instead");
    goalAt = Vector2(1.6f, -3.85f);
  }
  // Keeps the goal at least 0.6 from either wall, so x stays within -2.12 to 2.12; a goal at 2.5
  // moves to 2.12. The height is taken as given.
  goalAt.x = std::clamp(goalAt.x, -HALF_WIDTH + 0.6f, HALF_WIDTH - 0.6f);
  WinPos* winPos = BuildGoal(goalAt);
  game->winPos = winPos;
  const float gap = 0.6f;
  // With the goal at 1.6 the left puddle runs from -2.72 to 1.0 and the right one from 2.2 to
  // 2.72. The gap between them leaves the bowl free of obstacle triggers.
  for (int side = 0; side < 2; ++side) {
    const float x0 = side == 0 ? -HALF_WIDTH : goalAt.x + gap, x1 = side == 0 ? goalAt.x - gap : HALF_WIDTH;
    // A goal pushed against a wall leaves no width on that side, so no puddle is made there.
    if (x1 - x0 < 0.05f) continue;
    GameObject* puddle = GameObject::Create("Puddle");
    puddle->SetTag(WaterItem::OBSTACLE_TAG);
    // The trigger is 0.4 high and its lower edge lies on the floor, so a drop is caught at or just
    // before landing.
    puddle->transform->SetPosition({(x0 + x1) / 2, FLOOR_Y + 0.2f, 0});
    auto* box = puddle->AddComponent<engine::BoxCollider2D>();
    box->SetSize({x1 - x0, 0.4f});
    box->SetTrigger(true);
  }

  // Sand.
  auto sandMat = engine::Material::Create(Color::white(), SandTexture());
  sandMat->SetTextureScale("_MainTex", {0.5f, 0.5f});
  auto backMat = engine::Material::Create(SAND_DARK);
  // Only the settings are filled in here. SandItem::Draw copies them to the pieces, so a later
  // change to the material or depths shows only after another Draw.
  for (const Sand& s : ReadSands(tun)) {
    GameObject* go = GameObject::Create("SandItem");
    auto* sand = go->AddComponent<SandItem>();
    sand->Position = Vector3(s.position.x, s.position.y, 0);
    // Half extents, which is why the damp backing box below doubles them.
    sand->Size = s.size;
    sand->material = sandMat;
    sand->H = 1.0f;
    sand->Z = 0.1f;
    sand->CreatePhysicsOutline = true;
    go->transform->SetPosition(sand->Position);
    game->Sands.emplace_back(sand);
    // What a channel shows behind it: damp sand.
    Shapes::MeshObject("SandBack", engine::MeshFactory::Box({2 * s.size.x, 2 * s.size.y, 0.1f}), backMat,
                       {s.position.x, s.position.y, 1.2f});
  }

  // Fire objects and sponges.
  for (const auto& f : ReadRows(tun, "fires", 3)) {
    if (f[2] <= 0) {
      tun.Reject("fires", "a radius must be positive; left out");
      continue;
    }
    GameObject* fire = Shapes::EmojiObject("Fire", FIRE_EMOJI, f[2] * 2.4f, {f[0], f[1], -0.05f});
    fire->SetTag(WaterItem::FIRE_TAG);
    // A solid collider, not a trigger: running into fire has to arrive in
    // WaterItem::OnCollisionEnter2D, which looks for this tag. Sponges and puddles are triggers
    // and are handled in OnTriggerEnter2D. The picture is 2.4 radii wide, a little larger than the
    // collider.
    fire->AddComponent<engine::CircleCollider2D>()->SetRadius(f[2]);
  }
  for (const auto& s : ReadRows(tun, "sponges", 4)) {
    if (s[2] <= 0 || s[3] <= 0) {
      tun.Reject("sponges", "a size must be positive; left out");
      continue;
    }
    // The picture is sized from the longer side, so a box of 0.8 by 0.4 gets one of 1.04 that
    // covers it.
    GameObject* sponge = Shapes::EmojiObject("Sponge", SPONGE_EMOJI, std::max(s[2], s[3]) * 1.3f, {s[0], s[1], -0.05f});
    sponge->SetTag(WaterItem::OBSTACLE_TAG);
    auto* box = sponge->AddComponent<engine::BoxCollider2D>();
    box->SetSize({s[2], s[3]});
    box->SetTrigger(true);
  }

  // Pre-dug holes: their parent stays at the origin, so local points are world points.
  GameObject* items = GameObject::Create("Items");
  game->tfIttems = items->transform;
  // Each row is x, y, radius. The holes are only recorded here; the set-up digs them.
  for (const auto& h : ReadRows(tun, "holes", 3)) {
    if (h[2] <= 0) {
      tun.Reject("holes", "a radius must be positive; left out");
      continue;
    }
    GameObject* hole = GameObject::Create("Hole", items->transform);
    hole->transform->SetLocalPosition({h[0], h[1], 0});
    hole->AddComponent<HoleItem>()->R = h[2];
  }

  // Drops: hidden until the set-up has dug the holes.
  GameObject* waters = GameObject::Create("Waters");
  game->tfWater = waters->transform;
  game->objWaters = waters;
  // Must come before the water drops are built, since GetMaterialSelectBall returns this very
  // field.
  game->waterMaterial = engine::Material::CreateUnlit(Palette::WATER_BLUE);
  const DropBlock water = ReadDrops(tun, "water", 20);
  BuildDrops(waters->transform, "Water", water, true, game->GetMaterialSelectBall());
  const DropBlock fire = ReadDrops(tun, "fire", 0);
  BuildDrops(waters->transform, "FireDrops", fire, false, engine::Material::CreateUnlit(FIRE_ORANGE));
  waters->SetActive(false);

  // The hint: a hand over the water, gone at the first dig.
  const Vector2 hintAt((water.area.min.x + water.area.max.x) / 2, water.area.min.y - 0.5f);
  // Sits half a unit below the lower edge of the water block, centred on it: for the default block
  // at (-1.65, 1.4). The negative z puts it in front of the sand.
  game->objTut = Shapes::EmojiObject("Tutorial", POINT_EMOJI, 0.8f, {hintAt.x, hintAt.y, -0.4f});

  GameObject* dust = GameObject::Create("SandDust");
  auto* ps = dust->AddComponent<engine::ParticleSystem>();
  // With no loop, no automatic start and a rate of zero, the system gives off nothing by itself;
  // dust appears only when the holder of PS_sand asks for it.
  ps->loop = false;
  ps->playOnAwake = false;
  ps->rateOverTime = 0;
  ps->startLifetime = 0.5f;
  ps->startSpeed = 1.5f;
  ps->startSize = 0.09f;
  ps->gravityModifier = 1.0f;
  ps->coneAngle = 70;
  ps->startColor = SAND;
  // The same colour with zero alpha, so the dust fades out instead of changing colour.
  ps->endColor = Color(SAND.r, SAND.g, SAND.b, 0);
  ps->maxParticles = 120;
  game->PS_sand = ps;

  // The input surface lies behind everything the finger can see.
  GameObject* surface = GameObject::Create("InputSurface");
  surface->transform->SetPosition({0, 0, 3});
  // A 3D collider, so it can receive the pointer without taking part in the 2D physics that moves
  // the drops.
  surface->AddComponent<engine::BoxCollider>()->SetSize({20, 20, 0.1f});
  surface->AddComponent<InputSurface>()->game = game;
}

// Tells the framework what it needs to run this game: the scene names, the function that builds a
// scene from its name, and a factory that makes a new bot on each call.
LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "WaterFlower";
  game.scenes = LooGames::NumberedScenes("SandWater_", 3);
  game.build = BuildLevel;
  game.bot = [] { return std::make_unique<WaterFlowerBot>(); };
  return game;
}

}  // namespace WaterFlower
