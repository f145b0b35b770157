/*
 * Builds small levels that a test wins or loses by hand, and logs when their controllers begin and
 * end. Registering a level stores a builder under its name. Each load runs it, which draws a
 * backdrop and, if wanted, adds a numbered controller. BeginGame makes that controller the running
 * one. The log, the copy counts and the running controller are statics that outlive a test, so
 * Reset has to clear them between tests.
 */
#include "ScriptedLevel.h"

#include <map>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/physics/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/UiBuilder.h"

namespace gameview_test {

namespace {
engine::Ref<ScriptedGame>& Last() {
  static engine::Ref<ScriptedGame> last;
  return last;
}
std::map<std::string, int>& Copies() {
  static std::map<std::string, int> copies;
  return copies;
}
}  // namespace

std::vector<LifeCall>& ScriptedGame::Calls() {
  static std::vector<LifeCall> calls;
  return calls;
}

void ScriptedGame::Reset() {
  Calls().clear();
  Copies().clear();
  Last() = nullptr;
}

ScriptedGame* ScriptedGame::Running() { return Last().Get(); }

void ScriptedGame::BeginGame(bool isRefresh) {
  ::BaseGame::BaseGame::BeginGame(isRefresh);
  // Set after the base call, so it holds whatever state that call leaves behind.
  runState = ::BaseGame::RunState::RUNNING;
  Last() = this;
  Calls().push_back({level, "begin", isRefresh, copy});
}

void ScriptedGame::EndGame(bool isRefresh) {
  Calls().push_back({level, "end", isRefresh, copy});
  if (restoresGravity) engine::Physics::SetGravity(savedGravity);
}

void RegisterScriptedLevel(const std::string& name, LevelSetup setup) {
  // The name and setup are captured by value, because the builder runs at each load, long after
  // this function has returned.
  engine::SceneManager::RegisterScene(name, [name, setup](engine::Scene) {
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    cam->AddComponent<engine::Camera>()->backgroundColor = engine::Color::FromHex(0xF4F7FA);
    engine::Canvas* canvas = engine::UiBuilder::CreateCanvas("LevelCanvas", -10);
    engine::Image* toilet =
        engine::UiBuilder::CreateImage("Toilet", canvas->transform, engine::Emoji::GetSprite(engine::Emoji::TOILET),
                                       engine::Palette::WHITE, {0.5f, 0.5f}, {420, 420}, {0, -120});
    // The backdrop must not catch taps meant for the views.
    toilet->raycastTarget = false;
    if (!setup.withController) return;
    auto* game = engine::GameObject::Create("Game")->AddComponent<ScriptedGame>();
    game->level = name;
    // A new name starts at zero in the map, so its first load is copy 1 and a reload copy 2. This
    // tells the old copy's end from the new copy's begin in the log.
    game->copy = ++Copies()[name];
    game->GameMode = setup.mode;
    game->CompleteScore = setup.completeScore;
    if (setup.creationGravityY < 0) {
      // The old gravity is read before it is replaced. With -20, gravity becomes (0, -20, 0) while
      // the scene is built, and EndGame puts the saved vector back.
      game->restoresGravity = true;
      game->savedGravity = engine::Physics::gravity();
      engine::Physics::SetGravity({0, setup.creationGravityY, 0});
    }
  });
}

}  // namespace gameview_test
