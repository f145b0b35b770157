// The sand-and-water controller: digging under the finger, the pre-dug holes, how drops end the
// level (chances, fire, the goal, the first outcome standing) and content rejected at load.
#include <filesystem>
#include <fstream>

#include "GamesFixture.h"
#include "framework/contour/MultiDrawObject3D.h"
#include "games/WaterFlower/FakeWaterItem.h"
#include "games/WaterFlower/Game.h"
#include "games/WaterFlower/HoleItem.h"
#include "games/WaterFlower/Levels.h"
#include "games/WaterFlower/SandItem.h"
#include "games/WaterFlower/WaterItem.h"
#include "games/WaterFlower/WinPos.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/liquid/MetaballLiquid.h"
#include "platform/render/scene/Camera.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using WaterFlower::Game;
using WaterFlower::WaterItem;

// Runs the sand-and-water level on packaged content and on JSON written by the tests, and checks
// digging, set-up and the ways a level ends. Digging goes through simulated pointer input and is
// judged by testing points against the sand's contours. Endings are mostly produced by handing
// drops their trigger and collision reports directly, so their order is exact; one test leaves it
// all to the physics. A level begins first and becomes playable some frames later, so most tests
// step until the controller says it is set up.
class WaterFlowerTest : public games_test::GamesTest {
 protected:
  // The temporary folder goes only after the base class has taken its world down. Tests on
  // packaged levels leave the path empty and remove nothing.
  void TearDown() override {
    GamesTest::TearDown();
    if (!assets.empty()) std::filesystem::remove_all(assets);
  }

  // Returns right after the begin, before holes are dug or water shown; pass the result through
  // SetUp to wait for that.
  Game* BeginPackaged(const std::string& level) {
    Game* g = LoadLevel<Game>(level);
    if (g) g->BeginGame(false);
    return g;
  }
  // A level of the test's own content, built and begun as the game view would.
  Game* BeginOwn(const std::string& json) {
    tw = std::make_unique<engine::TestWorld>();  // each level in a world of its own
    tw->world().AddSystem<engine::EventSystem>();
    // The process id keeps test programs running side by side out of each other's files. Within
    // one process the folder is reused and the next level overwrites the file.
    assets = std::filesystem::temp_directory_path() / ("loolevels-water-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets / "levels");
    // The unnamed stream closes at the end of this statement, so the JSON is fully on disk before
    // BuildLevel reads it.
    std::ofstream(assets / "levels" / "SandWater_Test.json") << json;
    engine::store::SetAssetDirectory(assets);
    WaterFlower::BuildLevel("SandWater_Test");
    // The asset directory is a global setting; putting it back at once lets later loads find the
    // packaged content again.
    engine::store::SetAssetDirectory(LOOLEVELS_CONTENT_DIR);
    tw->Step();
    auto found = Brivolt::FindLiveObjectsOfType<Game>();
    if (found.empty()) return nullptr;
    found.front()->BeginGame(false);
    return found.front();
  }
  // Takes an argument, so it is a separate function from the fixture's own SetUp(). It passes null
  // through and gives up after 200 frames without reporting it, so a test that depends on a
  // finished set-up checks IsSetUp() itself.
  Game* SetUp(Game* g) {
    if (g) tw->StepUntil([g] { return g->IsSetUp(); }, 200);
    return g;
  }

  // Keeps the order of gameItems, which lets the cases below name a drop by index. The list is
  // taken once per level: a drop destroyed later keeps its place and reads as null, so the other
  // indices do not shift.
  std::vector<engine::Ref<WaterItem>> Drops(Game* g, bool water) {
    std::vector<engine::Ref<WaterItem>> out;
    for (auto& ref : g->gameItems)
      if (auto* d = dynamic_cast<WaterItem*>(ref.Get()); d && d->isWater == water) out.push_back(d);
    return out;
  }
  engine::Collider2D* ColliderOf(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go ? go->GetComponent<engine::Collider2D>() : nullptr;
  }
  // Reports a collision to this drop only; the other object hears nothing. The tag travels in the
  // report, so the other object need not carry it.
  static void Meet(WaterItem* drop, engine::GameObject* other, const std::string& tag) {
    engine::Collision2D c;
    c.gameObject = other;
    c.otherTag = tag;
    drop->OnCollisionEnter2D(c);
  }

  // Whether a world point is still sand (even-odd over every piece's contours).
  static bool IsSand(Game* g, Vector2 p) {
    // The point is moved into each piece's own space by taking off the piece's position, so this
    // holds for pieces that are neither turned nor scaled.
    for (auto& s : g->Sands)
      for (auto& ref : s->scs) {
        const MultiDrawObject3D* piece = ref.Get();
        if (!piece) continue;
        const Vector3 at = piece->transform->position();
        const Vector2 q(p.x - at.x, p.y - at.y);
        // One flag runs over all contours of a piece, so a hole cancels its outline: a point
        // inside both flips it twice and ends up outside. An edge is used only if its ends lie on
        // different sides of q.y, which also keeps the division from meeting a zero height.
        bool inside = false;
        for (const auto& c : piece->points)
          for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++)
            if ((c[i].y > q.y) != (c[j].y > q.y) &&
                q.x < (c[j].x - c[i].x) * (q.y - c[i].y) / (c[j].y - c[i].y) + c[i].x)
              inside = !inside;
        if (inside) return true;
      }
    return false;
  }
  static double SandArea(Game* g) {
    double a = 0;
    for (auto& s : g->Sands) a += s->Area();
    return a;
  }
  // Pointer input is in screen coordinates, while the tests give places in the world; this
  // converts through the level's own camera at z 0, the plane of the sand.
  static Vector2 Screen(Game* g, Vector2 world) {
    const Vector3 s = g->_cam->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }

