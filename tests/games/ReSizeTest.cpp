// Size correction: the size steps and their snap to the normal size, the drag that makes a
// step, objects already right, and the win on the last object needed.
#include "GamesFixture.h"
#include "LevelContent.h"
#include "games/ReSizeGame/Game.h"
#include "games/ReSizeGame/ResizeItem.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"

namespace {

using engine::Vector2;
using ReSizeGame::Game;
using ReSizeGame::ResizeItem;

// Resizes objects step by step and checks where they end, which can be picked and when the game is
// won. Some tests hand an item to the game by setting objCurrent and rsItem and then call OnScale;
// others inject pointer events at the object's screen position, so picking and dragging run as in
// play. A test that needs its own level creates a LevelContent before Begin, because the content
// is read while the level loads.
class ReSizeTest : public games_test::GamesTest {
 protected:
  Game* Begin(const std::string& scene = "ReSize_1") {
    Game* g = LoadLevel<Game>(scene);
    if (!g) return nullptr;
    g->BeginGame(false);
    tw->Step();
    return g;
  }
  static std::vector<ResizeItem*> Items() { return Brivolt::FindLiveObjectsOfType<ResizeItem>(); }
  static Vector2 ScreenOf(Game* g, const engine::GameObject* go) {
    const engine::Vector3 s = g->_mainCamera->WorldToScreenPoint(go->transform->position());
    return {s.x, s.y};
  }
  engine::InputQueue& In() { return tw->world().inputQueue(); }
};

// A step is 0.05, and a size that comes within 0.10 of 1 is set to 1. From 1.33 four steps down
// give 1.13, still 0.13 away; the fifth gives 1.08 and snaps. From 0.85 one step up gives 0.90,
// which is just close enough.
TEST_F(ReSizeTest, StepsSnapToTheNormalSizeWithinTwoSteps) {
  struct Case {
    const char* name;
    float start;
    bool up;
    int steps;  // steps made
    int scored;
    float end;
  } cases[] = {
      {"1.33 shrinks through 1.08 to 1 on the fifth step", 1.33f, false, 5, 1, 1.0f},
      {"1.33 after four steps is still 1.13", 1.33f, false, 4, 0, 1.13f},
      {"0.85 snaps on its first step up", 0.85f, true, 1, 1, 1.0f},
      {"0.5 cannot shrink further", 0.5f, false, 3, 0, 0.5f},
      {"2 cannot grow further", 2.0f, true, 2, 0, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game* g = Begin();
    ASSERT_NE(g, nullptr);
    ResizeItem* item = Items().front();
    g->objCurrent = item->gameObject;
    g->rsItem = item;
    item->transform->SetLocalScale({c.start, c.start, c.start});
    // The snap removes the ResizeItem, so the loop must stop once the game no longer holds one;
    // item would then point at a dead component.
    for (int i = 0; i < c.steps && g->rsItem; ++i) {
      item->OnScale(c.up);
      tw->StepSeconds(Game::STEP_SECONDS + 0.02);
    }
    EXPECT_EQ(g->GetScore(), c.scored);
    // Read through the game, since item may be gone by now while its object stays.
    engine::GameObject* go = g->objCurrent.Get();
    EXPECT_NEAR(go->transform->localScale().x, c.end, 1e-4f);
    if (c.scored) {
      EXPECT_EQ(go->layer(), 0);
      EXPECT_EQ(go->GetComponent<ResizeItem>(), nullptr);
    }
  }
}

TEST_F(ReSizeTest, ADragMakesAtMostOneStepPerFrameAndOnlyFromTenPixels) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  ResizeItem* duck = nullptr;
  for (ResizeItem* r : Items())
    if (r->gameObject->name.rfind("duck", 0) == 0) duck = r;
  ASSERT_NE(duck, nullptr);
  const float start = duck->transform->localScale().x;
  Vector2 p = ScreenOf(g, duck->gameObject);
  In().InjectPointerDown(p);
  tw->Step();
  EXPECT_EQ(g->rsItem.Get(), duck);
  p.y -= 9;  // short of a step: nothing, and the reference stays
  In().InjectPointerMove(p);
  tw->StepSeconds(0.2);
  EXPECT_FLOAT_EQ(duck->transform->localScale().x, start);
  p.y -= 1;  // ten pixels from the press in all
  In().InjectPointerMove(p);
  tw->StepSeconds(0.2);
  EXPECT_NEAR(duck->transform->localScale().x, start - 0.05f, 1e-4f);
  // The 90 pixels beyond one step are dropped: 0.2 s later the size is still only one step
  // smaller.
  p.y -= 100;  // a fast drag: one step
  In().InjectPointerMove(p);
  tw->StepSeconds(0.2);
  EXPECT_NEAR(duck->transform->localScale().x, start - 0.10f, 1e-4f);
}

TEST_F(ReSizeTest, ObjectsAlreadyRightStartAtOneAndCannotBePicked) {
  games_test::LevelContent content("ReSize_1", R"({"objects": [
      {"kind": "duck", "at": [0, 1.5], "scale": 1.3, "correct": true},
      {"kind": "soap", "at": [0, -1.5], "scale": 0.9}]})");
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->CompleteScore, 1);
  tw->Step();
  // Only the soap is left: an object marked correct carries no ResizeItem, and its 1.3 is replaced
  // by 1.
  ASSERT_EQ(Items().size(), 1u);
  engine::GameObject* duck = engine::GameObject::Find("duck1");
  ASSERT_NE(duck, nullptr);
  EXPECT_FLOAT_EQ(duck->transform->localScale().x, 1.0f);
  EXPECT_EQ(duck->layer(), 0);
  In().InjectPointerDown(ScreenOf(g, duck));
  tw->Step();
  EXPECT_EQ(g->objCurrent.Get(), nullptr);
}

TEST_F(ReSizeTest, TheLastObjectNeededWinsAtOnce) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->CompleteScore, 2);
  for (int fixed = 0; fixed < 2; ++fixed) {
    ResizeItem* item = nullptr;
    for (ResizeItem* r : Items())
      if (!r->isCorrect && r->gameObject->layer() == Game::PICK_LAYER) item = r;
    ASSERT_NE(item, nullptr);
    g->objCurrent = item->gameObject;
    g->rsItem = item;
    item->transform->SetLocalScale({0.9f, 0.9f, 0.9f});
    item->OnScale(true);
    // Checked with no frame in between, as the win must come inside the OnScale call. 0.9 + 0.05
    // is 0.95, within the snap range, so one call is enough.
    EXPECT_EQ(g->HasWon(), fixed == 1);
    tw->Step();
  }
}

TEST_F(ReSizeTest, ContentThatWouldSoftLockIsRejected) {
  // The only object is already right, which leaves nothing to fix; 4 points could not be reached,
  // and a drag step of 0 pixels gives no usable distance.
  games_test::LevelContent content("ReSize_1", R"({"objects": [{"kind": "duck", "at": [0, 0], "scale": 1.0,
      "correct": true}], "completeScore": 4, "dragStep": 0})");
  LooGames::LevelTunables::ClearRejections();
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->CompleteScore, 1);  // the fallback object
  EXPECT_FLOAT_EQ(g->detalY, 10.0f);
  std::string all;
  for (const std::string& line : LooGames::LevelTunables::Rejections()) all += line + "\n";
  for (const char* member : {"objects:", "completeScore:", "dragStep:"})
    EXPECT_NE(all.find(std::string("content/levels/ReSize_1.json: ") + member), std::string::npos) << all;
}

}  // namespace
