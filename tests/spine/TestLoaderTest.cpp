// TestLoader loads its level beside the loaded scenes and swaps it for the next one asked for.
#include <gtest/gtest.h>

#include "app/progression/TestLoader.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/testing/TestWorld.h"

namespace {

TEST(TestLoaderTest, LoadsOneLevelAtATimeAndIgnoresUnknownNames) {
  engine::SceneManager::RegisterScene("Probe_A", [](engine::Scene) { engine::GameObject::Create("A"); });
  engine::SceneManager::RegisterScene("Probe_B", [](engine::Scene) { engine::GameObject::Create("B"); });
  engine::SceneManager::RegisterScene("Probe_Test", [](engine::Scene) {});
  engine::TestWorld tw;
  engine::SceneManager::LoadScene("Probe_Test");  // the test scene the loader sits in
  auto* loader = engine::GameObject::Create("Loader")->AddComponent<Brivolt::TestLoader>();
  loader->levelName = "Probe_A";
  ASSERT_TRUE(tw.StepUntil([&] { return loader->currentLevelName == "Probe_A"; }, 60));
  EXPECT_NE(engine::GameObject::Find("A"), nullptr);

  loader->levelName = "Probe_B";
  loader->LoadLevel();
  loader->LoadLevel();  // ignored while the first runs
  ASSERT_TRUE(tw.StepUntil([&] { return loader->currentLevelName == "Probe_B" && !loader->isLoading; }, 60));
  tw.Step(2);
  EXPECT_EQ(engine::GameObject::Find("A"), nullptr);
  EXPECT_NE(engine::GameObject::Find("B"), nullptr);
  EXPECT_EQ(engine::SceneManager::GetSceneByName("Probe_A").IsValid(), false);

  loader->levelName = "../nowhere";
  loader->LoadLevel();
  EXPECT_FALSE(loader->isLoading);
  EXPECT_EQ(loader->currentLevelName, "Probe_B");
}

}  // namespace
