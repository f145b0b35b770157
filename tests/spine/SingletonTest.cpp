/*
 * Checks how the singleton base templates create, keep and replace their single instance as scenes
 * come and go. The fixture registers three small scenes. The tests load them, step the world so
 * that creation and destruction take effect, then compare what Instance() returns with the objects
 * that can still be found by name. The persistent kinds have to outlive their scene, while the
 * scene-bound kinds have to vanish with it. The log captured by the base fixture shows the
 * messages of the auto-creating kinds.
 */
#include <gtest/gtest.h>

#include "SpineFixture.h"
#include "framework/common/Singleton.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/testing/TestWorld.h"

namespace {

using namespace Brivolt::Utilities;
using engine::GameObject;
using engine::LogLevel;
using engine::SceneManager;

struct Counter : Singleton<Counter> {
  int hits = 0;
};
// The base Awake runs first because the check after it asks whether this object became the
// registered instance. A refused duplicate therefore leaves its own count at 0.
struct Keeper : SingletonPersistent<Keeper> {
  int awakes = 0;
  void Awake() override {
    SingletonPersistent::Awake();
    if (IsRegisteredInstance()) ++awakes;
  }
};
struct Tracker : SingletonPersistentAutoCreate<Tracker> {};
struct SceneLocal : SingletonMonoBehavior<SceneLocal> {};
struct Reviewer : SingletonMonoAutoCreate<Reviewer> {};

class SingletonTest : public spine::DataDirTest {
 protected:
  void SetUp() override {
    spine::DataDirTest::SetUp();
    SceneManager::RegisterScene("SpineFirst", [](engine::Scene) {
      GameObject* parent = GameObject::Create("Services");
      // Keeper starts as a child of Services so that a test can see it being detached: its parent
      // must be null once it has become persistent.
      GameObject::Create("Keeper", parent->transform)->AddComponent<Keeper>();
      GameObject::Create("SceneLocal")->AddComponent<SceneLocal>();
    });
    SceneManager::RegisterScene("SpineSecond", [](engine::Scene) {
      GameObject::Create("Keeper2")->AddComponent<Keeper>();
      GameObject::Create("SceneLocal2")->AddComponent<SceneLocal>();
    });
    SceneManager::RegisterScene("SpineEmpty", [](engine::Scene) { GameObject::Create("Nothing"); });
  }
  engine::TestWorld world;
};

TEST_F(SingletonTest, PlainSingletonIsCreatedOnceForTheProcess) {
  Counter::Instance()->hits++;
  Counter::Instance()->hits++;
  EXPECT_EQ(Counter::Instance(), Counter::Instance());
  // The instance lives as long as the process, so repeating the test in one run starts from the
  // earlier hits. That is why the check is for at least 2 and not exactly 2.
  EXPECT_GE(Counter::Instance()->hits, 2);
}

TEST_F(SingletonTest, PersistentSingletonSurvivesSceneChangesAndRefusesASecond) {
  SceneManager::LoadScene("SpineFirst");
  world.Step();
  Keeper* first = Keeper::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform->parent(), nullptr);  // moved to the root
  ASSERT_NE(SceneLocal::Instance(), nullptr);

  SceneLocal* local = SceneLocal::Instance();
  // The handle is taken while the first scene is the sole one loaded, so the later unload hits
  // that scene and not the additive one.
  const engine::Scene firstScene = SceneManager::GetActiveScene();

  // A later scene's copies destroy themselves at creation; the first ones keep serving.
  SceneManager::LoadScene("SpineSecond", engine::LoadSceneMode::ADDITIVE);
  world.Step();
  EXPECT_EQ(Keeper::Instance(), first);
  EXPECT_EQ(first->awakes, 1);
  EXPECT_EQ(GameObject::Find("Keeper2"), nullptr);
  EXPECT_EQ(SceneLocal::Instance(), local);
  EXPECT_EQ(GameObject::Find("SceneLocal2"), nullptr);

  // Unloading the first scene takes the scene singleton with it, not the persistent one.
  SceneManager::UnloadSceneAsync(firstScene);
  world.Step(2);
  EXPECT_EQ(SceneLocal::Instance(), nullptr);
  EXPECT_EQ(Keeper::Instance(), first);
  EXPECT_NE(GameObject::Find("Keeper"), nullptr);
}

TEST_F(SingletonTest, AutoCreatedOnFirstAccessUnderItsTypeName) {
  SceneManager::LoadScene("SpineEmpty");
  Tracker* tracker = Tracker::Instance();
  ASSERT_NE(tracker, nullptr);
  EXPECT_EQ(tracker->gameObject->name, "Tracker");
  EXPECT_TRUE(log.Contains(LogLevel::INFO, "[Brivolt]Don't have Tracker on Scene"));
  EXPECT_EQ(Tracker::Instance(), tracker);
  SceneManager::LoadScene("SpineFirst");
  world.Step();
  EXPECT_EQ(Tracker::Instance(), tracker);  // marked to survive scene changes

  Reviewer* reviewer = Reviewer::Instance();
  EXPECT_EQ(reviewer->gameObject->name, "Reviewer");
  // The id is kept because the object is about to be destroyed with its scene. An id can still be
  // resolved, to null, when the old pointer must no longer be followed.
  const engine::ObjectId firstId = reviewer->Id();
  SceneManager::LoadScene("SpineEmpty");
  world.Step();
  EXPECT_EQ(engine::Object::Resolve(firstId), nullptr);  // the scene-bound one went with its scene
  Reviewer* again = Reviewer::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->Id(), firstId);
}

TEST_F(SingletonTest, AutoCreateTakesTheFirstOfSeveralAndSaysSo) {
  SceneManager::LoadScene("SpineEmpty");
  // Both components exist before the first Instance() call, so the lookup really meets two
  // candidates and has to settle on the one made first.
  Reviewer* a = GameObject::Create("R1")->AddComponent<Reviewer>();
  GameObject::Create("R2")->AddComponent<Reviewer>();
  EXPECT_EQ(Reviewer::Instance(), a);
  EXPECT_TRUE(log.Contains(LogLevel::ERROR, "[Brivolt]There is more than one Reviewer in the scene."));

  Tracker* t = Tracker::Instance();
  GameObject::Create("T2")->AddComponent<Tracker>();  // a later one destroys itself at creation
  world.Step();
  EXPECT_EQ(GameObject::Find("T2"), nullptr);
  EXPECT_EQ(Tracker::Instance(), t);
}

TEST(TypeName, DropsNamespaces) {
  EXPECT_EQ(Brivolt::TypeNameOf<Keeper>(), "Keeper");
  // The outer qualifiers go, but the template argument keeps its own namespace in the text.
  EXPECT_EQ(Brivolt::TypeNameOf<Brivolt::Utilities::Singleton<Counter>>(), "Singleton<(anonymous namespace)::Counter>");
}

}  // namespace
