/*
 * Builds a level from its tunables: stage, wall and toilet, then the controller, then one tappable
 * emoji for each target point. Unusable target lists and negative time limits are reported through
 * Reject and replaced by playable values, so the build carries on. Describe hands the registry the
 * scene names, this builder and a bot factory.
 */
#include "games/SkeletonGame/Levels.h"

#include "framework/events/GameViewChannels.h"
#include "games/SkeletonGame/Game.h"
#include "games/SkeletonGame/Target.h"
#include "games/SkeletonGame/bot/SkeletonBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace SkeletonGame {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

// Where the poops sit when the content lists none: one in the middle, so the level can end.
const Vector3 FALLBACK_TARGET(0, 0, 0);

// Keeps entries that are exactly two numbers and drops the others without a report; Reject is
// called just when nothing usable is left. For example [[1, 2], [3], [0, "a"]] yields a single
// target at (1, 2, 0).
std::vector<Vector3> ReadTargets(const LooGames::LevelTunables& tun) {
  std::vector<Vector3> out;
  const nlohmann::json& raw = tun.Raw();
  if (raw.contains("targets") && raw["targets"].is_array())
    for (const auto& p : raw["targets"])
      if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
        out.emplace_back(p[0].get<float>(), p[1].get<float>(), 0.0f);
  if (out.empty()) {
    tun.Reject("targets", "needs at least one [x, y] point; one poop in the middle instead");
    out.push_back(FALLBACK_TARGET);
  }
  return out;
}

}  // namespace

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);

  // Camera and light: every level brings its own; the latest loaded level's are the ones used.
  LooGames::MakeStage(tun);

  // A tiled wall behind, and a toilet at the bottom that the flushed poops go to.
  auto tiles = engine::Material::Create(Color::white(), Shapes::Tiles(128, 4, Palette::PORCELAIN, Palette::COOL_GREY));
  tiles->SetTextureScale("_MainTex", {5, 7});
  Shapes::MeshObject("BackWall", engine::MeshFactory::Box({14, 20, 0.5f}), tiles, {0, 0, 4});
  Shapes::EmojiObject("Toilet", engine::Emoji::TOILET, 2.2f, {0, -3.6f, -0.5f});

  GameObject* gameGo = GameObject::Create("SkeletonGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::PROGRESS;
  game->ScoreEvent = GameViewChannels::Score();
  game->timeLimit = tun.Float("timeLimit", 0.0f);
  // Game tests timeLimit > 0, so a negative value would play without a limit too; storing 0 keeps
  // the field to its one stated meaning.
  if (game->timeLimit < 0) {
    tun.Reject("timeLimit", "must not be negative; no limit instead");
    game->timeLimit = 0;
  }

  const float size = tun.Float("targetSize", 1.2f);
  const std::vector<Vector3> targets = ReadTargets(tun);
  // Each flush scores one point, so the full score is the number of targets, the fallback one
  // included.
  game->CompleteScore = static_cast<int>(targets.size());
  for (size_t i = 0; i < targets.size(); ++i) {
    GameObject* go = Shapes::EmojiObject("Poop" + std::to_string(i + 1), engine::Emoji::POOP, size, targets[i]);
    // The radius is half the emoji's size, 0.6 at the default 1.2, so the tappable area grows and
    // shrinks with targetSize.
    go->AddComponent<engine::SphereCollider>()->SetRadius(size * 0.5f);
    go->AddComponent<Target>();
  }
}

LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "SkeletonGame";
  game.scenes = LooGames::NumberedScenes("Skeleton_", 3);
  game.build = BuildLevel;
  // A new bot for each call, so no frame count or pending press carries over from an earlier run.
  game.bot = [] { return std::make_unique<SkeletonBot>(); };
  game.sample = true;
  return game;
}

}  // namespace SkeletonGame
