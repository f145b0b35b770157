/*
 * Pins down the order in which a game and its items are called, by having both write each call
 * into one shared list. RecGame and RecItem override the framework's hooks and log around or
 * instead of the base versions; tests step a world by whole frames, then take the list and compare
 * it. Further tests cover what ends a level, items that come or go during a pass, the spacing of
 * haptic pulses and which items a game collects. The fixture makes each frame hold exactly one
 * physics step, so one Step gives one fixed, one update and one late pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/game/Game.h"
#include "framework/game/GameItem.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/testing/TestWorld.h"

namespace {

using BaseGame::HapticFeedback;
using BaseGame::UIFeedbackType;

// Shared by all recorders and not owned by a world, so it outlives each test. SetUp clears it, and
// Take empties it between checks.
std::vector<std::string> calls;

class RecItem;

// Whether the log entry comes before or after the base call is part of the expected order: the
// base passes call the items, so game.Update precedes a.Update, while game.Begin follows a.Begin.
class RecGame : public BaseGame::Game<RecGame, RecItem> {
 public:
  void BeginGame(bool isRefresh) override {
    Game::BeginGame(isRefresh);
    calls.push_back("game.Begin");
  }
  void EndGame(bool isRefresh) override {
    calls.push_back("game.End");
    Game::EndGame(isRefresh);
  }
  void UpdateGame(float dt) override {
    calls.push_back("game.Update");
    Game::UpdateGame(dt);
  }
  void FixedUpdateGame(float dt) override {
    calls.push_back("game.Fixed");
    Game::FixedUpdateGame(dt);
  }
  void LateUpdateGame(float dt) override {
    calls.push_back("game.Late");
    Game::LateUpdateGame(dt);
  }
  void Cleanup() override {
    calls.push_back("game.Cleanup");
    Game::Cleanup();
  }
  // Asks for one pulse, which the running game gives once its waiting time has run out.
  void RequestPulse() { IsWillHaptic = true; }

 protected:
  void OnCreated() override {
    Game::OnCreated();
    calls.push_back("game.Created");
  }
  void OnDestroyed() override {
    Game::OnDestroyed();
    calls.push_back("game.Destroyed");
  }
};

class RecItem : public BaseGame::GameItem<RecGame, RecItem> {
 public:
  // Lets a test act in the middle of the update pass, for instance to delete or add items.
  std::function<void(RecItem&)> onUpdate;

  void OnCreated() override { Log("Created"); }
  void OnDestroyed() override { Log("Destroyed"); }
  void BeginGame() override {
    // The base call is kept here, and the item can name its game afterwards through GetGame.
    GameItem::BeginGame();
    Log("Begin");
  }
  void EndGame() override { Log("End"); }
  void UpdateGame(float) override {
    // Logged before the hook runs, so whatever the hook causes is listed after this item's own
    // entry.
    Log("Update");
    if (onUpdate) onUpdate(*this);
  }
  std::function<void(const std::string& pass)> passHook;
  void FixedUpdateGame(float) override {
    Log("Fixed");
    if (passHook) passHook("Fixed");
  }
  void LateUpdateGame(float) override {
    Log("Late");
    if (passHook) passHook("Late");
  }

 private:
  void Log(const char* what) { calls.push_back(gameObject->name + "." + what); }
};

class GameContract : public testing::Test {
 protected:
  // Config is static, so it can be called before the fixture is fully constructed. The fixed step
  // is set equal to the frame length to get one physics step per frame.
  GameContract() : world(Config()) { engine::Time::SetFixedDeltaTime(FRAME); }
  void SetUp() override {
    calls.clear();
  }
  static engine::TestWorld::Config Config() {
    engine::TestWorld::Config c;
    c.frameSeconds = FRAME;  // one physics step per frame, exact in binary
    return c;
  }
  RecGame* MakeGame() { return engine::GameObject::Create("game")->AddComponent<RecGame>(); }
  RecItem* MakeItem(const std::string& name) { return engine::GameObject::Create(name)->AddComponent<RecItem>(); }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    // The swap leaves the shared list empty, so each check sees only the calls made since the last
    // one.
    out.swap(calls);
    return out;
  }
  std::vector<std::string> Names(RecGame* game) {
    std::vector<std::string> out;
    // A listed handle may have lost its object, so it is tested before use.
    for (auto& ref : game->gameItems) out.push_back(ref ? ref->gameObject->name : "<none>");
    return out;
  }

  // 1/64 is a power of two, so sums and differences of a few frames have no rounding error. The
  // haptic countdown relies on reaching exactly zero.
  static constexpr float FRAME = 1.0f / 64.0f;
  engine::TestWorld world;
  BaseGame::HapticRecorder haptics;
};

using Calls = std::vector<std::string>;

TEST_F(GameContract, CallOrderOfOneLevel) {
  RecGame* game = MakeGame();
  RecItem* a = MakeItem("a");
  MakeItem("b");
  EXPECT_EQ(Take(), (Calls{"game.Created", "a.Created", "b.Created"}));
  world.Step();  // IDLE: the engine does not drive the game
  EXPECT_EQ(game->GetRunState(), BaseGame::RunState::IDLE);
  EXPECT_EQ(Take(), Calls{});

  game->BeginGame(false);
  EXPECT_EQ(Take(), (Calls{"a.Begin", "b.Begin", "game.Begin"}));
  EXPECT_EQ(a->GetGame(), game);
  world.Step();
  EXPECT_EQ(Take(), (Calls{"game.Fixed", "a.Fixed", "b.Fixed", "game.Update", "a.Update", "b.Update", "game.Late",
                           "a.Late", "b.Late"}));
  EXPECT_FLOAT_EQ(game->GetDeltaTime(), FRAME);

  a->Delete();
  world.Step();  // a deleted: removed in the update pass, skipped by fixed and late
  // Delete only marks the item. The fixed pass skips it, the update pass calls its End and unlists
  // it, and the object is destroyed after the late pass.
  EXPECT_EQ(Take(),
            (Calls{"game.Fixed", "b.Fixed", "game.Update", "a.End", "b.Update", "game.Late", "b.Late", "a.Destroyed"}));
  EXPECT_EQ(Names(game), Calls{"b"});

  game->SetWin();
  world.Step();
  game->EndGame(false);
  // Although a frame was stepped after the win, no pass is logged, because a finished game is no
  // longer driven. Item b gets no End call either.
  EXPECT_EQ(Take(), (Calls{"game.Cleanup", "game.End"}));
  EXPECT_TRUE(game->HasEnd());
}

TEST_F(GameContract, FirstResultDecides) {
  RecGame* game = MakeGame();
  engine::GameObject* confetti = engine::GameObject::Create("confetti");
  confetti->SetActive(false);
  game->objConfesti = confetti;
  game->SetWin();  // IDLE: nothing
  EXPECT_FALSE(game->HasEnd());
  EXPECT_FALSE(confetti->activeSelf());

  game->BeginGame(false);
  game->SetWin();
  game->SetLose();
  // The second result is ignored, whichever kind came first; the other game below checks the
  // reverse order.
  EXPECT_TRUE(game->HasWon());
  EXPECT_FALSE(game->HasLost());
  EXPECT_TRUE(confetti->activeSelf());

  RecGame* lost = MakeGame();
  lost->BeginGame(false);
  lost->SetLose();
  lost->SetWin();
  EXPECT_TRUE(lost->HasLost());
  EXPECT_TRUE(lost->HasEnd());
}

TEST_F(GameContract, ItemsDeletedOrAddedDuringThePass) {
  RecGame* game = MakeGame();
  RecItem* a = MakeItem("a");
  MakeItem("b");
  RecItem* c = MakeItem("c");
  RecItem* late = nullptr;
  // The hook runs again in the second frame, when c is already destroyed. A Ref then gives null,
  // where a raw pointer would dangle.
  const engine::Ref<RecItem> cRef = c;
  a->onUpdate = [&](RecItem&) {
    if (RecItem* item = cRef.Get()) item->Delete();
    // The hook runs in every update pass, so this adds d only the first time.
    if (!late) {
      late = MakeItem("d");
      game->AddObject(late);
    }
  };
  game->BeginGame(false);
  Take();
  world.Step();
  const Calls frame = Take();
  // Cuts out the update pass alone; the fixed and late entries of the frame are not compared.
  const Calls update(std::find(frame.begin(), frame.end(), "game.Update"),
                     std::find(frame.begin(), frame.end(), "game.Late"));
  // c is examined when its turn comes; d joins at the end and is updated from the next pass.
  EXPECT_EQ(update, (Calls{"game.Update", "a.Update", "d.Created", "d.Begin", "b.Update", "c.End"}));
  EXPECT_EQ(Names(game), (Calls{"a", "b", "d"}));
  EXPECT_EQ(engine::GameObject::Find("c"), nullptr);
  world.Step();
  const Calls next = Take();
  EXPECT_NE(std::find(next.begin(), next.end(), "d.Update"), next.end());
}

// An item added from inside the fixed or the late pass is first called in the next pass of that kind.
TEST_F(GameContract, ItemsAddedDuringFixedOrLatePassJoinFromTheNextOne) {
  for (const std::string pass : {"Fixed", "Late"}) {
    SCOPED_TRACE(pass);
    RecGame* game = MakeGame();
    RecItem* a = MakeItem("a" + pass);
    RecItem* newcomer = MakeItem("n" + pass);
    // Set before BeginGame, which would otherwise collect the newcomer at once and leave nothing
    // to add during the pass.
    game->autoAddGameObjects = false;
    game->BeginGame(false);
    game->AddObject(a);
    a->passHook = [&](const std::string& which) {
      // While only a is listed the size is 1, so the newcomer is added once and only in the pass
      // under test.
      if (which == pass && game->gameItems.size() == 1) game->AddObject(newcomer);
    };
    world.Step();
    const Calls frame = Take();
    EXPECT_EQ(std::count(frame.begin(), frame.end(), newcomer->gameObject->name + "." + pass), 0);
    world.Step();
    const Calls next = Take();
    EXPECT_EQ(std::count(next.begin(), next.end(), newcomer->gameObject->name + "." + pass), 1);
    // The hook captures locals of this round by reference, so the game that calls it must be gone
    // before the next round.
    engine::Object::Destroy(game->gameObject);
    world.Step();
  }
}

TEST_F(GameContract, AddObjectTwiceRegistersOnce) {
  RecGame* game = MakeGame();
  game->autoAddGameObjects = false;
  RecItem* a = MakeItem("a");
  MakeItem("ignored");
  game->BeginGame(false);
  game->AddObject(a);
  game->AddObject(a);
  EXPECT_EQ(Names(game), Calls{"a"});
  Take();
  world.Step();
  EXPECT_EQ(Take(), (Calls{"game.Fixed", "a.Fixed", "game.Update", "a.Update", "game.Late", "a.Late"}));
}

TEST_F(GameContract, CleanupDestroysDeletedItemsButKeepsThemListed) {
  RecGame* game = MakeGame();
  RecItem* a = MakeItem("a");
  game->BeginGame(false);
  a->Delete();
  // Ending the game leaves no update pass to unlist a. Its object is destroyed all the same and
  // its slot stays, so code that walks gameItems after the end must expect empty handles.
  game->SetLose();
  world.Step();
  EXPECT_EQ(engine::GameObject::Find("a"), nullptr);
  EXPECT_EQ(game->gameItems.size(), 1u);  // the handle now reads none
  EXPECT_FALSE(game->gameItems[0]);
}

TEST_F(GameContract, HapticPulsesAreThrottled) {
  RecGame* game = MakeGame();
  game->SetWaitingHapticTime(4 * FRAME);
  game->RequestPulse();
  world.Step();  // before BeginGame: nothing runs
  EXPECT_TRUE(haptics.Pulses().empty());

  game->BeginGame(false);
  world.Step();
  // The request made before the start was not lost: it fires in the first running frame, with no
  // wait before a first pulse.
  ASSERT_EQ(haptics.Pulses().size(), 1u);
  const int first = haptics.Pulses()[0].frame;
  EXPECT_EQ(haptics.Pulses()[0].type, UIFeedbackType::ImpactLight);

  game->hapticType = UIFeedbackType::Success;
  game->RequestPulse();
  world.Step(4);  // 4/64 s counts down to zero; the pulse fires on the frame after that
  EXPECT_EQ(haptics.Pulses().size(), 1u);
  world.Step();
  ASSERT_EQ(haptics.Pulses().size(), 2u);
  // Frames first + 1 to first + 4 bring the wait from 4/64 down to 0, and frame first + 5 fires.
  EXPECT_EQ(haptics.Pulses()[1].frame, first + 5);
  EXPECT_EQ(haptics.Pulses()[1].type, UIFeedbackType::Success);

  // Only running frames count down.
  game->RequestPulse();
  game->SetWin();
  // The request stays open through 20 frames, far more than the wait of 4, because the game has
  // ended.
  world.Step(20);
  EXPECT_EQ(haptics.Pulses().size(), 2u);
}

TEST(HapticFeedback, OnlyAnInstalledRecorderKeepsPulsesAndAtMostItsCapacity) {
  HapticFeedback::Generate(UIFeedbackType::Error);  // nobody records: nothing is kept anywhere
  {
    BaseGame::HapticRecorder haptics(3);
    HapticFeedback::Generate(UIFeedbackType::Error);
    HapticFeedback::Generate(UIFeedbackType::NONE);
    // NONE is recorded like any other type, which makes two entries.
    ASSERT_EQ(haptics.Pulses().size(), 2u);
    EXPECT_EQ(haptics.Pulses()[0].type, UIFeedbackType::Error);
    // Two entries plus ten make twelve; with room for three, the nine oldest are dropped, Error
    // and NONE among them.
    for (int i = 0; i < 10; ++i) HapticFeedback::Generate(UIFeedbackType::Success);
    ASSERT_EQ(haptics.Pulses().size(), 3u);  // the oldest went first
    EXPECT_EQ(haptics.Count(UIFeedbackType::Success), 3);
    {
      // The newest recorder takes the pulses while it lives, so the outer one misses the first
      // Warning and later counts one, not two.
      BaseGame::HapticRecorder inner;
      HapticFeedback::Generate(UIFeedbackType::Warning);
      EXPECT_EQ(inner.Pulses().size(), 1u);
    }
    HapticFeedback::Generate(UIFeedbackType::Warning);  // the outer one records again
    EXPECT_EQ(haptics.Count(UIFeedbackType::Warning), 1);
  }
  // These numbers are fixed by the checks, so inserting or reordering enumerators shows up here.
  EXPECT_EQ(static_cast<int>(UIFeedbackType::Error), 6);
  EXPECT_EQ(static_cast<int>(BaseGame::RunState::IDLE), -2);
  EXPECT_EQ(static_cast<int>(BaseGame::GAMEMODE::PROGRESS), 2);
}

}  // namespace

namespace {

TEST(GameContractScenes, AutoAddTakesOnlyTheLevelsOwnItems) {
  engine::TestWorld world;
  engine::SceneManager::RegisterScene("SpineLevel_1", [](engine::Scene) {
    engine::GameObject::Create("game")->AddComponent<RecGame>();
    engine::GameObject::Create("item")->AddComponent<RecItem>();
  });
  const engine::Scene old = engine::SceneManager::LoadScene("SpineLevel_1", engine::LoadSceneMode::ADDITIVE);
  const engine::Scene fresh = engine::SceneManager::LoadScene("SpineLevel_1", engine::LoadSceneMode::ADDITIVE);
  RecGame* game = nullptr;
  // Both copies hold objects of the same names, so the game is looked up among the roots of its
  // own scene and not by name.
  for (engine::GameObject* root : fresh.GetRootGameObjects())
    if (RecGame* g = root->GetComponent<RecGame>()) game = g;
  ASSERT_NE(game, nullptr);
  game->BeginGame(true);
  // Two items exist in the world, one per scene, and only the one in the game's scene is
  // collected.
  ASSERT_EQ(game->gameItems.size(), 1u);
  EXPECT_EQ(game->gameItems[0]->gameObject->sceneHandle(), fresh.handle);
  EXPECT_NE(old.handle, fresh.handle);
}

}  // namespace
