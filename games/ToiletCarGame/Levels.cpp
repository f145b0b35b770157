/*
 * Turns a scene's content into a playable sliding level: a checked grid first, then camera, drag
 * surface, cells, car and game. ReadGrid parses the content and uses UnreachableTiles, which
 * follows the slides, to find tiles it then makes into blocks; BuildLevel creates the objects from
 * the resulting layout. All of them share one cell order, index = column * height + row with row 0
 * at the bottom, so with height 4, column 2 and row 1 is index 9. Describe packs the builder, the
 * scene names and the bot into one MiniGame.
 */
#include "games/ToiletCarGame/Levels.h"

#include <algorithm>
#include <cmath>

#include "framework/behaviours/CameraShake.h"
#include "framework/events/GameViewChannels.h"
#include "games/ToiletCarGame/CharacterItem.h"
#include "games/ToiletCarGame/Game.h"
#include "games/ToiletCarGame/WallItem.h"
#include "games/ToiletCarGame/bot/ToiletCarBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace ToiletCarGame {

using engine::AnimatedProperty;
using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

constexpr int IGNORE_RAYCAST = 2;  // tiles and the car never take the pointer from the drag surface
const Color BRICK = Color::FromHex(0xB5523B);
const Color BLOCK = Color::FromHex(0x7D8A96);
const Color HOLE = Color::FromHex(0x3A3F55);

GridLayout OpenGrid() {
  GridLayout g;
  // The count has to match GridLayout's default width and height of 4, which this layout keeps;
  // start 0 is the bottom left cell.
  g.cells.assign(16, WALL_TYPE::EMPTY);
  g.start = 0;
  return g;
}

// A false return leaves type untouched, so the caller's value stands; ReadGrid relies on this to
// read an unknown character as FLOOR. 'S' gives the same EMPTY as '.', and ReadGrid notes the
// start itself.
bool CellType(char ch, WALL_TYPE& type) {
  switch (ch) {
    case '.': case 'S': type = WALL_TYPE::EMPTY; return true;
    case 'B': type = WALL_TYPE::FLOOR_BRICK; return true;
    case 'o': type = WALL_TYPE::FLOOR_EMPTY; return true;
    case '#': type = WALL_TYPE::FLOOR; return true;
    default: return false;
  }
}

// A pop of the display's scale, the length of the clip.
std::shared_ptr<engine::AnimationClip> Pop(const char* name, float peak, float seconds) {
  auto clip = std::make_shared<engine::AnimationClip>(name, seconds);
  // The peak comes at 40% of the clip: 0.25 seconds and a peak of 1.12 give scale 1.12 at 0.1
  // seconds. Both ends are at 1, so the return to Idle makes no jump.
  clip->AddCurve("", AnimatedProperty::LOCAL_SCALE,
                 {{0, Vector3::one()}, {seconds * 0.4f, Vector3::one() * peak}, {seconds, Vector3::one()}});
  return clip;
}

std::shared_ptr<engine::AnimatorController> TileController() {
  // Built on the first call and then shared by every tile, so a change to the returned controller
  // reaches all of them.
  static auto c = [] {
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddTrigger("active");
    engine::AnimatorLayer& base = ctl->AddLayer("Base");
    base.AddState("Idle", 1.0f, true);
    base.AddState("Active", Pop("Active", 1.12f, 0.25f)).AddExitTransition("Idle");
    base.AddAnyStateTransition("Active").When("active");
    return ctl;
  }();
  return c;
}

