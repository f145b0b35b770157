/*
 * Loads a level scene additively: LoadLevel checks the request and raises isLoading, then the
 * coroutine unloads the previous scene, loads the new one and lowers the flag.
 */
#include "app/progression/TestLoader.h"

#include "framework/common/Logger.h"
#include "platform/engine/scene/SceneManager.h"

namespace Brivolt {

void TestLoader::Start() {
  if (autoLoad) LoadLevel();
}

void TestLoader::LoadLevel() {
  if (isLoading) return;
  // Checked before the flag is raised, so an unknown name leaves the loaded level in place and
  // later calls still work.
  if (!engine::SceneManager::IsRegistered(levelName)) {
    Logger::Error("TestLoader: no level scene named '" + levelName + "'", "GAMELOG");
    return;
  }
  isLoading = true;
  StartCoroutine(Load());
}

engine::Coroutine TestLoader::Load() {
  if (!currentLevelName.empty()) {
    engine::Scene loaded = engine::SceneManager::GetSceneByName(currentLevelName);
    if (loaded.IsValid()) {
      auto unload = engine::SceneManager::UnloadSceneAsync(loaded);
      auto unloaded = [op = unload.get()] { return !op || op->isDone(); };  // the handle lives in this frame
      co_await engine::WaitUntil(unloaded);
    }
  }
  currentLevelName.clear();
  // Copied because levelName is public and may change during the wait below; currentLevelName must
  // name the scene that was really loaded.
  const std::string name = levelName;
  auto load = engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::ADDITIVE);
  auto loaded = [op = load.get()] { return !op || op->isDone(); };
  co_await engine::WaitUntil(loaded);
  currentLevelName = name;
  isLoading = false;
}

}  // namespace Brivolt