  std::filesystem::path assets;
};

// Three water drops and one fire drop over a strip of sand, nothing in their way yet.
const char* SMALL_LEVEL = R"({
  "sand": [{"position": [0, -2.0], "size": [2.6, 0.8]}],
  "water": {"min": [-2.0, 2.0], "max": [-1.2, 2.4], "count": 3, "radius": 0.1},
  "fire": {"min": [1.2, 2.0], "max": [1.6, 2.4], "count": 1, "radius": 0.1},
  "dividers": [[-1.0, 1.6, 0.1, 1.4], [1.0, 1.6, 0.1, 1.4]],
  "goal": [0, -3.85]
})";

TEST_F(WaterFlowerTest, TheFingerDigsWhereItIsAndOnlyWhenItMoves) {
  Game* g = SetUp(BeginPackaged("SandWater_1"));
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(g->IsSetUp());
  const double before = SandArea(g);

  // A finger resting still digs once, then nothing.
  tw->PointerDown(Screen(g, {0.5f, -0.5f}));
  tw->Step(3);
  EXPECT_TRUE(g->isHold);
  EXPECT_FALSE(IsSand(g, {0.5f, -0.5f}));
  const double dug = SandArea(g);
  EXPECT_LT(dug, before);
  tw->Step(10);
  // Exact equality is meant: a resting finger must not cut the contours again, even by a rounding
  // step.
  EXPECT_DOUBLE_EQ(SandArea(g), dug);

  // A fast stroke digs a continuous capsule from the last point.
  tw->PointerMove(Screen(g, {-1.5f, -0.5f}));
  tw->Step(3);
  // Halfway between the two finger positions, x 0.5 and -1.5. Circles dug only at the two ends
  // would leave this point as sand.
  EXPECT_FALSE(IsSand(g, {-0.5f, -0.5f}));
  tw->PointerUp(Screen(g, {-1.5f, -0.5f}));
  tw->Step(2);
  EXPECT_FALSE(g->isHold);

  // Touching again elsewhere starts a new stroke: nothing between the two is dug.
  tw->PointerDown(Screen(g, {-1.5f, -2.0f}));
  tw->Step(3);
  tw->PointerUp(Screen(g, {-1.5f, -2.0f}));
  tw->Step(2);
  EXPECT_FALSE(IsSand(g, {-1.5f, -2.0f}));
  // Halfway between the old stroke's end at y -0.5 and the new touch at -2.0. A last point kept
  // after the finger was lifted would have joined the two and dug here.
  EXPECT_TRUE(IsSand(g, {-1.5f, -1.25f}));
  // Short moves dig overlapping circles that still make a channel.
  tw->PointerDown(Screen(g, {1.0f, -2.0f}));
  // Ten moves of 0.03 take the finger from x 1.0 to 1.3; the checks below look at the middle,
  // 1.15.
  for (int k = 1; k <= 10; ++k) {
    tw->PointerMove(Screen(g, {1.0f + 0.03f * k, -2.0f}));
    tw->Step(2);
  }
  EXPECT_FALSE(IsSand(g, {1.15f, -2.0f}));
  // Just 0.05 beyond the dig radius the sand still stands, so overlapping circles do not widen the
  // channel.
  EXPECT_TRUE(IsSand(g, {1.15f, -2.0f + g->R + 0.05f}));
}

