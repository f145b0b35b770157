/*
 * Builds a face swat scene from its tunables. BuildLevel loads them, has ReadSchedule turn the raw
 * lists into a playable schedule, then creates the stage, scenery, game, sign and things and hands
 * them to the FaceSwat item. ReadSchedule returns three lists of equal length with at least one
 * entry, and the item relies on their shared order. Describe offers the scenes, the builder and
 * the bot to the code that runs mini-games.
 */
#include "games/FaceSwatGame/Levels.h"

#include <algorithm>

#include "framework/events/GameViewChannels.h"
#include "games/FaceSwatGame/FaceSwat.h"
#include "games/FaceSwatGame/Game.h"
#include "games/FaceSwatGame/StopSign.h"
#include "games/FaceSwatGame/bot/FaceSwatBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace FaceSwatGame {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

const char* const FACE = "\xF0\x9F\x98\xAE";
const char* const STOP = "\xF0\x9F\x9B\x91";
const char* const POINTING = "\xF0\x9F\x91\x86";
constexpr float FALLBACK_FLIGHT = 3.0f;

// Needs exactly two numbers and leaves out untouched otherwise. z is set to 0, which puts the
// paths in front of the face at z 1.
bool ReadPoint(const nlohmann::json& j, Vector3& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = Vector3(j[0].get<float>(), j[1].get<float>(), 0);
  return true;
}

// A missing key or a value that isn't a list gives an empty result. Entries that aren't numbers
// are skipped and later ones move up: [1, "x", 3] becomes 1, 3.
std::vector<float> ReadNumbers(const nlohmann::json& raw, const char* key) {
  std::vector<float> out;
  if (raw.contains(key) && raw[key].is_array())
    for (const auto& v : raw[key])
      if (v.is_number()) out.push_back(v.get<float>());
  return out;
}

}  // namespace