std::shared_ptr<engine::AnimatorController> CarController() {
  static auto c = [] {
    auto ctl = std::make_shared<engine::AnimatorController>();
    for (const char* t : {"spawn", "start", "end", "finish"}) ctl->AddTrigger(t);
    engine::AnimatorLayer& base = ctl->AddLayer("Base");
    base.AddState("Idle", 1.0f, true);
    auto spawn = std::make_shared<engine::AnimationClip>("Spawn", 0.3f);
    spawn->AddCurve("", AnimatedProperty::LOCAL_SCALE,
                    {{0, Vector3::one() * 0.2f}, {0.2f, Vector3::one() * 1.15f}, {0.3f, Vector3::one()}});
    base.AddState("Spawn", spawn).AddExitTransition("Idle");
    base.AddState("Start", Pop("Start", 1.08f, 0.12f)).AddExitTransition("Idle");
    base.AddState("End", Pop("End", 0.9f, 0.15f)).AddExitTransition("Idle");
    auto finish = std::make_shared<engine::AnimationClip>("Finish", 0.6f);
    finish->AddCurve("", AnimatedProperty::LOCAL_SCALE,
                     {{0, Vector3::one()}, {0.3f, Vector3::one() * 1.35f}, {0.6f, Vector3::one() * 1.2f}});
    // No exit transition: the other clips fall back to Idle, while this state is left only through
    // another trigger.
    base.AddState("Finish", finish);
    base.AddAnyStateTransition("Spawn").When("spawn");
    base.AddAnyStateTransition("Start").When("start");
    base.AddAnyStateTransition("End").When("end");
    base.AddAnyStateTransition("Finish").When("finish");
    return ctl;
  }();
  return c;
}

// Builds a cell as a root that holds the grid position and the WallItem, with a display child that
// carries the animator and the tile mesh. The split lets the pop scale the display without
// touching the cell's own transform.
WallItem* BuildCell(engine::Transform* parent, int index, int column, int row, WALL_TYPE type) {
  GameObject* go = GameObject::Create("Cell" + std::to_string(index), parent);
  go->SetLayer(IGNORE_RAYCAST);
  go->transform->SetLocalPosition({static_cast<float>(column), static_cast<float>(row), 0});
  auto* wall = go->AddComponent<WallItem>();
  wall->_wallType = type;
  GameObject* display = GameObject::Create("Display", go->transform);
  display->SetLayer(IGNORE_RAYCAST);
  std::shared_ptr<engine::Mesh> mesh;
  Color colour = Palette::PORCELAIN;
  float z = 0;
  // The camera stands at negative z, so a smaller z is nearer to the viewer. A brick 0.7 deep
  // centred at -0.25 has its front at -0.6, a walkable tile 0.2 deep at 0 has it at -0.1, and a
  // hole 0.05 deep at 0.1 lies back at 0.075.
  switch (type) {
    case WALL_TYPE::EMPTY: mesh = engine::MeshFactory::Box({0.92f, 0.92f, 0.2f}); break;
    case WALL_TYPE::FLOOR_BRICK: mesh = engine::MeshFactory::Box({0.98f, 0.98f, 0.7f}); colour = BRICK; z = -0.25f; break;
    case WALL_TYPE::FLOOR: mesh = engine::MeshFactory::Box({0.98f, 0.98f, 0.6f}); colour = BLOCK; z = -0.2f; break;
    default: mesh = engine::MeshFactory::Box({0.92f, 0.92f, 0.05f}); colour = HOLE; z = 0.1f; break;
  }
  GameObject* tile = Shapes::MeshObject("Tile", mesh, engine::Material::Create(colour), {0, 0, z}, display->transform);
  tile->SetLayer(IGNORE_RAYCAST);
  if (type == WALL_TYPE::FLOOR_BRICK) {
    // Mortar lines so a brick reads as a brick.
    auto mortar = engine::Material::Create(Color::FromHex(0xE8D8C8));
    for (float y : {-0.16f, 0.16f})
      Shapes::MeshObject("Mortar", engine::MeshFactory::Box({0.98f, 0.05f, 0.02f}), mortar, {0, y, -0.36f},
                         tile->transform)->SetLayer(IGNORE_RAYCAST);
  }
  wall->display = display;
  wall->_animator = display->AddComponent<engine::Animator>(TileController());
  return wall;
}