TEST_F(WaterFlowerTest, PreDugHolesComeFirstThenTheWaterShows) {
  Game* g = BeginPackaged("SandWater_3");
  ASSERT_NE(g, nullptr);
  std::vector<Vector2> holes;
  // The holes are read before any frame runs, and inactive objects are included, so the sand can
  // be tested at the same points before and after the digging.
  for (auto* h : g->tfIttems->gameObject->GetComponentsInChildren<WaterFlower::HoleItem>(true)) {
    const Vector3 p = h->transform->localPosition();
    holes.emplace_back(p.x, p.y);
  }
  ASSERT_EQ(holes.size(), 3u);
  EXPECT_EQ(g->waterNumber, 14);
  EXPECT_EQ(g->fireNumber, 6);
  // Chances start equal to the number of water drops, here 14.
  EXPECT_EQ(g->winChange, 14);
  for (Vector2 h : holes) EXPECT_TRUE(IsSand(g, h));
  // At 0.6 s the holes are open but the water is still hidden; by 1.1 s it shows. Water shown
  // earlier would meet sand that is not yet dug.
  tw->StepSeconds(0.6);
  for (Vector2 h : holes) EXPECT_FALSE(IsSand(g, h)) << h.x << "," << h.y;
  EXPECT_FALSE(g->objWaters->activeSelf());
  tw->StepSeconds(0.5);
  EXPECT_TRUE(g->objWaters->activeSelf());
  EXPECT_TRUE(g->IsSetUp());
}