Schedule ReadSchedule(const LooGames::LevelTunables& tun) {
  Schedule s;
  const nlohmann::json& raw = tun.Raw();
  if (raw.contains("things") && raw["things"].is_array())
    for (const auto& j : raw["things"]) {
      ThingSpec t;
      // value() throws on anything but an object, so the type is checked first here and again
      // below.
      t.emoji = j.is_object() ? j.value("emoji", std::string(engine::Emoji::POOP)) : engine::Emoji::POOP;
      // A missing "from" or "to" reads as null, which ReadPoint refuses like any other malformed
      // point.
      if (!j.is_object() || !ReadPoint(j.value("from", nlohmann::json()), t.from) ||
          !ReadPoint(j.value("to", nlohmann::json()), t.to)) {
        tun.Reject("things", "each thing needs \"from\" and \"to\" as [x, y]; that one is left out");
        // Only the thing is dropped, not its times: pairing goes by place in the filtered lists,
        // so the next good thing takes this place.
        continue;
      }
      s.things.push_back(t);
    }
  for (float f : ReadNumbers(raw, "flightTimes")) s.flights.push_back({f});
  s.launches = ReadNumbers(raw, "launchTimes");
  // The shortest list decides how many are played: 3 things, 2 flight times and 4 launch times
  // give 2.
  const size_t n = std::min({s.things.size(), s.flights.size(), s.launches.size()});
  if (n == 0) {
    tun.Reject("things", "nothing to launch (things, flightTimes and launchTimes must each hold one entry or more); "
                         "one poop from the top instead");
    // All three lists are replaced together, even when just one was empty, so good things without
    // any launch times are dropped too.
    s.things = {{engine::Emoji::POOP, Vector3(0, 6, 0), Vector3(0, -1.4f, 0)}};
    s.flights = {{FALLBACK_FLIGHT}};
    s.launches = {0.5f};
    return s;
  }
  if (s.things.size() != n || s.flights.size() != n || s.launches.size() != n) {
    tun.Reject("flightTimes", "things, flightTimes and launchTimes differ in length (" + std::to_string(s.things.size()) +
                                  ", " + std::to_string(s.flights.size()) + ", " + std::to_string(s.launches.size()) +
                                  "); the first " + std::to_string(n) + " of each are played");
    s.things.resize(n);
    s.flights.resize(n);
    s.launches.resize(n);
  }
  // Runs after the trimming, so only flight times that will be played are checked. Zero and
  // negative values are both replaced.
  for (ObjectComingData& d : s.flights)
    if (!(d.Time > 0)) {
      tun.Reject("flightTimes", "a flight time must be above 0 s (the path is divided by it); 3 s instead");
      d.Time = FALLBACK_FLIGHT;
    }
  return s;
}

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);
  const Schedule schedule = ReadSchedule(tun);
  LooGames::Stage stage = LooGames::MakeStage(tun);

  // Bathroom tiles behind: a tap on them shows the sign and scores nothing.
  auto tiles = engine::Material::Create(Color::white(), Shapes::Tiles(128, 4, tun.Colour("wallTile", Palette::PORCELAIN),
                                                                      Palette::COOL_GREY));
  tiles->SetTextureScale("_MainTex", {5, 8});
  // The wall is 0.5 deep around z 4, so its front is at 3.75. The mirror frame (3.6 to 3.7) and
  // the mirror (3.5 to 3.6) stand in front of it in turn.
  GameObject* wall = Shapes::MeshObject("BackWall", engine::MeshFactory::Box({14, 22, 0.5f}), tiles, {0, 0, 4});
  // Gives taps that miss every thing something to hit; without a hit OnTap returns before showing
  // the sign.
  wall->AddComponent<engine::BoxCollider>()->SetSize({14, 22, 0.5f});
  Shapes::MeshObject("MirrorFrame", engine::MeshFactory::Box({3.7f, 2.7f, 0.1f}), engine::Material::Create(Color(0.55f, 0.6f, 0.66f)),
                     {0, 2.2f, 3.65f});
  Shapes::MeshObject("Mirror", engine::MeshFactory::Box({3.4f, 2.4f, 0.1f}), engine::Material::Create(Color(0.62f, 0.8f, 0.9f)),
                     {0, 2.2f, 3.55f});
  Shapes::EmojiObject("Face", FACE, tun.Float("faceSize", 3.0f), {0, -2.4f, 1.0f});
  Shapes::EmojiObject("Toilet", engine::Emoji::TOILET, 1.6f, {-1.9f, -3.9f, 1.5f});

  GameObject* gameGo = GameObject::Create("FaceSwatGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::NORMAL;

  GameObject* signGo = GameObject::Create("StopSign");
  auto* sign = signGo->AddComponent<StopSign>();
  sign->FromY = tun.Float("signFromY", -9.0f);
  sign->FromZ = tun.Float("signDepth", -1.5f);
  // Starts at the same height and depth the sign component is given. At the default -9 the sign's
  // face is at y -13.
  signGo->transform->SetLocalPosition({0, sign->FromY, sign->FromZ});
  // The sign's face sits 4 below its root, so a root raised to the tap height + 4 shows it there.
  Shapes::EmojiObject("Sign", STOP, 1.5f, {0, -4.0f, 0}, signGo->transform);
  // The pole is 4 long around y -6.6, so it reaches from -8.6 to -4.6, just under the sign's
  // centre, and sits 0.1 behind it.
  Shapes::MeshObject("Pole", engine::MeshFactory::Box({0.14f, 4, 0.08f}), engine::Material::Create(Color(0.42f, 0.45f, 0.5f)),
                     {0, -6.6f, 0.1f}, signGo->transform);

  GameObject* itemGo = GameObject::Create("FaceSwat");
  auto* face = itemGo->AddComponent<FaceSwat>();
  face->LevelCamera = stage.camera;
  face->ScoreEvent = GameViewChannels::Score();
  face->stopSign = sign;
  face->isShowTutorial = tun.Bool("tutorial", false);
  GameObject* tut = Shapes::EmojiObject("Tutorial", POINTING, 1.3f, {0, 0.6f, -1.0f});
  // Hidden until the item's OnCheckShowTut turns it on.
  tut->SetActive(false);
  face->objTut = tut;
  const float size = tun.Float("thingSize", 1.2f);
  for (size_t i = 0; i < schedule.things.size(); ++i) {
    const ThingSpec& spec = schedule.things[i];
    GameObject* go = Shapes::EmojiObject("Thing" + std::to_string(i + 1), spec.emoji.c_str(), size, spec.from);
    // The radius is half the size, so the default 1.2 gives 0.6, and thingSize changes the tap
    // target along with the picture.
    go->AddComponent<engine::SphereCollider>()->SetRadius(size * 0.5f);
    auto* thing = go->AddComponent<ObjectComing>();
    // The same point the object was created at, so the path begins where the thing stands.
    thing->startPos = spec.from;
    thing->to = spec.to;
    // Added in schedule order, so entry i here belongs to entry i of the flight and launch times
    // set below.
    face->ObjectComings.push_back(thing);
  }
  face->ObjectComingDatas = schedule.flights;
  face->ObjectComingTimes = schedule.launches;
}

LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "FaceSwatGame";
  game.scenes = LooGames::NumberedScenes("FaceSwat_", 3);
  game.build = BuildLevel;
  // Makes a new bot on each call, so no finger or frame state carries over between runs.
  game.bot = [] { return std::make_unique<FaceSwatBot>(); };
  return game;
}

}  // namespace FaceSwatGame
