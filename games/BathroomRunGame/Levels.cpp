/*
 * Builds a whole level from its content, in code: room, camera, obstacles, puddles, elevators,
 * character and guards, then wires them to the Game component. Unusable values are reported
 * through Reject and replaced by a default, or their item is left out, so one bad entry doesn't
 * stop the build. The order counts: the elevators come before the character that stands in one,
 * and the obstacles before the floor plan made from them. Describe hands this builder and the bot
 * to the shared mini-game list.
 */
#include "games/BathroomRunGame/Levels.h"

#include <cmath>

#include "framework/contour/Triangulate.h"
#include "framework/events/GameViewChannels.h"
#include "games/BathroomRunGame/Elevator.h"
#include "games/BathroomRunGame/Enemy.h"
#include "games/BathroomRunGame/FieldOfViewComponent.h"
#include "games/BathroomRunGame/Game.h"
#include "games/BathroomRunGame/GameCamera.h"
#include "games/BathroomRunGame/LevelContent.h"
#include "games/BathroomRunGame/Path.h"
#include "games/BathroomRunGame/Player.h"
#include "games/BathroomRunGame/bot/BathroomRunBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/NavigationSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace BathroomRunGame {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

constexpr int IGNORE_RAYCAST = 2;  // only the floor takes the pointer
constexpr float WALL_HEIGHT = 1.2f;
constexpr float WALL_THICKNESS = 0.3f;
constexpr float DOOR_WIDTH = 1.6f;
constexpr float CABIN = 1.8f;        // the elevator cabin's inner width and depth
// The doorway lies CABIN / 2 + 0.2 = 1.1 from the cabin's middle, so the out point is 0.8 inside
// the room.
constexpr float OUT_STEP = 1.9f;     // from the cabin's middle to just outside its door
constexpr float PLAYER_RADIUS = 0.3f;
const Color ACCENT = Color::FromHex(0xFFB347);  // the mini-game's accent: warm orange

// Plan points keep the floor's z in their y member; this puts it back.
Vector3 Plan(Vector2 p, float y = 0.0f) { return {p.x, y, p.y}; }

