// The spirograph: the arms' turn rates from their distances to the reference point, steps taken
// in every run state, the line drawn from the second recorded point, and arms on the reference
// point (a zero divisor) rejected at load.
#include "GamesFixture.h"
#include "LevelContent.h"
#include "games/SpiroGame/Game.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/LineRenderer.h"

namespace {

using engine::Vector3;
using SpiroGame::Game;

// Loads the spirograph level, either as shipped or with its content replaced by a test's own JSON,
// then steps the game by hand and compares arm angles, recorded points and the drawn line. Tests
// that pass JSON depend on the fixture holding that content while the level is in use.
class SpiroTest : public games_test::GamesTest {
 protected:
  Game* Load(const std::string& json = "") {
    // With no JSON the content stays unset and the level loads from its regular file.
    if (!json.empty()) content = std::make_unique<games_test::LevelContent>("Spiro_1", json);
    return LoadLevel<Game>("Spiro_1");
  }
  std::unique_ptr<games_test::LevelContent> content;
};

TEST_F(SpiroTest, ArmsAtEqualDistancesTurnAtTheSameRate) {
  Game* g = Load(R"({"outerRadius": 2, "innerRadius": 2, "speed1": 100})");
  ASSERT_NE(g, nullptr);
  g->BeginGame(false);
  EXPECT_FLOAT_EQ(g->speedRatio, 1.0f);
  const float a = g->rotate_1->localEulerAngles().z, b = g->rotate_2->localEulerAngles().z;
  for (int i = 0; i < 10; ++i) g->Step();
  // 100 degrees a second over ten steps of 0.02 s is 20 degrees. Comparing with the angle read
  // beforehand keeps the starting pose out of the result.
  EXPECT_NEAR(g->rotate_1->localEulerAngles().z - a, 20.0f, 1e-3f);
  EXPECT_NEAR(g->rotate_2->localEulerAngles().z - b, 20.0f, 1e-3f);
}

TEST_F(SpiroTest, TheRatioSlowsTheSecondArm) {
  Game* g = Load(R"({"outerRadius": 2, "innerRadius": 0.5, "speed1": 100})");
  ASSERT_NE(g, nullptr);
  g->BeginGame(false);
  // The ratio is outer over inner, 2 / 0.5 = 4, and it divides the second arm's rate: 20 / 4 = 5
  // degrees in ten steps.
  EXPECT_NEAR(g->speedRatio, 4.0f, 1e-4f);
  const float b = g->rotate_2->localEulerAngles().z;
  for (int i = 0; i < 10; ++i) g->Step();
  EXPECT_NEAR(g->rotate_2->localEulerAngles().z - b, 5.0f, 1e-3f);
}

TEST_F(SpiroTest, TheLineIsDrawnFromTheSecondPointOnAndTheOriginIsSkipped) {
  Game* g = Load();
  ASSERT_NE(g, nullptr);
  g->BeginGame(false);
  g->listPoints.clear();
  g->_lines->SetPositionCount(0);
  // A spent countdown makes the very next step record, so the steps below alternate between
  // recording and waiting.
  g->currentTime = 0;
  g->Step();  // records
  ASSERT_EQ(g->listPoints.size(), 1u);
  EXPECT_EQ(g->_lines->positionCount(), 0);
  g->Step();  // counts down
  EXPECT_EQ(g->listPoints.size(), 1u);
  g->Step();
  ASSERT_EQ(g->listPoints.size(), 2u);
  EXPECT_EQ(g->_lines->positionCount(), 2);
  EXPECT_EQ(g->_lines->GetPosition(1), g->listPoints[1]);

  // With both arms' references cleared, nothing turns the pen away from the origin. Two steps span
  // a full countdown, so one of them would have recorded a third point.
  g->movingPen->SetPosition(Vector3::zero());
  g->rotate_1.Reset();
  g->rotate_2.Reset();
  g->Step();
  g->Step();
  EXPECT_EQ(g->listPoints.size(), 2u);
}

TEST_F(SpiroTest, ItDrawsBeforeTheLevelBeginsAndAfterItEnds) {
  Game* g = Load();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->GetRunState(), BaseGame::RunState::IDLE);
  tw->StepSeconds(0.5);
  const size_t before = g->listPoints.size();
  EXPECT_GT(before, 5u);
  g->BeginGame(false);
  g->SetWin();  // as if left: the drawing goes on
  tw->StepSeconds(0.5);
  EXPECT_GT(g->listPoints.size(), before + 5);
}

TEST_F(SpiroTest, ArmsOnTheReferencePointAreRejected) {
  struct Case {
    const char* json;
    const char* member;
  } cases[] = {
      {R"({"innerRadius": 0})", "innerRadius"},
      {R"({"outerRadius": 0})", "outerRadius"},
      {R"({"outerRadius": 1, "innerRadius": 3})", "innerRadius"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The rejections are shared between loads, and front() below must belong to this case.
    LooGames::LevelTunables::ClearRejections();
    Game* g = Load(c.json);
    ASSERT_NE(g, nullptr);
    g->BeginGame(false);
    EXPECT_TRUE(std::isfinite(g->speedRatio));
    // A zero outer radius would give a finite ratio of 0, which the check above lets through.
    EXPECT_GT(g->speedRatio, 0.0f);
    ASSERT_FALSE(LooGames::LevelTunables::Rejections().empty());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(LooGames::LevelTunables::Rejections().front().rfind(
                  std::string("content/levels/Spiro_1.json: ") + c.member + ":", 0),
              0u);
    // Drops the old content before the next case writes its own; the assignment in Load would
    // build the new one first.
    content.reset();
  }
}

}  // namespace
