// The spray controller: spraying time adds up per item, the angry face on spared objects, the
// end ignoring later results, the contact volume wetting nothing while the water is off, the
// countdown bar, and bad level content.
#include "GamesFixture.h"
#include "LevelContent.h"
#include "framework/behaviours/Emoji.h"
#include "games/ShootPeeGame/Game.h"
#include "games/ShootPeeGame/HPBar.h"
#include "games/ShootPeeGame/Hose.h"
#include "games/ShootPeeGame/ScoreItem.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/SpriteRenderer.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using ShootPeeGame::Game;
using ShootPeeGame::ScoreItem;

// Runs the spray level frame by frame at 60 frames a second, so 36 frames stand for 0.6 s. An item
// gathers time only while it is touched and the hose is active, and is decided once that time
// passes a second: a target scores, a spared object starts a loss. Some tests switch the hose and
// the touch by hand to control that time exactly; two go through the pointer to check the aim and
// the release. The rest cover the bar on its own and rejected level content.
constexpr int FRAMES_PER_SECOND = 60;

class ShootPeeTest : public games_test::GamesTest {
 protected:
  Game* Begin(const std::string& level = "ShootPee_1") {
    Game* g = LoadLevel<Game>(level);
    if (g) g->BeginGame(false);
    return g;
  }
  static ScoreItem* First(Game* g, bool spared) {
    for (auto& ref : g->gameItems)
      if (auto* item = dynamic_cast<ScoreItem*>(ref.Get()); item && item->isGoodStuff == spared) return item;
    return nullptr;
  }
  // Frames, out of `frames`, in which the reaction face was changed.
  int FaceChanges(Game* g, int frames) {
    auto* renderer = g->_emoji->_sprireRender.Get();
    int changes = 0;
    for (int f = 0; f < frames; ++f) {
      // Clearing the sprite before each frame makes a repeat of the same face count as a change
      // too.
      renderer->sprite = nullptr;
      tw->Step();
      if (renderer->sprite) ++changes;
    }
    return changes;
  }
  Vector2 ScreenOf(Game* g, ScoreItem* item) {
    Vector3 s = g->_mainCamera->WorldToScreenPoint(item->transform->position());
    return {s.x, s.y};
  }
};

TEST_F(ShootPeeTest, SprayingTimeAddsUpAcrossSeparateTouches) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  ScoreItem* target = First(g, false);
  ASSERT_NE(target, nullptr);
  g->hose->SetActive(true);
  target->SetTouch(true);
  tw->Step(36);  // 0.6 s
  target->SetTouch(false);
  tw->Step(60);  // no decay while away
  EXPECT_NEAR(target->totalTime, 0.6f, 1e-4f);
  EXPECT_FALSE(target->isScore);
  // 0.6 s + 0.5 s is 1.1 s, past the limit only if the time of the first touch was kept.
  target->SetTouch(true);
  tw->Step(30);  // 0.5 s more
  EXPECT_TRUE(target->isScore);
  EXPECT_EQ(g->GetScore(), 1);
  EXPECT_FALSE(target->_hpBar) << "the bar goes with the decision";
  EXPECT_EQ(Pulses(BaseGame::UIFeedbackType::ImpactHeavy), 1);
}

TEST_F(ShootPeeTest, ASparedObjectAngersTheFaceEveryFourTenthsAndLosesPastASecond) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  ScoreItem* spared = First(g, true);
  ASSERT_NE(spared, nullptr);
  g->hose->SetActive(true);
  spared->SetTouch(true);
  EXPECT_EQ(FaceChanges(g, 57), 2);  // 0.95 s: angry at 0.4 s and 0.8 s
  EXPECT_FALSE(spared->isScore);
  EXPECT_FALSE(g->willWin);
  tw->Step(6);  // 0.1 s more
  EXPECT_TRUE(spared->isScore);
  // willWin is set for a loss as well: it tells that the outcome is fixed while the end is still
  // pending.
  EXPECT_TRUE(g->willWin);
  EXPECT_TRUE(spared->explode->activeSelf());
  EXPECT_FALSE(g->HasEnd()) << "the loss waits a second";
  EXPECT_TRUE(tw->StepUntil([g] { return g->HasEnd(); }, FRAMES_PER_SECOND + 2));
  EXPECT_TRUE(g->HasLost());
}

TEST_F(ShootPeeTest, AfterTheLastTargetSprayingASparedObjectNoLongerLoses) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  // One target is enough to win, so the first one sprayed is also the last needed.
  g->CompleteScore = 1;
  g->hose->SetActive(true);
  First(g, false)->SetTouch(true);
  ScoreItem* spared = First(g, true);
  // The 20 frames' head start decides the target near frame 60 and the spared object near frame
  // 80. Frame 82 therefore lies after both, yet before the win is declared half a second after the
  // target.
  tw->Step(20);
  spared->SetTouch(true);  // its second runs out after the target's, inside the win's half second
  tw->Step(62);
  ASSERT_TRUE(g->willWin);
  EXPECT_TRUE(spared->isScore);
  EXPECT_FALSE(g->HasEnd());
  EXPECT_TRUE(tw->StepUntil([g] { return g->HasEnd(); }, 60));
  EXPECT_TRUE(g->HasWon());
}

