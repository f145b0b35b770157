/*
 * Builds a playable level from its content and describes the game to the framework. The JSON pipes
 * are first read into PipeSpecs, repaired or replaced by a fallback layout where they cannot be
 * used, and only then turned into objects. BuildLevel sets up the stage and the Game, then the
 * start pipe with its hose, then the other pipes, and last the toilet. Pipes are made in one pass
 * and their openings and links in a second, since a link may name a pipe that comes later in the
 * list.
 */
#include "games/StretchyPipeGame/Levels.h"

#include <cmath>

#include "framework/behaviours/CameraShake.h"
#include "framework/events/GameViewChannels.h"
#include "games/StretchyPipeGame/Connector.h"
#include "platform/render/scene/ParticleSystem.h"
#include "games/StretchyPipeGame/Game.h"
#include "games/StretchyPipeGame/Hose.h"
#include "games/StretchyPipeGame/LevelArt.h"
#include "games/StretchyPipeGame/Loxo.h"
#include "games/StretchyPipeGame/Pipe.h"
#include "games/StretchyPipeGame/StartBlock.h"
#include "games/StretchyPipeGame/bot/StretchyPipeBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace StretchyPipeGame {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using nlohmann::json;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

constexpr float FLOOR_Y = -4.6f;
constexpr float SOCKET_RADIUS = 0.3f;  // the pluggable volume at an open mouth
const char* HIGH_VOLTAGE = "\xE2\x9A\xA1";
const char* SCREAM = "\xF0\x9F\x98\xB1";

// Where the water goes when the content's layout cannot be won: one pipe to the toilet, one to a socket.
const char* FALLBACK_LAYOUT = R"([
  {"points": [[-1.6, 0.2], [-1.6, -2.0], [-0.9, -2.0]], "from": "plug", "to": "fail", "colour": "#4A90D9"},
  {"points": [[1.7, 0.2], [1.7, -1.2], [0.9, -1.2], [0.9, -1.9]], "from": "plug", "to": "end", "colour": "#F5A623"}
])";

// PLUG, FAIL and END become openings and CAP a sealed ball. LINK on a pipe's "to" end makes the
// couplings for both pipes, so LINKED, for the end being joined, builds nothing. NONE marks text
// that could not be read.
enum class Kind { PLUG, FAIL, END, CAP, LINK, LINKED, NONE };

Kind KindOf(const std::string& s) {
  if (s == "plug") return Kind::PLUG;
  if (s == "fail") return Kind::FAIL;
  if (s == "end") return Kind::END;
  if (s == "cap") return Kind::CAP;
  if (s == "link") return Kind::LINK;
  if (s == "linked") return Kind::LINKED;
  return Kind::NONE;
}

// Malformed entries are dropped and the rest kept: [[0, 1], [2], [3, 4]] gives two points.
// Anything but an array gives an empty list, which callers treat as missing content.
std::vector<Vector3> Points(const json& arr) {
  std::vector<Vector3> out;
  if (!arr.is_array()) return out;
  for (const auto& p : arr)
    if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
      out.emplace_back(p[0].get<float>(), p[1].get<float>(), 0.0f);
  return out;
}

// Sets the up axis along `into`, the convention that collars, sprays and Joint's plugging in rely
// on.
Quaternion Facing(Vector3 into) { return Quaternion::LookRotation(Vector3::forward(), into); }

struct End {
  Vector3 at, into;  // into: towards the pipe's inside
  Kind kind = Kind::CAP;
};

struct PipeSpec {
  std::vector<std::vector<Vector3>> runs;
  std::vector<End> ends;
  Color colour = Palette::COOL_GREY;
  int link = -1;  // the pipe its "to" end joins
};

// The run needs at least two points. For (-1.6, 0.2), (-1.6, -2), (-0.9, -2) the first end points
// inwards along (0, -1, 0) and the last along (-1, 0, 0).
End EndOf(const std::vector<Vector3>& run, bool last, Kind kind) {
  const Vector3 at = last ? run.back() : run.front();
  const Vector3 next = last ? run[run.size() - 2] : run[1];
  return {at, (next - at).normalized(), kind};
}

// `log` is null for the built-in fallback, which is never reported.
Kind ReadKind(const LooGames::LevelTunables* log, const json& spec, const char* key, const std::string& where,
              Kind fallback) {
  // A missing key quietly takes the caller's default; a present but unreadable one becomes a cap
  // and is reported.
  if (!spec.contains(key)) return fallback;
  const Kind k = spec[key].is_string() ? KindOf(spec[key].get<std::string>()) : Kind::NONE;
  if (k != Kind::NONE) return k;
  if (log) log->Reject(where + "." + key, "must be plug, fail, end, cap, link or linked; a capped end instead");
  return Kind::CAP;
}