// The toilet car, facing up (+y) at roll 0; hidden until it spawns.
CharacterItem* BuildCar(Color body) {
  GameObject* root = GameObject::Create("ToiletCar");
  root->SetLayer(IGNORE_RAYCAST);
  auto* car = root->AddComponent<CharacterItem>();
  GameObject* display = GameObject::Create("Display", root->transform);
  display->transform->SetLocalPosition({0, 0, -0.35f});
  auto ink = engine::Material::Create(Palette::INK);
  for (float x : {-0.33f, 0.33f})
    for (float y : {-0.22f, 0.22f})
      Shapes::MeshObject("Wheel", engine::MeshFactory::Cylinder(0.12f, 0.1f, 16), ink, {x, y, 0}, display->transform,
                         {0, 0, 90});
  GameObject* bodyGo = Shapes::MeshObject("Body", engine::MeshFactory::Box({0.56f, 0.74f, 0.22f}),
                                          engine::Material::Create(body), {0, 0, 0}, display->transform);
  car->characterRenderer = bodyGo->GetComponent<engine::MeshRenderer>();
  Shapes::MeshObject("Bumper", engine::MeshFactory::Box({0.5f, 0.08f, 0.24f}), engine::Material::Create(Palette::WHITE),
                     {0, 0.36f, -0.02f}, display->transform);
  Shapes::EmojiObject("Toilet", engine::Emoji::TOILET, 0.62f, {0, -0.02f, -0.2f}, display->transform);
  // Has to come after the last part is attached, because the wheels, body, bumper and emoji were
  // given no layer when they were made.
  for (auto* t : root->GetComponentsInChildren<engine::Transform>(true)) t->gameObject->SetLayer(IGNORE_RAYCAST);
  car->display = display;
  car->animator = display->AddComponent<engine::Animator>(CarController());
  display->SetActive(false);
  return car;
}

// Walkable tiles no slide from any reachable stop ever crosses: the level could never be won
// with them, so each becomes a block (column-major indices).
std::vector<int> UnreachableTiles(const GridLayout& g) {
  const int n = g.width * g.height, h = g.height;
  auto walkable = [&g](int i) { return g.cells[static_cast<size_t>(i)] == WALL_TYPE::EMPTY; };
  int start = g.start;
  for (int i = 0; start < 0 && i < n; ++i)
    if (walkable(i)) start = i;
  std::vector<int> out;
  if (start < 0) return out;
  // stop marks cells already queued as the end of a slide, passed marks cells a slide went over.
  // They differ because the car can turn only where it stops: a cell crossed in mid slide is
  // covered but opens no new directions.
  std::vector<char> stop(static_cast<size_t>(n), 0), passed(static_cast<size_t>(n), 0);
  std::vector<int> queue{start};
  stop[static_cast<size_t>(start)] = passed[static_cast<size_t>(start)] = 1;
  // The queue grows while it is read, so the loop goes by index and copies the cell out. stop
  // admits each cell once at most, which ends cycles between stops.
  for (size_t q = 0; q < queue.size(); ++q) {
    const int from = queue[q];
    for (int dir = 0; dir < 4; ++dir) {
      int p = from;
      while (true) {
        int next = -1;
        // In column-major order h away is the next column and 1 away the next row. Columns end at
        // the array bounds, tested below, but rows need the modulo: with h = 4, going up from
        // index 3 would land on 4, the bottom of the next column, so (3 + 1) % 4 == 0 ends the
        // slide.
        if (dir == 0) next = p - h;
        if (dir == 1) next = p + h;
        if (dir == 2) next = (p + 1) % h != 0 ? p + 1 : -1;
        if (dir == 3) next = p % h != 0 ? p - 1 : -1;
        if (next < 0 || next >= n || !walkable(next)) break;
        p = next;
        passed[static_cast<size_t>(p)] = 1;
      }
      if (!stop[static_cast<size_t>(p)]) {
        stop[static_cast<size_t>(p)] = 1;
        queue.push_back(p);
      }
    }
  }
  for (int i = 0; i < n; ++i)
    if (walkable(i) && !passed[static_cast<size_t>(i)]) out.push_back(i);
  return out;
}

}  // namespace