TEST_F(ShootPeeTest, WithTheWaterOffTheContactVolumeLeftOnASparedObjectWetsNothing) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  ScoreItem* spared = First(g, true);
  ASSERT_NE(spared, nullptr);
  // Drag the aim from the centre onto the spared object, hold a moment, let go.
  Vector2 finger(360, 640);
  tw->PointerDown(finger);
  tw->Step();
  const Vector2 goal = ScreenOf(g, spared);
  for (int f = 1; f <= 10; ++f) {
    tw->PointerMove(finger + (goal - finger) * (f / 10.0f));
    tw->Step();
  }
  tw->Step(12);
  // Without contact the rest would pass for the wrong reason, so this must hold first.
  ASSERT_TRUE(spared->isTouchMe);
  const float wetted = spared->totalTime;
  EXPECT_GT(wetted, 0.0f);
  tw->PointerUp(goal);
  tw->Step();
  EXPECT_FALSE(g->hose->isActive);
  tw->Step(3 * FRAMES_PER_SECOND);
  EXPECT_TRUE(spared->isTouchMe) << "the volume is still there";
  // At most one more frame's time may be added, for the frame in which the release is handled;
  // three seconds of counting would have decided the object.
  EXPECT_NEAR(spared->totalTime, wetted, 1.0f / FRAMES_PER_SECOND + 1e-4f);
  EXPECT_FALSE(g->willWin);
  EXPECT_FALSE(g->HasEnd());
}

TEST_F(ShootPeeTest, OnceEndedDragsAimNothingAndTheStreamStaysOff) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  tw->PointerDown({360, 640});
  tw->Step(3);
  ASSERT_TRUE(g->hose->isActive);
  g->OnFail();
  // Taken after the end but before the moves, with the finger still down, so a drag that still
  // aimed would show up as a difference.
  const Vector3 spot = g->movingItem->transform->position();
  const engine::Quaternion aim = g->hose->transform->rotation();
  tw->PointerMove({500, 900});
  tw->Step();
  tw->PointerMove({200, 300});
  tw->Step();
  EXPECT_FALSE(g->hose->isActive);
  EXPECT_EQ(g->movingItem->transform->position(), spot);
  EXPECT_EQ(g->hose->transform->rotation(), aim);
  g->OnScore();  // results after the end are ignored
  EXPECT_EQ(g->GetScore(), 0);
}

TEST_F(ShootPeeTest, AnItemWithoutABarIsDecidedAllTheSame) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  ScoreItem* target = First(g, false);
  engine::Object::Destroy(target->_hpBar->gameObject);
  // One frame lets the destruction take effect; the next line makes sure of it.
  tw->Step();
  ASSERT_FALSE(target->_hpBar);
  g->hose->SetActive(true);
  target->SetTouch(true);
  tw->Step(62);
  EXPECT_TRUE(target->isScore);
  EXPECT_EQ(g->GetScore(), 1);
}

TEST_F(ShootPeeTest, TheBarFillSlidesLeftByItsTravelAndShowsOnlyWhatIsOverTheTrack) {
  auto* go = engine::GameObject::Create("Bar");
  auto* bar = go->AddComponent<ShootPeeGame::HPBar>();
  auto* moving = engine::GameObject::Create("Moving", go->transform);
  auto* picture = engine::GameObject::Create("Fill", moving->transform);
  bar->tfMoving = moving->transform;
  bar->fillPicture = picture->transform;
  bar->SmallX = 2.0f;
  struct Case {
    float fraction, x, shown;
  };
  // The fraction is held to 0..1 and the fill is moved by -(1 - fraction) * SmallX: 0.25 gives
  // -0.75 * 2 = -1.5, and 1.5 is shown as 1.
  for (Case c : {Case{1.0f, 0.0f, 1.0f}, Case{0.25f, -1.5f, 0.25f}, Case{0.0f, -2.0f, 0.0f}, Case{1.5f, 0.0f, 1.0f},
                 Case{-0.5f, -2.0f, 0.0f}}) {
    bar->OnShowPecent(c.fraction);
    EXPECT_NEAR(moving->transform->localPosition().x, c.x, 1e-5f) << c.fraction;
    EXPECT_NEAR(picture->transform->localScale().x, c.shown, 1e-5f) << c.fraction;
    // The shown piece (its full width is SmallX) starts at the track's left end, -SmallX / 2.
    if (c.shown > 0) {
      // At 0.25 the shown piece is 0.5 wide, so its centre has to be at -0.75 for the left end to
      // be at -1.
      const float leftEnd = picture->transform->position().x - c.shown * bar->SmallX * 0.5f;
      EXPECT_NEAR(leftEnd, -bar->SmallX * 0.5f, 1e-4f) << c.fraction;
    }
    EXPECT_EQ(picture->activeSelf(), c.shown > 0) << c.fraction;
  }
}

TEST_F(ShootPeeTest, ContentThatWouldSoftLockTheLevelIsRejectedWithAFallback) {
  games_test::LevelContent content("ShootPee_1", R"({"targets": [], "spared": [[9, 9, "duck"]],
      "contactRadius": 0, "CompleteScore": 4})");
  LooGames::LevelTunables::ClearRejections();
  Game* g = Begin("ShootPee_1");
  ASSERT_NE(g, nullptr);
  const auto& rejected = LooGames::LevelTunables::Rejections();
  // The match must start the line and include the colon after the member's name, so a message
  // about an entry inside a list does not count.
  auto named = [&](const std::string& member) {
    for (const std::string& line : rejected)
      if (line.find("content/levels/ShootPee_1.json: " + member + ":") == 0) return true;
    return false;
  };
  EXPECT_TRUE(named("targets"));
  EXPECT_TRUE(named("spared"));
  EXPECT_TRUE(named("contactRadius"));
  EXPECT_TRUE(named("CompleteScore"));
  EXPECT_EQ(g->CompleteScore, 1);
  ScoreItem* spared = First(g, true);
  ASSERT_NE(spared, nullptr);
  // The given 9 is out of range; the fallback position lies within 2.6 of x = 0.
  EXPECT_LE(std::abs(spared->transform->position().x), 2.6f);
  EXPECT_GT(g->movingItem->GetComponent<engine::SphereCollider>()->radius(), 0.0f);
}

}  // namespace