std::vector<PipeSpec> ReadPipes(const LooGames::LevelTunables* log, const json& list) {
  std::vector<PipeSpec> pipes;
  if (!list.is_array()) return pipes;
  for (size_t i = 0; i < list.size(); ++i) {
    const json& spec = list[i];
    const std::string where = "pipes[" + std::to_string(i) + "]";
    std::vector<Vector3> run = spec.is_object() && spec.contains("points") ? Points(spec["points"]) : std::vector<Vector3>{};
    if (run.size() < 2) {
      if (log) log->Reject(where + ".points", "needs at least two [x, y] points; the pipe is left out");
      pipes.emplace_back();  // keeps the indices that links name
      continue;
    }
    PipeSpec p;
    // Wrapping the pipe's own JSON lets the usual colour reader look up its "colour" member.
    p.colour = LooGames::LevelTunables(spec).Colour("colour", Palette::COOL_GREY);
    p.runs.push_back(run);
    // The order matters: ends[0] is "from" and ends[1] is "to", and the link code relies on that.
    // Branch ends follow from index 2.
    p.ends.push_back(EndOf(run, false, ReadKind(log, spec, "from", where, Kind::PLUG)));
    p.ends.push_back(EndOf(run, true, ReadKind(log, spec, "to", where, Kind::CAP)));
    if (spec.contains("branches") && spec["branches"].is_array())
      for (const json& b : spec["branches"]) {
        std::vector<Vector3> branch = b.is_object() && b.contains("points") ? Points(b["points"]) : std::vector<Vector3>{};
        if (branch.size() < 2) continue;
        p.runs.push_back(branch);
        // Only the far end is kept, as the near one sits on the pipe at the tee.
        p.ends.push_back(EndOf(branch, true, ReadKind(log, b, "to", where + ".branches", Kind::CAP)));
      }
    // A missing or non-integer link becomes -1, which the check below turns into a cap.
    if (p.ends[1].kind == Kind::LINK) p.link = spec.contains("link") && spec["link"].is_number_integer() ? spec["link"].get<int>() : -1;
    pipes.push_back(std::move(p));
  }
  // Links are checked once the whole list is read, because they may point forwards. Indices count
  // from 0: in a list of three, pipe 0 may name 1 or 2.
  for (size_t i = 0; i < pipes.size(); ++i) {
    PipeSpec& p = pipes[i];
    if (p.ends.size() < 2 || p.ends[1].kind != Kind::LINK) continue;
    // The range tests must come before pipes[p.link] is read. A pipe that was left out has no runs
    // and cannot be joined either.
    if (p.link < 0 || p.link >= static_cast<int>(pipes.size()) || p.link == static_cast<int>(i) ||
        pipes[p.link].runs.empty()) {
      if (log) log->Reject("pipes[" + std::to_string(i) + "].link", "must name another pipe; a capped end instead");
      p.ends[1].kind = Kind::CAP;
      p.link = -1;
    }
  }
  return pipes;
}

// A layout is playable when some open mouth takes the hose and some end opening takes the water.
bool Playable(const std::vector<PipeSpec>& pipes) {
  // The two ends may belong to different pipes, since water can pass between pipes through links.
  bool plug = false, end = false;
  for (const PipeSpec& p : pipes)
    for (const End& e : p.ends) {
      plug = plug || e.kind == Kind::PLUG;
      end = end || e.kind == Kind::END;
    }
  return plug && end;
}