// An upright prism over a counter-clockwise plan outline: flat-shaded sides and a top.
std::shared_ptr<engine::Mesh> Prism(const std::vector<Vector2>& outline, float h) {
  // Faces share no vertices, as a shared one could hold only one normal and the edges would look
  // rounded.
  std::vector<Vector3> v, n;
  std::vector<uint32_t> t;
  std::vector<Vector3> top;
  std::vector<int> idx;
  for (size_t k = 0; k < outline.size(); ++k) {
    // The triangulator gets the outline flat in x and y with indices in order, so the indices it
    // returns address the outline directly.
    top.emplace_back(outline[k].x, outline[k].y, 0.0f);
    idx.push_back(static_cast<int>(k));
  }
  std::vector<uint32_t> topTris;
  contour::Triangulate(top, idx, topTris);
  for (size_t i = 0; i + 2 < topTris.size(); i += 3) {
    const uint32_t b = static_cast<uint32_t>(v.size());
    // Seen from above, clockwise faces the camera.
    for (int j : {0, 2, 1}) {
      const Vector2 p = outline[topTris[i + j]];
      v.emplace_back(p.x, h, p.y);
      n.emplace_back(0, 1, 0);
    }
    t.insert(t.end(), {b, b + 1, b + 2});
  }
  for (size_t k = 0; k < outline.size(); ++k) {
    // The wrap adds the wall from the last corner back to the first.
    const Vector2 a = outline[k], c = outline[(k + 1) % outline.size()];
    const Vector2 d = (c - a).normalized();
    // The edge direction turned to the outside of a counter-clockwise outline: an edge along +x
    // with the interior toward +z gives (0, 0, -1). A clockwise outline would get its normals
    // pointing inward, and an edge of zero length has no direction to turn, which is why
    // ReadOutline refuses it.
    const Vector3 normal(d.y, 0, -d.x);
    const uint32_t b = static_cast<uint32_t>(v.size());
    v.insert(v.end(), {{a.x, 0, a.y}, {a.x, h, a.y}, {c.x, h, c.y}, {c.x, 0, c.y}});
    n.insert(n.end(), {normal, normal, normal, normal});
    t.insert(t.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices(std::move(v));
  mesh->SetNormals(std::move(n));
  mesh->SetTriangles(std::move(t));
  mesh->RecalculateBounds();
  return mesh;
}

// Idle and run for a person: "IsRunning" switches; the run bobs the body and swings the arms.
std::shared_ptr<engine::AnimatorController> PersonController() {
  // Built on the first call and then shared by the character and all guards.
  static std::shared_ptr<engine::AnimatorController> c;
  if (c) return c;
  c = std::make_shared<engine::AnimatorController>();
  // Enemy sets this parameter by name, so the two strings must stay equal.
  c->AddBool("IsRunning");
  auto run = std::make_shared<engine::AnimationClip>("Run", 0.4f);
  // The curve paths are child names below the animator's object, so they must match the parts
  // BuildPerson creates. The body rises twice in a cycle of 0.4 seconds, once for each arm swing.
  run->AddCurve("Body", engine::AnimatedProperty::LOCAL_POSITION,
                {{0.0f, Vector3(0, 0.0f, 0)}, {0.1f, Vector3(0, 0.08f, 0)}, {0.2f, Vector3(0, 0, 0)},
                 {0.3f, Vector3(0, 0.08f, 0)}, {0.4f, Vector3(0, 0, 0)}});
  // The arms swing in opposite phase, and the first and last keys are equal so the loop has no
  // jump.
  run->AddCurve("Body/ArmL", engine::AnimatedProperty::LOCAL_ROTATION,
                {{0.0f, Vector3(-40, 0, 0)}, {0.2f, Vector3(40, 0, 0)}, {0.4f, Vector3(-40, 0, 0)}});
  run->AddCurve("Body/ArmR", engine::AnimatedProperty::LOCAL_ROTATION,
                {{0.0f, Vector3(40, 0, 0)}, {0.2f, Vector3(-40, 0, 0)}, {0.4f, Vector3(40, 0, 0)}});
  // Idle writes the rest pose for the same parts, so a run broken off in mid-swing doesn't leave
  // the arms raised.
  auto idle = std::make_shared<engine::AnimationClip>("Idle", 1.0f);
  idle->AddCurve("Body", engine::AnimatedProperty::LOCAL_POSITION, {{0.0f, Vector3(0, 0, 0)}, {1.0f, Vector3(0, 0, 0)}});
  idle->AddCurve("Body/ArmL", engine::AnimatedProperty::LOCAL_ROTATION, {{0.0f, Vector3(0, 0, 0)}});
  idle->AddCurve("Body/ArmR", engine::AnimatedProperty::LOCAL_ROTATION, {{0.0f, Vector3(0, 0, 0)}});
  engine::AnimatorLayer& base = c->AddLayer("Base");
  base.AddState("Idle", idle, true).AddTransition("Run").When("IsRunning");
  base.AddState("Run", run, true).AddTransition("Idle").When("IsRunning", engine::AnimatorConditionMode::IF_NOT);
  return c;
}

// Doors: "Open" and "Close" triggers play the slide, then hold in states named "Open" and "Close".
std::shared_ptr<engine::AnimatorController> DoorController() {
  static std::shared_ptr<engine::AnimatorController> c;
  if (c) return c;
  c = std::make_shared<engine::AnimatorController>();
  c->AddTrigger("Open");
  c->AddTrigger("Close");
  // Door centres as distances from the middle. Each door is 0.8 wide: at 0.4 the two meet in the
  // middle, at 1.2 their inner edges stand at 0.8 and the doorway of 1.6 is clear.
  const float shut = DOOR_WIDTH * 0.25f, open = DOOR_WIDTH * 0.75f;
  // Equal start and end positions make a clip that holds the doors still.
  auto slide = [&](const char* name, float from, float to) {
    auto clip = std::make_shared<engine::AnimationClip>(name, 0.45f);
    clip->AddCurve("DoorL", engine::AnimatedProperty::LOCAL_POSITION,
                   {{0.0f, Vector3(-from, 0.6f, 0)}, {0.45f, Vector3(-to, 0.6f, 0)}});
    clip->AddCurve("DoorR", engine::AnimatedProperty::LOCAL_POSITION,
                   {{0.0f, Vector3(from, 0.6f, 0)}, {0.45f, Vector3(to, 0.6f, 0)}});
    return clip;
  };
  engine::AnimatorLayer& base = c->AddLayer("Base");
  base.AddState("Shut", slide("Shut", shut, shut), true);
  // The moving states have names of their own because Elevator waits for "Open" and "Close": it
  // sees those only after the slide of 0.45 seconds, so the character doesn't walk through moving
  // doors.
  base.AddState("Opening", slide("Opening", shut, open)).AddExitTransition("Open");
  base.AddState("Open", slide("OpenHold", open, open), true);
  base.AddState("Closing", slide("Closing", open, shut)).AddExitTransition("Close");
  base.AddState("Close", slide("CloseHold", shut, shut), true);
  // Reachable from any state, so a trigger works whichever pose the doors are in.
  base.AddAnyStateTransition("Opening").When("Open");
  base.AddAnyStateTransition("Closing").When("Close");
  return c;
}

// A capsule person with a head, two arms and a face emoji; pivot at the feet.
GameObject* BuildPerson(const std::string& name, Color body, Color head, const char* face) {
  GameObject* root = GameObject::Create(name);
  root->SetLayer(IGNORE_RAYCAST);
  // The run animation moves this child and not the root, which leaves the root's position to
  // whatever steers the person.
  GameObject* model = GameObject::Create("Body", root->transform);
  auto bodyMat = engine::Material::Create(body);
  Shapes::MeshObject("Torso", engine::MeshFactory::Cylinder(0.28f, 0.8f, 20, 0.22f), bodyMat, {0, 0.45f, 0},
                     model->transform);
  Shapes::MeshObject("Head", engine::MeshFactory::Sphere(0.22f, 18), engine::Material::Create(head), {0, 1.05f, 0},
                     model->transform);
  for (float side : {-1.0f, 1.0f}) {
    GameObject* arm = GameObject::Create(side < 0 ? "ArmL" : "ArmR", model->transform);
    // The arm object is the shoulder: the sleeve hangs 0.22 below it, so turning the arm swings it
    // from the top.
    arm->transform->SetLocalPosition({side * 0.33f, 0.75f, 0});
    Shapes::MeshObject("Sleeve", engine::MeshFactory::Box({0.12f, 0.5f, 0.14f}), bodyMat, {0, -0.22f, 0},
                       arm->transform);
  }
  // The face reads from the camera above and behind.
  GameObject* faceGo = Shapes::EmojiObject("Face", face, 0.7f, {0, 1.55f, 0}, model->transform, head);
  faceGo->transform->SetLocalEulerAngles({55, 0, 0});
  // A nose marks the facing direction from above.
  Shapes::MeshObject("Nose", engine::MeshFactory::Box({0.1f, 0.1f, 0.16f}), engine::Material::Create(head),
                     {0, 1.05f, 0.22f}, model->transform);
  // Has to follow the last part, since it reaches only children that exist by now. The Reach and
  // View objects that a guard gets later set their layer themselves.
  for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>()) t->gameObject->SetLayer(IGNORE_RAYCAST);
  // Placed on the root so that paths such as "Body/ArmL" resolve from here.
  root->AddComponent<engine::Animator>(PersonController());
  return root;
}

GameObject* Box(const std::string& name, Vector3 center, Vector3 size, engine::MaterialPtr mat, bool navObstacle) {
  GameObject* go = Shapes::MeshObject(name, engine::MeshFactory::Box(size), mat, center);
  go->SetLayer(IGNORE_RAYCAST);
  go->AddComponent<engine::BoxCollider>()->SetSize(size);
  if (navObstacle) go->AddComponent<engine::NavMeshObstacle>();
  return go;
}

// An elevator outside the room, its door in the wall: cabin walls, two sliding doors, a stand
// point inside and an out point just past the door. Forward points out of the door.
Elevator* BuildElevator(const std::string& name, Vector3 doorway, float yaw, Color colour) {
  GameObject* root = GameObject::Create(name);
  // Steps back from the doorway along the turned forward axis by 1.1. The entry at z = 0 with yaw
  // 0 gets its middle at -1.1; an exit at z = 16 with yaw 180 gets it at 17.1.
  root->transform->SetPosition(doorway - engine::Quaternion::Euler(0, yaw, 0) * Vector3(0, 0, CABIN * 0.5f + 0.2f));
  root->transform->SetEulerAngles({0, yaw, 0});
  auto metal = engine::Material::Create(colour);
  auto dark = engine::Material::Create(Color(0.3f, 0.32f, 0.38f));
  Shapes::MeshObject("Floor", engine::MeshFactory::Box({CABIN + 0.4f, 0.1f, CABIN + 0.4f}), dark, {0, -0.05f, 0},
                     root->transform);
  Shapes::MeshObject("Back", engine::MeshFactory::Box({CABIN + 0.4f, 1.6f, 0.2f}), metal, {0, 0.8f, -CABIN * 0.5f - 0.1f},
                     root->transform);
  for (float side : {-1.0f, 1.0f})
    Shapes::MeshObject("Side", engine::MeshFactory::Box({0.2f, 1.6f, CABIN + 0.4f}), metal,
                       {side * (CABIN * 0.5f + 0.1f), 0.8f, 0}, root->transform);
  GameObject* doors = GameObject::Create("Doors", root->transform);
  doors->transform->SetLocalPosition({0, 0, CABIN * 0.5f + 0.1f});
  auto doorMat = engine::Material::Create(Palette::COOL_GREY);
  // Both doors start at x = 0; the controller's clips move them apart, finding them by these
  // names.
  for (const char* d : {"DoorL", "DoorR"})
    Shapes::MeshObject(d, engine::MeshFactory::Box({DOOR_WIDTH * 0.5f, 1.2f, 0.08f}), doorMat, {0, 0.6f, 0},
                       doors->transform);
  for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>()) t->gameObject->SetLayer(IGNORE_RAYCAST);
  // Left at the root's origin, the middle of the cabin, so it rises with the elevator and carries
  // the character along.
  GameObject* stand = GameObject::Create("StandPoint", root->transform);
  GameObject* out = GameObject::Create("OutPoint", root->transform);
  out->transform->SetLocalPosition({0, 0, OUT_STEP});
  auto* e = root->AddComponent<Elevator>();
  // The same value OnCreated records. The root is placed before the component is added, so either
  // way the ride starts from the final x and z.
  e->startPosition = root->transform->position();
  e->standPoint = stand->transform;
  e->outPoint = out->transform;
  // The animator sits on the doors' parent, because the clips name DoorL and DoorR without a path.
  e->animator = doors->AddComponent<engine::Animator>(DoorController());
  return e;
}