GridLayout ReadGrid(const LooGames::LevelTunables& tun) {
  GridLayout g;
  g.width = tun.Int("Width", 4);
  g.height = tun.Int("Height", 4);
  // Checked before the product is formed, so the cell count stays at 4096 or less.
  if (g.width < 1 || g.height < 1 || g.width > 64 || g.height > 64) {
    tun.Reject("Width", "Width and Height must be 1 to 64; an open 4 x 4 grid instead");
    return OpenGrid();
  }
  const nlohmann::json& raw = tun.Raw();
  std::vector<std::string> rows;
  if (raw.contains("grid") && raw["grid"].is_array())
    for (const auto& r : raw["grid"])
      if (r.is_string()) rows.push_back(r.get<std::string>());
  size_t cellCount = 0;
  for (const std::string& r : rows) cellCount += r.size();
  const size_t wanted = static_cast<size_t>(g.width) * static_cast<size_t>(g.height);
  // The total alone is not enough: for 4 x 4, two strings of 8 also hold 16 cells, yet the loop
  // below indexes four rows of four. Sizes are in bytes, so a multi-byte character counts more
  // than once.
  bool rowsFit = rows.size() == static_cast<size_t>(g.height);
  for (const std::string& r : rows) rowsFit = rowsFit && r.size() == static_cast<size_t>(g.width);
  if (cellCount != wanted || !rowsFit) {
    tun.Reject("grid", "holds " + std::to_string(cellCount) + " cells in " + std::to_string(rows.size()) +
                           " rows, Width x Height needs " + std::to_string(g.height) + " rows of " +
                           std::to_string(g.width) + "; an open 4 x 4 grid instead");
    return OpenGrid();
  }
  g.cells.assign(wanted, WALL_TYPE::EMPTY);
  for (int k = 0; k < g.height; ++k) {
    const int row = g.height - 1 - k;  // the first string is the top row
    for (int col = 0; col < g.width; ++col) {
      const char ch = rows[static_cast<size_t>(k)][static_cast<size_t>(col)];
      WALL_TYPE type = WALL_TYPE::FLOOR;
      if (!CellType(ch, type))
        tun.Reject("grid", "row " + std::to_string(k + 1) + ": '" + std::string(1, ch) +
                               "' is not a cell ('.', 'S', 'B', 'o', '#'); read as '#'");
      const int index = col * g.height + row;
      g.cells[static_cast<size_t>(index)] = type;
      // With several 'S' cells the last one read wins: the lowest row that has one, and in it the
      // rightmost.
      if (ch == 'S') g.start = index;
    }
  }
  // A valid pair replaces an 'S' found in the grid. The tests run left to right, so the array's
  // shape and the number types are known before an element is read as an int.
  if (raw.contains("start")) {
    const auto& s = raw["start"];
    if (s.is_array() && s.size() == 2 && s[0].is_number_integer() && s[1].is_number_integer() &&
        s[0].get<int>() >= 0 && s[0].get<int>() < g.width && s[1].get<int>() >= 0 && s[1].get<int>() < g.height)
      g.start = s[0].get<int>() * g.height + s[1].get<int>();
    else
      tun.Reject("start", "must be [column, row] inside the grid; the car starts on the first walkable tile");
  }
  // Has to wait until the start is settled, since what the slides can reach depends on it.
  const std::vector<int> lost = UnreachableTiles(g);
  if (!lost.empty()) {
    tun.Reject("grid", std::to_string(lost.size()) + " walkable tile(s) no slide can reach, the first at column " +
                           std::to_string(lost.front() / g.height) + ", row " + std::to_string(lost.front() % g.height) +
                           "; they become blocks");
    // One pass is enough: a slide covers every walkable tile ahead of it until a block or the
    // edge, so no lost tile lay ahead of one, and making them blocks alters no reachable slide.
    for (int i : lost) g.cells[static_cast<size_t>(i)] = WALL_TYPE::FLOOR;
  }
  return g;
}

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);
  const GridLayout grid = ReadGrid(tun);

  // The camera looks at the grid's middle from a distance that fits its width and height.
  const float cx = (grid.width - 1) * 0.5f, cy = (grid.height - 1) * 0.5f;
  const float fov = 52.0f;
  const float halfV = std::tan(fov * 0.5f * 3.14159265f / 180.0f);
  const float halfH = halfV * (720.0f / 1280.0f);
  // Half the grid plus a margin, divided by the tangent, is the distance at which it just fits,
  // and the larger need wins. For 4 x 4, width asks for 2.8 / 0.274 = 10.2 and height for 4.2 /
  // 0.488 = 8.6, so the camera stands 10.2 away.
  const float dist = std::max((grid.width * 0.5f + 0.8f) / halfH, (grid.height * 0.5f + 2.2f) / halfV);
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->transform->SetPosition({cx, cy - 0.4f, -dist});
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->fieldOfView = fov;
  cam->backgroundColor = tun.Colour("background", Palette::SKY_TEAL);
  auto* shake = camGo->AddComponent<Brivolt::CameraShake>();
  shake->camTransform = camGo->transform;
  shake->shakeAmount = 0.25f;
  GameObject* lightGo = GameObject::Create("Directional Light");
  lightGo->transform->SetEulerAngles({30, -20, 0});
  lightGo->AddComponent<engine::Light>()->intensity = 0.95f;
  engine::RenderSettings::ambientLight = Color(0.55f, 0.56f, 0.6f);

  // The tiled wall behind the grid doubles as the drag surface.
  auto tiles = engine::Material::Create(Color::white(), Shapes::Tiles(128, 4, Palette::PORCELAIN, Palette::COOL_GREY));
  tiles->SetTextureScale("_MainTex", {10, 16});
  GameObject* wall = Shapes::MeshObject("DragSurface", engine::MeshFactory::Box({40, 60, 0.2f}), tiles, {cx, cy, 0.4f});
  // Unlike the tiles, frame and car, this object is not put on IGNORE_RAYCAST, and it gets a
  // collider for pointer rays to hit. At 40 by 60 it reaches past small grids, so a drag may begin
  // beside them.
  wall->AddComponent<engine::BoxCollider>()->SetSize({40, 60, 0.2f});
  Shapes::MeshObject("Frame", engine::MeshFactory::Box({grid.width + 0.4f, grid.height + 0.4f, 0.1f}),
                     engine::Material::Create(tun.Colour("frame", Palette::INK)), {cx, cy, 0.22f})
      ->SetLayer(IGNORE_RAYCAST);

  GameObject* parent = GameObject::Create("WallParent");
  for (int i = 0; i < static_cast<int>(grid.cells.size()); ++i) {
    WallItem* cell = BuildCell(parent->transform, i, i / grid.height, i % grid.height, grid.cells[static_cast<size_t>(i)]);
    cell->IsStartPoint = i == grid.start;
  }

  CharacterItem* car = BuildCar(tun.Colour("carColor", Palette::WATER_BLUE));

  GameObject* gameGo = GameObject::Create("ToiletCarGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::PROGRESS;
  game->ScoreEvent = GameViewChannels::Score();
  game->Width = grid.width;
  game->Height = grid.height;
  game->WallParent = parent->transform;
  game->character = car;
  game->_cameraShake = shake;
  game->wallColor = tun.Colour("wallColor", Color(0, 1, 0, 1));
  game->wallMaterial = engine::Material::Create(Color::white());
  int toPaint = 0;
  // The start counts even if its cell is of a blocking type, and the or keeps a walkable start
  // from counting twice. Tiles that ReadGrid made into blocks are left out.
  for (size_t i = 0; i < grid.cells.size(); ++i)
    if (grid.cells[i] == WALL_TYPE::EMPTY || static_cast<int>(i) == grid.start) ++toPaint;
  game->CompleteScore = toPaint;
  wall->AddComponent<DragSurface>()->game = game;
}

LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "ToiletCarGame";
  game.scenes = LooGames::NumberedScenes("ToiletCar_", 3);
  // One builder serves all three scenes; the scene name it receives decides which tunables are
  // loaded.
  game.build = BuildLevel;
  game.bot = [] { return std::make_unique<ToiletCarBot>(); };
  return game;
}

}  // namespace ToiletCarGame
