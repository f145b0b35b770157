/*
 * Turns the table of mini-games into registered scenes, templates and bots. RegisterLevels stores
 * the options, claims the two layers and empties the list, then hands what Describe() returns for
 * each table line to Register. The build function given to the scene manager runs later, when the
 * scene is built, and FinishLevelScene then adds the standalone extras. The lookups read the same
 * list, so they find nothing before RegisterLevels has run.
 */
#include "games/common/LevelRegistry.h"

#include "framework/common/FindObjects.h"
#include "framework/game/BaseGame.h"
#include "games/common/LevelBot.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TagsAndLayers.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/physics/NavigationSystem.h"
#include "presentation/sound/SoundSystem.h"

// The table of mini-games: one line each. The play order is not here; it comes from the
// configuration's level list (content/Config/data.json when offline).
#define LOO_MINI_GAMES(X) \
  X(CleanToiletGame)      \
  X(CrumbPickGame)        \
  X(PoopFallGame)         \
  X(ShootPeeGame)         \
  X(ToiletCarGame)        \
  X(MemoryGame)           \
  X(OrganizeGame)         \
  X(PoopSlapGame)         \
  X(FixItGame)            \
  X(ShoppingGame)         \
  X(Amaze)                \
  X(BathroomRunGame)      \
  X(FaceSwatGame)         \
  X(KnockPortaGame)       \
  X(CatchThemGame)        \
  X(PeeDanceGame)         \
  X(SkeletonGame)         \
  X(SurfGame)             \
  X(TakeItOutGame)        \
  X(ReSizeGame)           \
  X(FindGermGame)         \
  X(SpiroGame)            \
  X(WaterHandGame)        \
  X(CupsGame)             \
  X(PoopPushGame)         \
  X(IntestineGame)        \
  X(StretchyPipeGame)     \
  X(TPDeliveryGame)       \
  X(WaterFlower)          \
  X(TPJumpGame)           \
  X(DriveTP1Game)

// Declares Describe() in each listed namespace, so the table needs no mini-game headers; a line
// whose namespace does not define it fails at link time.
#define LOO_DECLARE_MINI_GAME(ns) \
  namespace ns {                  \
  LooGames::MiniGame Describe();  \
  }
LOO_MINI_GAMES(LOO_DECLARE_MINI_GAME)
#undef LOO_DECLARE_MINI_GAME

namespace LooGames {

namespace {

LevelOptions& Options() {
  static LevelOptions options;
  return options;
}
std::vector<MiniGame>& Games() {
  static std::vector<MiniGame> games;
  return games;
}

// Begins the scene's controller once, at the first frame of a standalone run.
class LevelStarter : public engine::Behaviour {
 protected:
  void Update() override {
    for (BaseGame::BaseGame* g : Brivolt::FindLiveObjectsOfType<BaseGame::BaseGame>())
      if (g->GetRunState() == BaseGame::RunState::IDLE) g->BeginGame(false);
    // The starter is created after the scene's build, so one pass finds its controllers; one that
    // appears later is not begun here.
    SetEnabled(false);
  }
};

// Reuses the layer if the name exists, else takes the first unnamed slot from `preferred` upward;
// lower slots are not tried. If slot 8 already has another name, "Item" gets 9 when that is free,
// and "Wall" then moves on to the next free slot. With no slot left the caller gets layer 0.
int DefineLayer(const char* name, int preferred) {
  int layer = engine::LayerMask::NameToLayer(name);
  if (layer >= 0) return layer;
  for (int i = preferred; i < engine::LayerMask::LAYER_COUNT; ++i)
    if (engine::LayerMask::LayerToName(i).empty()) {
      engine::LayerMask::DefineLayer(i, name);
      return i;
    }
  engine::Log::Warning(std::string("LevelRegistry: no free layer slot for '") + name + "'");
  return 0;
}

// What every scene gets after its mini-game built it: a starter (and sound, and the bot) when
// the level plays alone.
void FinishLevelScene(const std::string& sceneName) {
  // Read when the scene is built, not when it is registered, so the options of the latest
  // RegisterLevels call apply.
  const LevelOptions& o = Options();
  if (!o.standalone) return;
  engine::GameObject* go = engine::GameObject::Create("LevelStarter");
  go->AddComponent<LevelStarter>();
  if (!SoundSystem::Instance()) {
    SoundSystem::RegisterTemplates();
    engine::GameObject* s = engine::GameObject::Create("SoundSystem");
    s->AddComponent<SoundSystem>()->LoadPackagedClips();
  }
  if (o.autoplay) go->AddComponent<BotDriver>()->sceneName = sceneName;
}

void Register(MiniGame game) {
  // A game left out here is also missing from the lookups, and its templates, scenes and bot are
  // not registered.
  if (game.needsNavigation && !engine::NavigationAvailable()) {
    std::string names;
    for (const std::string& scene : game.scenes) names += (names.empty() ? "" : ", ") + scene;
    engine::Log::Important("LevelRegistry: this build has no navigation; left out of the play order: " + names);
    return;
  }
  if (game.registerTemplates) game.registerTemplates();
  for (const std::string& scene : game.scenes) {
    // The scene's lambda keeps its own copy of the builder, since `game` is moved into the list
    // below.
    auto build = game.build;
    engine::SceneManager::RegisterScene(scene, [build, scene](engine::Scene) {
      build(scene);
      FinishLevelScene(scene);
    });
    if (game.bot) RegisterBot(scene, game.bot);  // the exact name is the longest prefix
  }
  Games().push_back(std::move(game));
}

}  // namespace

// The prefix is used as it stands, underscore included: ("CleanToilet_", 2) gives CleanToilet_1
// and CleanToilet_2. A count below 1 gives an empty list.
std::vector<std::string> NumberedScenes(const std::string& prefix, int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

int ItemLayer() { return DefineLayer("Item", 8); }
int WallLayer() { return DefineLayer("Wall", 9); }

const LevelOptions& CurrentLevelOptions() { return Options(); }

std::vector<std::string> LevelSceneNames() {
  std::vector<std::string> names;
  for (const MiniGame& g : Games()) names.insert(names.end(), g.scenes.begin(), g.scenes.end());
  return names;
}

const std::vector<MiniGame>& RegisteredMiniGames() { return Games(); }

// The pointer refers into the registry's own vector, so another RegisterLevels call invalidates
// it.
const MiniGame* MiniGameOfScene(const std::string& sceneName) {
  for (const MiniGame& g : Games())
    for (const std::string& s : g.scenes)
      if (s == sceneName) return &g;
  return nullptr;
}

void RegisterLevels(const LevelOptions& options) {
  Options() = options;
  ItemLayer();
  WallLayer();
  // Without this a second call would list the games twice.
  Games().clear();
#define LOO_REGISTER_MINI_GAME(ns) Register(ns::Describe());
  LOO_MINI_GAMES(LOO_REGISTER_MINI_GAME)
#undef LOO_REGISTER_MINI_GAME
}

}  // namespace LooGames