// Expects a PLUG, FAIL or END. The end opening gets neither collar nor spray, and only a PLUG gets
// the volume that the hose can enter.
Connector* MakeOpening(Pipe* pipe, const End& end, Color colour, int dropLayer) {
  GameObject* go = GameObject::Create(end.kind == Kind::END ? "EndOpening" : "Opening", pipe->transform);
  go->transform->SetPositionAndRotation(end.at, Facing(end.into));
  auto* c = go->AddComponent<Connector>();
  c->isFailState = end.kind == Kind::FAIL;
  c->IsEndConnector = end.kind == Kind::END;
  if (end.kind != Kind::END) {
    Art::Collar(go->transform, colour);
    c->waterFX = Art::WaterSpray(go->transform, end.kind == Kind::FAIL ? 3.2f : 2.2f);
  }
  if (end.kind == Kind::PLUG) {
    GameObject* socket = GameObject::Create("Socket", go->transform);
    // Joint accepts contacts on this layer alone and then looks for the Connector among the
    // volume's parents, so the socket must stay a child of the opening.
    socket->SetLayer(dropLayer);
    auto* volume = socket->AddComponent<engine::SphereCollider>();
    volume->SetRadius(SOCKET_RADIUS);
    volume->SetTrigger(true);
  }
  if (end.kind == Kind::FAIL) {
    // Sparks where the spray would land: water here is trouble.
    GameObject* spark = Shapes::EmojiObject("Danger", HIGH_VOLTAGE, 0.7f, end.at - end.into * 0.75f);
    spark->transform->SetParent(go->transform, true);
  }
  pipe->connectors.push_back(c);
  return c;
}

}  // namespace

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);
  const int dropLayer = HoseLayers::DropItem();

  LooGames::StageOptions options;
  options.cameraPosition = {0, -0.4f, -11};
  options.lightIntensity = 0.8f;  // white porcelain on pale tiles washes out under the usual light
  LooGames::Stage stage = LooGames::MakeStage(tun, options);
  // The pointer reaches the hose's touch zone only: never its bodies or the openings' volumes.
  stage.camera->cullingMask &= ~((1u << dropLayer) | (1u << HoseLayers::Hose()));
  auto* shake = stage.camera->gameObject->AddComponent<Brivolt::CameraShake>();
  shake->shakeAmount = 0.2f;
  shake->SetEnabled(false);  // enabled at the win, so it rests where the win view put the camera

  Art::Bathroom(tun.Colour("tile", Color::FromHex(0xBFE3F2)), FLOOR_Y);

  GameObject* gameGo = GameObject::Create("StretchyPipeGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::NORMAL;
  game->ScoreEvent = GameViewChannels::Score();
  game->CompleteScore = 1;
  game->mainCamera = stage.camera->transform;

  // A missing member is passed on as null JSON, which reads as an empty list and so leads to the
  // fallback.
  std::vector<PipeSpec> specs = ReadPipes(&tun, tun.Raw().contains("pipes") ? tun.Raw()["pipes"] : json());
  if (!Playable(specs)) {
    tun.Reject("pipes", "needs an open mouth (plug) and an end opening, or the level cannot be won; a plain layout instead");
    specs = ReadPipes(nullptr, json::parse(FALLBACK_LAYOUT));
  }

  GameObject* pipesRoot = GameObject::Create("Pipes");
  game->PipesParent = pipesRoot->transform;

  // The start pipe from the water main down to the hose's root.
  std::vector<Vector3> start = Points(tun.Raw().contains("start") ? tun.Raw()["start"] : json());
  // Two points are the least that will do: the last is the hose's root, and the one before it
  // gives the direction in which the hose leaves.
  if (start.size() < 2) {
    tun.Reject("start", "needs at least two [x, y] points ending at the hose's root; a pipe from the top instead");
    start = {{0, 5.5f, 0}, {0, 2.6f, 0}};
  }
  GameObject* startGo = GameObject::Create("StartPipe", pipesRoot->transform);
  auto* startPipe = startGo->AddComponent<Pipe>();
  startPipe->IsStartPipe = true;
  const Color startColour = tun.Colour("startColour", Color::FromHex(0xB0BEC5));
  Art::PipeRun(start, startColour, startGo->transform);

  GameObject* blockGo = Shapes::MeshObject("WaterMain", engine::MeshFactory::Box({1.1f, 0.7f, 0.8f}),
                                           engine::Material::Create(Color::FromHex(0x607D8B)), start.front());
  auto* block = blockGo->AddComponent<StartBlock>();
  Shapes::MeshObject("Valve", engine::MeshFactory::Torus(0.28f, 0.07f, 20, 8), engine::Material::Create(Palette::WARNING_RED),
                     {0, 0, -0.45f}, blockGo->transform, {90, 0, 0});
  GameObject* lose = Shapes::EmojiObject("Scared", SCREAM, 1.4f, {0, 0.9f, -1.5f});
  lose->SetActive(false);
  block->objLose = lose;
  game->startBlock = block;

  HoseSpec hose = ReadHose(tun);
  Loxo* loxo = BuildHose(hose, startPipe, start[start.size() - 2], start.back());
  // The hose joins the start pipe's connectors just as the openings join those of their own pipes.
  startPipe->connectors.push_back(loxo);

  // The other pipes, their openings, and the links between them.
  std::vector<Pipe*> built(specs.size(), nullptr);
  for (size_t i = 0; i < specs.size(); ++i) {
    // The slot stays null, so `built` keeps the same indices as `specs`.
    if (specs[i].runs.empty()) continue;
    GameObject* go = GameObject::Create("Pipe" + std::to_string(i + 1), pipesRoot->transform);
    built[i] = go->AddComponent<Pipe>();
    for (size_t r = 0; r < specs[i].runs.size(); ++r) {
      Art::PipeRun(specs[i].runs[r], specs[i].colour, go->transform);
      if (r > 0)  // a branch leaves the pipe at a tee
        Shapes::MeshObject("Tee", engine::MeshFactory::Sphere(Art::PIPE_RADIUS, 16), engine::Material::Create(specs[i].colour),
                           specs[i].runs[r].front(), go->transform);
    }
  }
  for (size_t i = 0; i < specs.size(); ++i) {
    Pipe* pipe = built[i];
    if (!pipe) continue;
    for (const End& e : specs[i].ends) {
      if (e.kind == Kind::PLUG || e.kind == Kind::FAIL || e.kind == Kind::END) MakeOpening(pipe, e, specs[i].colour, dropLayer);
      if (e.kind == Kind::CAP)  // a sealed end: water goes no further
        Shapes::MeshObject("Cap", engine::MeshFactory::Sphere(Art::PIPE_RADIUS * 1.35f, 16),
                           engine::Material::Create(Color::Lerp(specs[i].colour, Palette::INK, 0.3f)), e.at, pipe->transform);
    }
    // After ReadPipes a link of 0 or more names another pipe that has runs.
    if (specs[i].link >= 0 && built[specs[i].link]) {
      // Two openings joined for good: locked, each connected to the other's pipe.
      Pipe* other = built[specs[i].link];
      const End& mine = specs[i].ends[1];
      GameObject* a = GameObject::Create("Coupling", pipe->transform);
      a->transform->SetPositionAndRotation(mine.at, Facing(mine.into));
      Art::Collar(a->transform, specs[i].colour);
      GameObject* b = GameObject::Create("Coupling", other->transform);
      // Same spot, opposite direction: each coupling's up axis points into its own pipe. One
      // collar covers the joint.
      b->transform->SetPositionAndRotation(mine.at, Facing(-mine.into));
      auto* ca = a->AddComponent<Connector>();
      auto* cb = b->AddComponent<Connector>();
      // Joint refuses locked openings, so the hose can never take the place of this connection.
      ca->IsLocked = cb->IsLocked = true;
      ca->connectedPipe = other;
      cb->connectedPipe = pipe;
      pipe->connectors.push_back(ca);
      other->connectors.push_back(cb);
    }
  }

  // The toilet the water must reach, the camera's anchor for the win view, and the duck in the bowl.
  std::vector<Vector3> toiletAt = Points(json::array({tun.Raw().contains("toilet") ? tun.Raw()["toilet"] : json()}));
  if (toiletAt.size() != 1) {
    tun.Reject("toilet", "needs one [x, y] point for the toilet's base; the bottom middle instead");
    toiletAt.assign(1, Vector3(0.6f, FLOOR_Y, 0));
  }
  GameObject* toilet = Art::Toilet(toiletAt[0]);
  GameObject* anchor = GameObject::Create("WinView");
  anchor->transform->SetPosition(toiletAt[0] + Vector3(0, 0.3f, 1.2f));
  game->tfWin = anchor->transform;
  GameObject* duckSeat = GameObject::Create("DuckSeat", toilet->transform);
  // The seat is 2.275 above the toilet's base. The duck starts 1.2 lower, at 1.075, with its
  // centre below the bowl's water at about 1.375, and is hidden.
  duckSeat->transform->SetLocalPosition({0, Art::TOILET_HEIGHT * 0.55f + 0.9f, -0.3f});
  GameObject* duck = Shapes::EmojiObject("Duck", engine::Emoji::DUCK, 0.9f, {}, duckSeat->transform);
  duck->transform->SetLocalPosition({0, -1.2f, 0});
  duck->SetActive(false);
  game->objDuck = duck;
}

// Ties the three numbered scenes to BuildLevel, which receives the scene's name and loads its
// content by it. Each call of `bot` makes a new one.
LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "StretchyPipeGame";
  game.scenes = LooGames::NumberedScenes("StretchyPipe_", 3);
  game.build = BuildLevel;
  game.bot = [] { return std::make_unique<StretchyPipeBot>(); };
  return game;
}

}  // namespace StretchyPipeGame