const char* EmojiOfKind(const std::string& kind) {
  if (kind == "stall") return engine::Emoji::TOILET;
  if (kind == "sink") return engine::Emoji::SOAP;
  if (kind == "rolls") return engine::Emoji::PAPER_ROLL;
  return "\xF0\x9F\xAA\xA3";  // a bucket: the cleaning cart
}

// Tests the same kind names as EmojiOfKind. A new kind has to be added to both, or it keeps the
// cart's look in one of them.
Color ColourOfKind(const std::string& kind) {
  if (kind == "stall") return Color::FromHex(0x8FA9C4);
  if (kind == "sink") return Palette::PORCELAIN;
  if (kind == "rolls") return Color::FromHex(0xE8DCC8);
  return Color::FromHex(0x5FB3A1);
}

// A missing key or a value that is not a number gives the fallback without a Reject, so callers
// check ranges themselves where they matter.
float FloatOf(const nlohmann::json& j, const char* key, float fallback) {
  return j.is_object() && j.contains(key) && j[key].is_number() ? j[key].get<float>() : fallback;
}

}  // namespace

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);
  const nlohmann::json& raw = tun.Raw();

  GameObject* gameGo = GameObject::Create("BathroomRunGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::PROGRESS;
  // One point completes the level, which matches the single point Game::End adds.
  game->CompleteScore = 1;
  game->ScoreEvent = GameViewChannels::Score();
  game->width = tun.Int("width", 10);
  game->height = tun.Int("height", 16);
  // One bad side resets both: 5 x 20 becomes 10 x 16, not 10 x 20. The smallest size also keeps
  // the default door positions, 1.5 from either side, within the range checked next.
  if (game->width < 6 || game->height < 6) {
    tun.Reject(game->width < 6 ? "width" : "height", "the room needs at least 6 x 6; 10 x 16 instead");
    game->width = 10;
    game->height = 16;
  }
  const float W = static_cast<float>(game->width), H = static_cast<float>(game->height);
  auto readDoor = [&](const char* key, float fallback) {
    float x = tun.Float(key, fallback);
    // Half the door is 0.8, so this leaves at least 0.4 of wall beside it. In a room 10 wide the
    // door's middle may be anywhere from 1.2 to 8.8.
    if (x < 1.2f || x > W - 1.2f) {
      tun.Reject(key, "must keep the elevator's door inside the wall (1.2 to width - 1.2)");
      x = fallback;
    }
    return x;
  };
  const float entryX = readDoor("entryX", 1.5f);
  const float exitX = readDoor("exitX", W - 1.5f);
  auto positive = [&](const char* key, float fallback) {
    float v = tun.Float(key, fallback);
    // Written as a negated test so that a value that is not a number fails as well.
    if (!(v > 0.0f)) {
      tun.Reject(key, "must be above zero");
      v = fallback;
    }
    return v;
  };
  const float speed = positive("speed", 4.0f);
  const float moveScale = positive("moveScale", 2.5f);
  const float rotateSpeed = positive("rotateSpeed", 720.0f);
  const float guardSpeed = positive("guardSpeed", 2.0f);
  const float viewAngle = positive("viewAngle", 70.0f);
  const float viewRange = positive("viewRange", 6.0f);

  // Camera rig: the camera looks down at the character from above and behind.
  GameObject* rigGo = GameObject::Create("CameraRig");
  // The rig waits in front of the entry, since GameCamera moves it only while the character is
  // active.
  rigGo->transform->SetPosition({entryX, 0, 1.0f});
  GameObject* camGo = GameObject::Create("Main Camera", rigGo->transform);
  camGo->SetTag("MainCamera");
  const float camHeight = tun.Float("cameraHeight", 17.0f);
  // With a downward pitch of 67 degrees the view axis meets the floor about 0.42 times the height
  // ahead, so stepping back by that much centres the rig: 7.14 back at height 17. A change of the
  // pitch needs a new factor.
  camGo->transform->SetLocalPosition({0, camHeight, -camHeight * 0.42f});
  camGo->transform->SetLocalEulerAngles({67, 0, 0});
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->fieldOfView = 50;
  cam->backgroundColor = tun.Colour("background", Color::FromHex(0x3A4A5C));
  auto* rig = rigGo->AddComponent<GameCamera>();
  rig->mainCamera = cam;
  game->gameCamera = rig;

  GameObject* lightGo = GameObject::Create("Directional Light");
  lightGo->transform->SetEulerAngles({60, -30, 0});
  lightGo->AddComponent<engine::Light>()->intensity = 0.9f;
  engine::RenderSettings::ambientLight = Color(0.55f, 0.56f, 0.6f);

  // The floor: tiles inside the room on a wider slab that takes the pointer and carries the
  // walkable surface; the elevators rise through its edges.
  auto tiles = engine::Material::Create(
      Color::white(), Shapes::Tiles(128, 4, tun.Colour("floorTile", Color::FromHex(0xE9F1F6)) * Color(0.9f, 0.9f, 0.9f, 1.0f),
                                       Color::FromHex(0x9AAAB8)));
  tiles->SetTextureScale("_MainTex", {W / 2.0f, H / 2.0f});
  Shapes::MeshObject("Tiles", engine::MeshFactory::Box({W, 0.02f, H}), tiles, {W * 0.5f, 0.0f, H * 0.5f})
      ->SetLayer(IGNORE_RAYCAST);
  const Vector3 slab(W + 40.0f, 1.0f, H + 40.0f);
  // The slab's top lies at -0.51 + 0.5 = -0.01, just under the tiles, so the two surfaces don't
  // flicker through each other. It keeps its default layer, unlike the decorations, so the pointer
  // can hit it.
  GameObject* floor = Shapes::MeshObject("Floor", engine::MeshFactory::Box(slab),
                                         engine::Material::Create(Color::FromHex(0x56677A)),
                                         {W * 0.5f, -0.51f, H * 0.5f});
  // The walkable collider reaches just past the elevators: the navigation bake covers only it,
  // so a level switch does not rasterise the whole slab. A trigger over the whole slab keeps
  // the drag working anywhere on screen (the bake leaves triggers out).
  const Vector3 walkable(W + 8.0f, 1.0f, H + 8.0f);
  // Four units past each side of the room are enough, as a cabin reaches 2.2 beyond the wall line.
  floor->AddComponent<engine::BoxCollider>()->SetSize(walkable);
  // The floor and the input plane overlap, so both forward to the same game, whichever the pointer
  // hits.
  floor->AddComponent<InputSurface>()->game = game;
  GameObject* inputPlane = GameObject::Create("InputPlane", floor->transform);
  auto* planeCollider = inputPlane->AddComponent<engine::BoxCollider>();
  planeCollider->SetSize(slab);
  planeCollider->SetTrigger(true);
  inputPlane->AddComponent<InputSurface>()->game = game;

  // Walls with a door gap for each elevator (entry in the bottom wall, exit in the top one).
  auto wallMat = engine::Material::Create(Color::FromHex(0xB8C7D6));
  auto wallWithDoor = [&](const char* name, float z, float doorX) {
    // Each piece runs half a wall thickness past both of its ends, closing the corner and
    // narrowing the gap. With a door at 1.5 the left piece covers -0.15 to 0.85 and the right one
    // starts at 2.15, which leaves an opening of 1.3.
    const float left = doorX - DOOR_WIDTH * 0.5f, right = doorX + DOOR_WIDTH * 0.5f;
    Box(std::string(name) + "L", {left * 0.5f, WALL_HEIGHT * 0.5f, z}, {left + WALL_THICKNESS, WALL_HEIGHT, WALL_THICKNESS},
        wallMat, true);
    Box(std::string(name) + "R", {(right + W) * 0.5f, WALL_HEIGHT * 0.5f, z},
        {W - right + WALL_THICKNESS, WALL_HEIGHT, WALL_THICKNESS}, wallMat, true);
  };
  // The walls stand half their thickness outside, so their inner faces lie on the room's edges and
  // the full width and height stay free.
  wallWithDoor("WallBottom", -WALL_THICKNESS * 0.5f, entryX);
  wallWithDoor("WallTop", H + WALL_THICKNESS * 0.5f, exitX);
  Box("WallLeft", {-WALL_THICKNESS * 0.5f, WALL_HEIGHT * 0.5f, H * 0.5f}, {WALL_THICKNESS, WALL_HEIGHT, H}, wallMat, true);
  Box("WallRight", {W + WALL_THICKNESS * 0.5f, WALL_HEIGHT * 0.5f, H * 0.5f}, {WALL_THICKNESS, WALL_HEIGHT, H}, wallMat,
      true);

  // Obstacles: each an outline (a Path in its own frame) standing as a prism that blocks sight,
  // walking and running.
  GameObject* obstacleRootGo = GameObject::Create("Obstacles");
  game->obstacleRoot = obstacleRootGo->transform;
  // A missing list is fine and means no obstacles; only a value of another type is reported.
  if (raw.contains("obstacles") && !raw["obstacles"].is_array()) tun.Reject("obstacles", "must be a list");
  if (raw.contains("obstacles") && raw["obstacles"].is_array()) {
    int i = 0;
    for (const auto& o : raw["obstacles"]) {
      // Counted for refused entries too, so a message names the entry's place in the content.
      const std::string member = "obstacles[" + std::to_string(i++) + "]";
      std::vector<Vector2> outline;
      std::string why;
      // Without a position the obstacle stands at the origin. An entry that is no object gets a
      // null here, which is never read because the next test drops it.
      const nlohmann::json at = o.is_object() ? o.value("at", nlohmann::json::array({0, 0})) : nlohmann::json();
      // The object test comes first because value() throws on anything else. In that case the
      // reason stays empty and the message says "missing".
      if (!o.is_object() || !ReadOutline(o.value("outline", nlohmann::json()), outline, why)) {
        tun.Reject(member + ".outline", (why.empty() ? std::string("missing") : why) + "; the obstacle is left out");
        continue;
      }
      if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number()) {
        tun.Reject(member + ".at", "must be [x, z]; the obstacle is left out");
        continue;
      }
      const std::string kind = o.value("kind", std::string("cart"));
      const float h = FloatOf(o, "height", 1.0f);
      // The outline stays in the obstacle's own frame and the object carries the position, so
      // collider, path and sign all move with it.
      GameObject* go = Shapes::MeshObject(kind, Prism(outline, h), engine::Material::Create(ColourOfKind(kind)),
                                          {at[0].get<float>(), 0, at[1].get<float>()}, obstacleRootGo->transform);
      go->SetLayer(IGNORE_RAYCAST);
      go->SetTag("Obstacle");
      auto* collider = go->AddComponent<engine::MeshCollider>();
      collider->SetSharedMesh(go->GetComponent<engine::MeshFilter>()->mesh);
      go->AddComponent<engine::NavMeshObstacle>();
      // BuildFloorPlan looks for this component below obstacleRoot; without it the obstacle would
      // stop walkers but not sight.
      auto* path = go->AddComponent<Path>();
      path->isLoop = true;
      Vector2 mid(0, 0);
      for (const Vector2& p : outline) {
        path->points.emplace_back(p.x, 0, p.y);
        // The mean of the corners, used to place the sign: corners (0, 0), (2, 0), (2, 1) and (0,
        // 1) give (1, 0.5).
        mid += p / static_cast<float>(outline.size());
      }
      GameObject* sign = Shapes::EmojiObject("Sign", EmojiOfKind(kind), 0.8f, {mid.x, h + 0.05f, mid.y}, go->transform);
      sign->transform->SetLocalEulerAngles({90, 0, 0});
      sign->SetLayer(IGNORE_RAYCAST);
    }
  }

  // Puddles: dead zones on the floor.
  if (raw.contains("puddles") && raw["puddles"].is_array()) {
    int i = 0;
    for (const auto& p : raw["puddles"]) {
      const std::string member = "puddles[" + std::to_string(i++) + "]";
      // An entry that is no object, or has no radius, gives zero here and is refused by the first
      // test below.
      const float r = FloatOf(p, "radius", 0.0f);
      if (!(r > 0.0f) || !p.contains("at") || !p["at"].is_array() || p["at"].size() != 2) {
        tun.Reject(member, "needs \"at\": [x, z] and a radius above zero; the puddle is left out");
        continue;
      }
      const Vector3 at(p["at"][0].get<float>(), 0.015f, p["at"][1].get<float>());
      GameObject* go = Shapes::MeshObject("Puddle", engine::MeshFactory::Cylinder(r, 0.03f, 28),
                                          engine::Material::Create(Color(0.25f, 0.62f, 0.96f, 1.0f)), at);
      go->SetLayer(IGNORE_RAYCAST);
      go->SetTag("DeadZone");
      auto* trigger = go->AddComponent<engine::SphereCollider>();
      // Smaller than the drawn disc, so the character may overlap the rim a little before it
      // counts: a puddle of radius 1 triggers from 0.8.
      trigger->SetRadius(r * 0.8f);
      trigger->SetTrigger(true);
      GameObject* drop = Shapes::EmojiObject("Drop", engine::Emoji::DROPLET, 0.6f, {0, 0.1f, 0}, go->transform);
      drop->transform->SetLocalEulerAngles({90, 0, 0});
    }
  }

  // The elevators and the end zone in front of the exit.
  Elevator* in = BuildElevator("ElevatorIn", {entryX, 0, 0}, 0.0f, Color::FromHex(0x9AA7B5));
  Elevator* out = BuildElevator("ElevatorOut", {exitX, 0, H}, 180.0f, ACCENT);
  game->elevatorIn = in;
  game->elevatorOut = out;
  // The zone is 1.4 deep, from 1.7 to 0.3 before the exit wall, so the exit's out point at 0.8
  // lies inside it.
  const Vector3 endCenter(exitX, 0.05f, H - 1.0f);
  GameObject* endZone = Shapes::MeshObject("EndZone", engine::MeshFactory::Box({DOOR_WIDTH + 0.8f, 0.02f, 1.4f}),
                                           engine::Material::Create(Palette::SUCCESS_GREEN), endCenter);
  endZone->SetLayer(IGNORE_RAYCAST);
  endZone->SetTag("EndZone");
  auto* endTrigger = endZone->AddComponent<engine::BoxCollider>();
  // Much taller than the thin plate that is drawn, so the character's body meets it and not just
  // its feet.
  endTrigger->SetSize({DOOR_WIDTH + 0.8f, 1.5f, 1.4f});
  endTrigger->SetTrigger(true);
  GameObject* flag = Shapes::EmojiObject("Flag", "\xF0\x9F\x9A\xBB", 0.9f, {0, 0.1f, 0}, endZone->transform);  // restroom
  flag->transform->SetLocalEulerAngles({90, 0, 0});

  // The character, riding in the entry elevator.
  GameObject* playerGo = BuildPerson("Player", ACCENT, Color::FromHex(0xFFD9B3), "\xF0\x9F\x98\xAC");
  playerGo->transform->SetPosition(in->GetStandPoint());
  auto* capsule = playerGo->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(PLAYER_RADIUS);
  capsule->SetHeight(1.2f);
  capsule->SetCenter({0, 0.62f, 0});
  auto* body = playerGo->AddComponent<engine::Rigidbody>();
  body->SetConstraints(engine::FREEZE_ROTATION);
  // During the ride and the walk out Elevator sets the position itself, so physics must neither
  // push the character nor let it fall.
  body->SetKinematic(true);
  body->SetUseGravity(false);
  auto* player = playerGo->AddComponent<Player>();
  player->body = body;
  player->animator = playerGo->GetComponent<engine::Animator>();
  player->outPoint = out->outPoint;
  // A copy taken now stays right because Game sends only the entry elevator on the ride from
  // below.
  player->outPosition = out->GetOutPoint();
  player->speed = speed;
  player->moveScale = moveScale;
  player->rotateSpeed = rotateSpeed;
  game->player = player;
  // Each elevator clears its own reference when it goes idle, so setting one doesn't serve the
  // other.
  in->player = player;
  out->player = player;
  rig->player = player;

  // The plan now; the walkable surface when the level begins, once its colliders are live.
  game->BuildFloorPlan();
  game->navSettings.agentRadius = 0.45f;  // wider than the character: a path the bot follows never brushes a wall
  game->navSettings.agentHeight = 1.6f;
  // Fine enough for the doorways: an opening of 1.3 less the agent radius on both sides leaves
  // 0.4, about four cells.
  game->navSettings.cellSize = 0.1f;

  // Guards.
  if (raw.contains("guards") && raw["guards"].is_array()) {
    int i = 0;
    for (const auto& g : raw["guards"]) {
      const std::string member = "guards[" + std::to_string(i++) + "]";
      std::vector<Vector2> route;
      std::string why;
      // No route at all is accepted as an empty one, which gives a guard that keeps its post.
      if (!g.is_object() || !ReadRoute(g.value("route", nlohmann::json::array()), route, why)) {
        tun.Reject(member + ".route", (why.empty() ? std::string("must be an object") : why) + "; the guard is left out");
        continue;
      }
      // Starts at the first route point, or in the middle of the room without a route; an explicit
      // "at" overrides both.
      Vector2 at = route.empty() ? Vector2(W * 0.5f, H * 0.5f) : route.front();
      if (g.contains("at") && g["at"].is_array() && g["at"].size() == 2) at = {g["at"][0].get<float>(), g["at"][1].get<float>()};
      GameObject* guardGo = BuildPerson("Guard", Color::FromHex(0x2E5EAA), Color::FromHex(0xF2C9A0), "\xF0\x9F\x91\xAE");
      guardGo->transform->SetPosition(Plan(at));
      auto* agent = guardGo->AddComponent<engine::NavMeshAgent>();
      agent->speed = FloatOf(g, "speed", guardSpeed);
      agent->angularSpeed = 360.0f;
      agent->acceleration = 20.0f;
      agent->radius = 0.35f;
      // Below Enemy::NEAR_DISTANCE, so a guard that halts this far short of a point still counts
      // as having reached it.
      agent->stoppingDistance = 0.05f;
      agent->Warp(Plan(at));
      auto* catchBody = guardGo->AddComponent<engine::Rigidbody>();
      // The agent alone moves the guard; the body carries the catch trigger along.
      catchBody->SetKinematic(true);
      catchBody->SetUseGravity(false);
      GameObject* reach = GameObject::Create("Reach", guardGo->transform);
      reach->SetTag("DeadZone");
      reach->SetLayer(IGNORE_RAYCAST);
      auto* reachTrigger = reach->AddComponent<engine::SphereCollider>();
      // The guard's catch: with the character's radius of 0.3 it touches when the two are about
      // 0.85 apart.
      reachTrigger->SetRadius(0.55f);
      reachTrigger->SetCenter({0, 0.6f, 0});
      reachTrigger->SetTrigger(true);
      GameObject* view = GameObject::Create("View", guardGo->transform);
      // Raised above the tiles so that the cone is drawn over them.
      view->transform->SetLocalPosition({0, 0.04f, 0});
      view->SetLayer(IGNORE_RAYCAST);
      // Awake provides the mesh filter, so only a renderer with a see-through material is added
      // here.
      auto* fov = view->AddComponent<FieldOfViewComponent>();
      view->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
          engine::Material::CreateUnlit(Color(1.0f, 0.86f, 0.2f, 0.45f)));
      auto* routePath = guardGo->AddComponent<Path>();
      for (const Vector2& p : route) routePath->points.push_back(Plan(p));
      auto* enemy = guardGo->AddComponent<Enemy>();
      enemy->agent = agent;
      enemy->fov = fov;
      enemy->animator = guardGo->GetComponent<engine::Animator>();
      enemy->viewAngle = FloatOf(g, "viewAngle", viewAngle);
      enemy->viewRange = FloatOf(g, "viewRange", viewRange);
      enemy->patrolPath = routePath;
      // One bad value resets both, so a guard with angle -10 and range 8 gets the level's angle
      // and the level's range.
      if (!(enemy->viewAngle > 0.0f) || !(enemy->viewRange > 0.0f)) {
        tun.Reject(member, "viewAngle and viewRange must be above zero; the level's values instead");
        enemy->viewAngle = viewAngle;
        enemy->viewRange = viewRange;
      }
    }
  }
}

LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "BathroomRunGame";
  game.scenes = LooGames::NumberedScenes("BathroomRun_", 3);
  game.build = BuildLevel;
  game.bot = [] { return std::make_unique<BathroomRunBot>(); };
  // Game::BeginGame bakes through the world's navigation system and the guards walk on the result,
  // so the level depends on this flag.
  game.needsNavigation = true;
  return game;
}

}  // namespace BathroomRunGame