TEST_F(WaterFlowerTest, HowDropsEndTheLevel) {
  // STICK puts a drop in the puddle and GOAL at the goal. BURN lets a water drop touch a flame,
  // and MEET lets the fire drop touch a water drop. WAIT runs out the delay between reaching the
  // goal and the end.
  enum class Act { STICK, GOAL, BURN, MEET, WAIT };
  struct Step {
    Act act;
    int drop;  // water index; -1 the fire drop
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    BaseGame::RunState expected;
    // Three separate counts. Sticking lowers winChange once per drop, burning lowers only the live
    // count, and a fire drop meeting water lowers all three. In the first case drops 0 and 1 take
    // the chances from 3 to 1, and the second touch by drop 1 changes nothing.
    int waterNumber, winChange, liveWater;
  };
  const Case cases[] = {
      {"a drop stuck twice costs one chance",
       {{Act::STICK, 0}, {Act::STICK, 1}, {Act::STICK, 1}},
       BaseGame::RunState::RUNNING,
       3,
       1,
       3},
      {"three stuck: lost at the third",
       {{Act::STICK, 0}, {Act::STICK, 1}, {Act::STICK, 2}},
       BaseGame::RunState::LOSE,
       3,
       0,
       3},
      {"fire at the goal first loses though water remains",
       {{Act::GOAL, -1}, {Act::WAIT, 0}},
       BaseGame::RunState::LOSE,
       3,
       3,
       3},
      {"water at the goal wins", {{Act::GOAL, 0}, {Act::WAIT, 0}}, BaseGame::RunState::WIN, 3, 3, 2},
      {"water on fire vanishes without costing a chance", {{Act::BURN, 0}}, BaseGame::RunState::RUNNING, 3, 3, 2},
      {"all water lost to fire ends the level",
       {{Act::BURN, 0}, {Act::BURN, 1}, {Act::BURN, 2}},
       BaseGame::RunState::LOSE,
       3,
       3,
       0},
      {"a fire drop puts out the one water drop it meets",
       {{Act::MEET, 0}, {Act::MEET, 1}},
       BaseGame::RunState::RUNNING,
       2,
       2,
       2},
      {"the first outcome stands: chances run out during the win wait",
       {{Act::GOAL, 0}, {Act::STICK, 1}, {Act::STICK, 2}, {Act::BURN, 1}, {Act::WAIT, 0}},
       BaseGame::RunState::WIN,
       3,
       1,
       1},
      {"the first outcome stands: a goal after the chances ran out",
       {{Act::STICK, 0}, {Act::STICK, 1}, {Act::STICK, 2}, {Act::GOAL, 0}, {Act::WAIT, 0}},
       BaseGame::RunState::LOSE,
       3,
       0,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game* g = SetUp(BeginOwn(SMALL_LEVEL));
    ASSERT_NE(g, nullptr);
    // A drop the controller has destroyed reads as empty and gets no more reports.
    std::vector<engine::Ref<WaterItem>> water = Drops(g, true), fire = Drops(g, false);
    ASSERT_EQ(water.size(), 3u);
    ASSERT_EQ(fire.size(), 1u);
    engine::Collider2D* goal = ColliderOf("WinPos");
    engine::Collider2D* puddle = ColliderOf("Puddle");
    ASSERT_TRUE(goal && puddle);
    for (const Step& s : c.steps) {
      WaterItem* drop = (s.drop < 0 ? fire[0] : water[s.drop]).Get();
      WaterItem* flame = fire[0].Get();
      // Steps that name a destroyed drop are skipped, since physics would send it no report
      // either, but a frame still passes. In the MEET case the fire drop is used up by the first
      // drop, so the second meeting does not happen and one water drop is lost, not two.
      if (s.act != Act::WAIT && (!drop || (s.act == Act::MEET && !flame))) {
        tw->Step();
        continue;
      }
      switch (s.act) {
        case Act::STICK:
          drop->OnTriggerEnter2D(*puddle);
          break;
        case Act::GOAL:
          drop->OnTriggerEnter2D(*goal);
          break;
        case Act::BURN: {
          Meet(drop, engine::GameObject::Create("Flame"), WaterItem::FIRE_TAG);
          break;
        }
        case Act::MEET:
          // The report goes to the fire drop, with the water drop as the other side, the reverse
          // of BURN.
          Meet(flame, drop->gameObject, engine::MetaballLiquid::LIQUID_TAG);
          break;
        case Act::WAIT:
          tw->StepSeconds(Game::END_WAIT + 0.1);
          break;
      }
      // A frame between steps lets a destroyed drop really go, so the next step finds its Ref
      // empty.
      tw->Step();
    }
    EXPECT_EQ(g->GetRunState(), c.expected);
    EXPECT_EQ(g->waterNumber, c.waterNumber);
    EXPECT_EQ(g->winChange, c.winChange);
    EXPECT_EQ(g->LiveWaterCount(), c.liveWater);
    // Either sign at the goal counts as shown. Fire arriving there goes through the same wait as
    // water, but ends in a loss.
    const bool goalShown = g->winPos->objWin->activeSelf() || g->winPos->objLose->activeSelf();
    EXPECT_EQ(goalShown, g->isWillWin);  // counter losses end without the goal's animation
  }
}

TEST_F(WaterFlowerTest, DropsCountOnlyOnceTheyBelongToTheController) {
  Game* g = SetUp(BeginOwn(SMALL_LEVEL));
  ASSERT_NE(g, nullptr);
  engine::GameObject* stray = engine::GameObject::Create("Stray");
  // Added by hand and never entered in the controller's list, so its touches of the goal and the
  // puddle must leave the outcome, the chances and the drop itself unchanged.
  auto* drop = stray->AddComponent<WaterItem>();
  drop->OnTriggerEnter2D(*ColliderOf("WinPos"));
  drop->OnTriggerEnter2D(*ColliderOf("Puddle"));
  tw->Step();
  EXPECT_FALSE(g->isWillWin);
  EXPECT_EQ(g->winChange, 3);
  EXPECT_FALSE(drop->IsDeleted());
}

// The physics end to end: water poured onto a row of flames burns away and the level ends.
TEST_F(WaterFlowerTest, WaterAllBurnedOnFlamesLosesAndKeepsItsChances) {
  Game* g = SetUp(BeginOwn(R"({
    "sand": [{"position": [0, -3.0], "size": [2.6, 0.3]}],
    "water": {"min": [-1.8, 1.5], "max": [-1.0, 2.0], "count": 6, "radius": 0.1},
    "fires": [[-2.2, 0, 0.46], [-1.3, 0, 0.46], [-0.4, 0, 0.46]],
    "dividers": [[-0.5, 1.6, 0.1, 1.4]],
    "goal": [1.6, -3.85]
  })"));
  ASSERT_NE(g, nullptr);
  // StepUntil answers whether the condition came true within the 600 frames, so a level that never
  // ends fails here and does not hang.
  ASSERT_TRUE(tw->StepUntil([g] { return g->HasEnd(); }, 600));
  EXPECT_TRUE(g->HasLost());
  EXPECT_EQ(g->LiveWaterCount(), 0);
  // All six chances are left, so the loss comes from having no live water and not from the chance
  // counter. waterNumber keeps its starting value because burning does not lower it.
  EXPECT_EQ(g->winChange, 6);
  EXPECT_EQ(g->waterNumber, 6);
}

TEST_F(WaterFlowerTest, BadContentIsRejectedAtLoadAndTheLevelStillPlays) {
  struct Case {
    const char* member;
    const char* json;
  };
  const Case cases[] = {
      {"digRadius", R"({"digRadius": 0})"},
      {"sand", R"({"sand": []})"},
      {"sand", R"({"sand": [{"position": [0, 0], "size": [0, 1]}]})"},
      {"water.count", R"({"water": {"min": [-2, 2], "max": [-1, 3], "count": 0}})"},
      {"water.radius", R"({"water": {"min": [-2, 2], "max": [-1, 3], "count": 5, "radius": 0}})"},
      {"water", R"({"water": {"min": [1, 3], "max": [-1, 2], "count": 5}})"},
      {"holes", R"({"holes": [[0, 0, -1]]})"},
      {"holes", R"({"holes": [[0, 0]]})"},
      {"goal", R"({"goal": "toilet"})"},
      {"fires", R"({"fires": [[0, 0, 0]]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    LooGames::LevelTunables::ClearRejections();
    Game* g = SetUp(BeginOwn(c.json));
    ASSERT_NE(g, nullptr);
    bool named = false;
    // Looks for a line that begins with the file and the member, and allows other lines beside it;
    // unlike the other loaders' tests, this one does not demand exactly one rejection.
    for (const std::string& line : LooGames::LevelTunables::Rejections())
      named = named || line.rfind(std::string("content/levels/SandWater_Test.json: ") + c.member + ":", 0) == 0;
    EXPECT_TRUE(named) << "no rejection names " << c.member;
    EXPECT_TRUE(g->IsSetUp());
    // Water to pour and a dig radius above zero show that usable values replaced the rejected ones
    // and the level can be played.
    EXPECT_GT(g->waterNumber, 0);
    EXPECT_GT(g->R, 0.0f);
    EXPECT_EQ(g->GetRunState(), BaseGame::RunState::RUNNING);
  }
  LooGames::LevelTunables::ClearRejections();
}

TEST_F(WaterFlowerTest, AShortLivedDropFallsNoFasterThanEightAndGoesAtItsLifeTime) {
  struct Case {
    // A negative life time means the drop does not expire: the second case is still active when
    // the first has gone.
    float lifeTime;
    bool activeAfter;
  } cases[] = {{0.5f, false}, {-1.0f, true}};
  for (const Case& c : cases) {
    engine::GameObject* go = engine::GameObject::Create("Fake");
    go->transform->SetPosition({0, 50, 0});
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f);
    engine::GameObject* look = engine::GameObject::Create("Look", go->transform);
    auto* fake = go->AddComponent<WaterFlower::FakeWaterItem>();
    fake->body = body;
    fake->MObject = look;
    fake->LifeTime = c.lifeTime;
    // Starts well above the limit of 8, so the drop has to be slowed down, not merely kept from
    // speeding up.
    body->SetVelocity({0, -20});
    tw->Step(2);
    // The half unit of slack leaves room for the speed gravity adds in a step after the limit was
    // applied.
    EXPECT_GE(body->velocity().y, -WaterFlower::FakeWaterItem::MAX_FALL_SPEED - 0.5f);
    tw->StepSeconds(0.6);
    EXPECT_EQ(fake->Active(), c.activeAfter);
    EXPECT_EQ(look->activeSelf(), c.activeAfter);
    // More than 0.6 s have passed against a life of 0.5 s. An age that was not reset on expiry
    // would read at least 0.5 here.
    if (!c.activeAfter) EXPECT_LT(fake->delta, 0.2f);  // the age starts again
    // Destroyed and stepped away before the next case, which puts its own drop at the same spot
    // and could otherwise collide with this one.
    engine::Object::Destroy(go);
    tw->Step();
  }
}

}  // namespace
