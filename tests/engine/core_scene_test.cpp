// Scenes: asynchronous additive loads held at 90 %, activation, two copies of one scene,
// unloading, persistent objects and finding objects across the loaded scenes.
#include <gtest/gtest.h>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/testing/TestWorld.h"

namespace engine {
namespace {

// Drives scene loads and unloads frame by frame and checks when their effects appear. The
// asynchronous calls return an operation object and finish as the test steps the world, while
// LoadScene has taken effect when it returns. This counter is shared by the tests: LevelMarker
// raises it in Awake and lowers it in OnDestroy, so it tells how many level copies exist, whereas
// FindObjectsOfType by default tells how many are active. Tests that read the counter reset it
// first.
int gLevelsAlive = 0;

class LevelMarker : public Behaviour {
 public:
  void Awake() override { ++gLevelsAlive; }
  void OnDestroy() override { --gLevelsAlive; }
};

class ServiceMarker : public Behaviour {};

// Called before the TestWorld is made. TestBoot has one persistent and one ordinary root, so a
// scene change can be seen to keep the first and drop the second; TestLevel puts its marker on a
// child, so lookups must go below the root.
void RegisterTestScenes() {
  SceneManager::RegisterScene("TestBoot", [](Scene) {
    GameObject* service = GameObject::Create("Service");
    service->AddComponent<ServiceMarker>();
    Object::DontDestroyOnLoad(service);
    GameObject::Create("BootCamera");
  });
  SceneManager::RegisterScene("TestLevel", [](Scene) {
    GameObject* root = GameObject::Create("Level");
    GameObject::Create("Item", root->transform)->AddComponent<LevelMarker>();
  });
}

TEST(CoreScene, AdditiveLoadHeldAtNinetyPercentThenActivated) {
  RegisterTestScenes();
  TestWorld tw;
  gLevelsAlive = 0;
  Scene boot = SceneManager::LoadScene("TestBoot");
  ASSERT_TRUE(boot.isLoaded());
  EXPECT_EQ(SceneManager::GetActiveScene(), boot);
  EXPECT_EQ(SceneManager::sceneCount(), 1);

  AsyncOperationPtr op = SceneManager::LoadSceneAsync("TestLevel", LoadSceneMode::ADDITIVE);
  ASSERT_TRUE(op);
  // Must be cleared before the first step, since one step is enough to activate a load that is not
  // held.
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  tw.Step(5);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(gLevelsAlive, 0);

  bool completed = false;
  // The callback writes a local by reference, and the operation already reports done when it runs.
  op->OnCompleted([&](AsyncOperation& o) { completed = o.isDone(); });
  op->allowSceneActivation = true;
  tw.Step();
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  ASSERT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetSceneAt(1), op->scene());
  EXPECT_EQ(op->scene().name(), "TestLevel");
  EXPECT_EQ(SceneManager::GetActiveScene(), boot);  // additive loads leave the active scene
  EXPECT_EQ(gLevelsAlive, 1);
  EXPECT_EQ(Object::FindObjectsOfType<LevelMarker>().size(), 1u);
  ASSERT_EQ(op->scene().GetRootGameObjects().size(), 1u);
  EXPECT_EQ(op->scene().GetRootGameObjects()[0]->name, "Level");
}

TEST(CoreScene, TwoCopiesThenUnloadTheOlder) {
  RegisterTestScenes();
  TestWorld tw;
  gLevelsAlive = 0;
  SceneManager::LoadScene("TestBoot");
  auto first = SceneManager::LoadSceneAsync("TestLevel", LoadSceneMode::ADDITIVE);
  tw.Step();
  auto second = SceneManager::LoadSceneAsync("TestLevel", LoadSceneMode::ADDITIVE);
  tw.Step();
  ASSERT_TRUE(first->isDone() && second->isDone());
  EXPECT_NE(first->scene(), second->scene());
  EXPECT_EQ(SceneManager::sceneCount(), 3);
  EXPECT_EQ(gLevelsAlive, 2);
  EXPECT_EQ(Object::FindObjectsOfType<LevelMarker>().size(), 2u);

  // The replay flow: the copy at position 1 is the older one; deactivate, then unload.
  Scene old = SceneManager::GetSceneAt(1);
  EXPECT_EQ(old, first->scene());
  // Deactivating the roots hides the markers beneath them from the default search, yet the objects
  // still exist until the unload runs.
  for (GameObject* root : old.GetRootGameObjects()) root->SetActive(false);
  EXPECT_EQ(Object::FindObjectsOfType<LevelMarker>().size(), 1u);
  EXPECT_EQ(Object::FindObjectsOfType<LevelMarker>(true).size(), 2u);
  auto unload = SceneManager::UnloadSceneAsync(old);
  ASSERT_TRUE(unload);
  EXPECT_FALSE(unload->isDone());
  tw.Step();
  EXPECT_TRUE(unload->isDone());
  EXPECT_FALSE(old.isLoaded());
  EXPECT_EQ(gLevelsAlive, 1);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  // With the older copy gone, the newer one moves down from position 2 to 1, so a position must
  // not be kept across an unload.
  EXPECT_EQ(SceneManager::GetSceneAt(1), second->scene());
}

TEST(CoreScene, SingleLoadKeepsPersistentObjectsAndEdgeCases) {
  RegisterTestScenes();
  TestWorld tw;
  gLevelsAlive = 0;
  SceneManager::LoadScene("TestBoot");
  auto op = SceneManager::LoadSceneAsync("TestLevel");  // single mode replaces the boot scene
  tw.Step();
  ASSERT_TRUE(op->isDone());
  // The persistent Service lives on but adds no scene to the count.
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene(), op->scene());
  EXPECT_EQ(GameObject::Find("BootCamera"), nullptr);
  EXPECT_NE(GameObject::Find("Service"), nullptr);  // persistent
  EXPECT_EQ(Object::FindObjectsOfType<ServiceMarker>().size(), 1u);

  // A refused request gives a null operation, so callers must test the result before using it.
  EXPECT_EQ(SceneManager::UnloadSceneAsync(op->scene()), nullptr);  // the last loaded scene stays
  EXPECT_EQ(SceneManager::LoadSceneAsync("NoSuchScene"), nullptr);

  auto assets = Resources::UnloadUnusedAssets();
  EXPECT_FALSE(assets->isDone());
  tw.Step();
  EXPECT_TRUE(assets->isDone());
}

TEST(CoreScene, HeldLoadQueuesLaterLoads) {
  RegisterTestScenes();
  TestWorld tw;
  SceneManager::LoadScene("TestBoot");
  auto held = SceneManager::LoadSceneAsync("TestLevel", LoadSceneMode::ADDITIVE);
  held->allowSceneActivation = false;
  auto next = SceneManager::LoadSceneAsync("TestLevel", LoadSceneMode::ADDITIVE);
  tw.Step(3);
  EXPECT_FALSE(next->isDone());
  // This load has its own activation allowed; it waits at 90 % because the one ahead of it is
  // held.
  EXPECT_FLOAT_EQ(next->progress(), 0.9f);
  held->allowSceneActivation = true;
  // One step activates both, in the order they were requested.
  tw.Step();
  EXPECT_TRUE(held->isDone() && next->isDone());
  EXPECT_EQ(SceneManager::GetSceneAt(1), held->scene());
  EXPECT_EQ(SceneManager::GetSceneAt(2), next->scene());
}

}  // namespace
}  // namespace engine
