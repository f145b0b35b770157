// The face swat rules: launches on the game clock, the tutorial's freeze, taps through the level
// camera (a thing scores once, scenery shows the sign only, the top strip and a moving sign
// ignore taps), the 2 s to the win, the loss on arrival, and schedules rejected at load.
#include "ChannelCounter.h"
#include "GamesFixture.h"
#include "games/FaceSwatGame/FaceSwat.h"
#include "games/FaceSwatGame/Game.h"
#include "games/FaceSwatGame/Levels.h"
#include "games/FaceSwatGame/StopSign.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"

namespace {

using FaceSwatGame::FaceSwat;
using FaceSwatGame::ObjectComing;

class FaceSwatTest : public games_test::GamesTest {
 protected:
  // FaceSwat_1 with the given launch and flight times (as many things as it has).
  FaceSwat* Begin(std::vector<float> launches, std::vector<float> flights, bool tutorial) {
    tw->SetFrameSeconds(0.01);
    game = LoadLevel<FaceSwatGame::Game>("FaceSwat_1");
    if (!game) return nullptr;
    FaceSwat* f = Brivolt::FindLiveObjectsOfType<FaceSwat>().front();
    f->ObjectComingTimes = std::move(launches);
    f->ObjectComingDatas.clear();
    for (float t : flights) f->ObjectComingDatas.push_back({t});
    f->ObjectComings.resize(f->ObjectComingTimes.size());
    f->isShowTutorial = tutorial;
    f->ScoreEvent = score.channel;
    game->BeginGame(false);
    return f;
  }
  engine::Vector2 ScreenOf(FaceSwat* f, engine::Vector3 world) {
    const engine::Vector3 s = f->LevelCamera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void TapThing(FaceSwat* f, ObjectComing* o) {
    tw->Tap(ScreenOf(f, o->transform->position()));
    tw->Step(2);
  }
  FaceSwatGame::Game* game = nullptr;
  games_test::ScoreCounter score;
};

TEST_F(FaceSwatTest, CompleteScoreIsTheNumberOfThingsAndLaunchesComeOnePerFrame) {
  FaceSwat* f = Begin({0.1f, 0.1f, 0.5f}, {3, 3, 3}, false);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(game->CompleteScore, 3);
  tw->StepUntil([f] { return f->NextSpawnIndex() == 1; });
  EXPECT_EQ(f->NextSpawnIndex(), 1);
  tw->Step();
  EXPECT_EQ(f->NextSpawnIndex(), 2);  // due in the same frame, launched in the next
  tw->Step();
  EXPECT_EQ(f->NextSpawnIndex(), 2);
}

TEST_F(FaceSwatTest, AThingScoresOnceEvenWhileItIsStillFlyingBack) {
  FaceSwat* f = Begin({0.0f, 5.0f}, {4, 4}, false);
  ASSERT_NE(f, nullptr);
  ObjectComing* o = f->ObjectComings[0].Get();
  o->startPos = {1.5f, 0, 0};  // knocked back to a spot on screen, where it can still be tapped
  tw->StepSeconds(2.0);
  TapThing(f, o);
  EXPECT_TRUE(o->IsHit());
  EXPECT_EQ(score.raised, 1);
  tw->StepSeconds(0.62);  // the sign is down again; the thing is still on its way back
  ASSERT_TRUE(o->gameObject->activeSelf());
  ASSERT_FALSE(f->stopSign->IsAnim());
  TapThing(f, o);
  EXPECT_TRUE(f->stopSign->IsAnim());  // it shows the sign, as scenery does
  EXPECT_EQ(score.raised, 1);
  EXPECT_EQ(game->GetScore(), 1);
}

TEST_F(FaceSwatTest, ScenerySignsOnlyAndTheTopStripAndAMovingSignIgnoreTaps) {
  FaceSwat* f = Begin({0.0f}, {6}, false);
  ASSERT_NE(f, nullptr);
  tw->StepSeconds(2.0);
  ObjectComing* o = f->ObjectComings[0].Get();
  const engine::Vector2 onThing = ScreenOf(f, o->transform->position());
  tw->Tap({onThing.x, 1280 * 0.95f});  // the top tenth of the screen
  tw->Step(2);
  EXPECT_FALSE(f->stopSign->IsAnim());
  tw->Tap({60, 200});  // the tiled wall
  tw->Step(2);
  EXPECT_TRUE(f->stopSign->IsAnim());
  EXPECT_EQ(score.raised, 0);
  TapThing(f, o);  // the sign is still moving
  EXPECT_FALSE(o->IsHit());
  tw->StepSeconds(0.6);
  TapThing(f, o);
  EXPECT_TRUE(o->IsHit());
}

TEST_F(FaceSwatTest, TheTutorialFreezesEverythingAtThreeQuartersUntilAThingIsTapped) {
  FaceSwat* f = Begin({0.0f, 3.5f}, {4, 4}, true);
  ASSERT_NE(f, nullptr);
  tw->StepSeconds(3.1);
  EXPECT_TRUE(f->IsShowTut());
  EXPECT_TRUE(f->objTut->activeSelf());
  const float clock = f->Clock();
  ObjectComing* o = f->ObjectComings[0].Get();
  const engine::Vector3 at = o->transform->position();
  tw->StepSeconds(2.0);
  EXPECT_FLOAT_EQ(f->Clock(), clock);
  EXPECT_EQ(f->NextSpawnIndex(), 1);
  EXPECT_NEAR(engine::Vector3::Distance(o->transform->position(), at), 0.0f, 1e-5f);
  TapThing(f, o);
  EXPECT_FALSE(f->IsShowTut());
  EXPECT_FALSE(f->objTut->activeSelf());
  tw->StepSeconds(0.6);
  EXPECT_EQ(f->NextSpawnIndex(), 2);  // the schedule goes on from where it stopped
}

TEST_F(FaceSwatTest, WonTwoSecondsAfterTheLastKnockAndLostAtOnceWhenOneArrives) {
  FaceSwat* f = Begin({0.0f}, {4}, false);
  ASSERT_NE(f, nullptr);
  tw->StepSeconds(1.5);
  TapThing(f, f->ObjectComings[0].Get());
  EXPECT_TRUE(f->IsResult());
  tw->StepSeconds(1.9);
  EXPECT_FALSE(game->HasEnd());
  tw->StepSeconds(0.15);
  EXPECT_TRUE(game->HasWon());

  f = Begin({0.0f, 0.2f}, {1, 3}, false);
  ASSERT_NE(f, nullptr);
  tw->StepSeconds(0.98);
  EXPECT_FALSE(game->HasEnd());
  tw->StepSeconds(0.04);
  EXPECT_TRUE(game->HasLost());
  EXPECT_TRUE(f->ActiveObjects().empty());
}

TEST_F(FaceSwatTest, SchedulesWithNothingToLaunchOrListsOfDifferentLengthsAreRejected) {
  const struct {
    const char* json;
    const char* member;
    size_t things;
  } cases[] = {
      {R"({})", "things", 1},
      {R"({"things": [], "flightTimes": [], "launchTimes": []})", "things", 1},
      {R"({"things": [{"from": [0, 6], "to": [0, -1]}, {"from": [1, 6], "to": [0, -1]}], "flightTimes": [2, 2], "launchTimes": [0]})",
       "flightTimes", 1},
      {R"({"things": [{"from": [0, 6], "to": [0, -1]}], "flightTimes": [0], "launchTimes": [0]})", "flightTimes", 1},
      {R"({"things": [{"from": [0, 6]}, {"from": [0, 6], "to": [0, -1]}], "flightTimes": [2, 2], "launchTimes": [0, 1]})",
       "things", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    LooGames::LevelTunables::ClearRejections();
    const FaceSwatGame::Schedule s = FaceSwatGame::ReadSchedule(LooGames::LevelTunables(nlohmann::json::parse(c.json)));
    ASSERT_GE(LooGames::LevelTunables::Rejections().size(), 1u);
    EXPECT_NE(LooGames::LevelTunables::Rejections().front().find(std::string(": ") + c.member + ": "), std::string::npos)
        << LooGames::LevelTunables::Rejections().front();
    EXPECT_EQ(s.things.size(), c.things);
    EXPECT_EQ(s.flights.size(), s.things.size());
    EXPECT_EQ(s.launches.size(), s.things.size());
    for (const auto& d : s.flights) EXPECT_GT(d.Time, 0.0f);
  }
  LooGames::LevelTunables::ClearRejections();
}

}  // namespace
