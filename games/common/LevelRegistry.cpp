#include "games/common/LevelRegistry.h"

#include "app/progression/GameApplication.h"
#include "framework/behaviours/ContentSwitch.h"
#include "framework/common/FindObjects.h"
#include "framework/game/BaseGame.h"
#include "games/CleanToiletGame/Levels.h"
#include "games/PoopFallGame/Levels.h"
#include "games/common/LevelBot.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TagsAndLayers.h"
#include "presentation/sound/SoundSystem.h"

namespace LooGames {

namespace {

LevelOptions& Options() {
  static LevelOptions options;
  return options;
}
std::vector<std::string>& Names() {
  static std::vector<std::string> names;
  return names;
}

// Begins the scene's controller once, at the first frame of a standalone run.
class LevelStarter : public engine::Behaviour {
 protected:
  void Update() override {
    for (BaseGame::BaseGame* g : Brivolt::FindLiveObjectsOfType<BaseGame::BaseGame>())
      if (g->GetRunState() == BaseGame::RunState::IDLE) g->BeginGame(false);
    SetEnabled(false);
  }
};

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

}  // namespace

int ItemLayer() { return DefineLayer("Item", 8); }
int WallLayer() { return DefineLayer("Wall", 9); }

const LevelOptions& CurrentLevelOptions() { return Options(); }
std::vector<std::string> LevelSceneNames() { return Names(); }

void RegisterLevels(const LevelOptions& options) {
  Options() = options;
  ItemLayer();
  WallLayer();
  Brivolt::ContentFlag::SetSource([]() -> std::optional<bool> {
    if (Brivolt::GameApplication* app = Brivolt::GameApplication::Instance()) return app->hasPoop;
    return std::nullopt;
  });
  Names().clear();
  for (const std::string& n : CleanToiletGame::RegisterLevels()) Names().push_back(n);
  for (const std::string& n : PoopFallGame::RegisterLevels()) Names().push_back(n);
}

void FinishLevelScene(const std::string& sceneName) {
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

}  // namespace LooGames
