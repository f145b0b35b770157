// The crumb-picking surfaces: crumbs from mesh vertices, the clean threshold, one crumb a frame
// under a held pointer, a crumb always removed through its own surface, the stencil sequence and
// its manager belonging to its level, the spawners' end, the controller's win, bad content.
#include "GamesFixture.h"
#include "LevelContent.h"
#include "games/CrumbPickGame/Game.h"
#include "games/CrumbPickGame/MousePainter.h"
#include "games/CrumbPickGame/Spawner.h"
#include "games/CrumbPickGame/StencilBehaviour.h"
#include "games/CrumbPickGame/StencilManager.h"
#include "games/CrumbPickGame/TouchPoint.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/paint/PaintCanvas.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"

namespace {

using CrumbPickGame::CrumbSurface;
using CrumbPickGame::Game;
using CrumbPickGame::Spawner;
using CrumbPickGame::StencilBehaviour;
using CrumbPickGame::StencilManager;
using engine::Vector2;
using engine::Vector3;

// Turns the one-second delays below into step counts, so it has to match the frame length the
// fixture steps with.
constexpr int FRAMES_PER_SECOND = 60;

class CrumbPickTest : public games_test::GamesTest {
 protected:
  // Gives null when the level did not load, so callers assert on the result before using it.
  Game* Begin(const std::string& level) {
    Game* g = LoadLevel<Game>(level);
    if (g) g->BeginGame(false);
    tw->Step();  // the first stencil's crumbs are spawned at its start
    return g;
  }
  // Removes crumbs of the surface (in list order) until `left` remain.
  static void PickDownTo(CrumbSurface* s, size_t left) {
    // The loop relies on RemoveCrumb to shrink the list. The crumb is fetched first because its
    // entry is gone afterwards, and destroying the object is a separate step. Taking from the back
    // keeps the lower indices valid.
    while (s->TouchPoints.size() > left) {
      engine::GameObject* c = s->TouchPoints.back().Get();
      s->RemoveCrumb(c);
      engine::Object::Destroy(c);
    }
  }
  // Takes one crumb at a time and asks again after each, so it stops at the first clean count and
  // leaves the remaining crumbs in the list. The surface has to turn clean while it still has
  // crumbs.
  static void PickClean(CrumbSurface* s) {
    while (!s->IsClean()) PickDownTo(s, s->TouchPoints.size() - 1);
  }
  Vector2 ScreenOf(engine::GameObject* go) {
    Vector3 s = engine::Camera::main()->WorldToScreenPoint(go->transform->position());
    return {s.x, s.y};
  }
  // A reference to a destroyed object tests false, so this finds entries whose crumb was destroyed
  // without being taken off the list.
  static bool AllLive(const CrumbSurface* s) {
    for (const auto& c : s->TouchPoints)
      if (!c) return false;
    return true;
  }
};

TEST_F(CrumbPickTest, AHundredVertexSurfaceIsCleanWhenItsNinetiethCrumbGoes) {
  // Nine cells a side give 10 x 10 = 100 vertices, so one crumb is exactly one percent. The lambda
  // spreads them from -2 to 2 on both axes.
  auto* go = LooGames::Shapes::MeshObject(
      "Surface", LooGames::Shapes::Grid(9, 9, [](float u, float v) { return Vector3(u * 4 - 2, v * 4 - 2, 0); }),
      engine::Material::Create(), {0, 0, 0});
  auto* mask = engine::GameObject::Create("Mask");
  auto* painter = go->AddComponent<CrumbPickGame::MousePainter>();
  auto* stencil = go->AddComponent<StencilBehaviour>();
  // The fields are filled in before the first step because the crumbs are spawned at the
  // component's start.
  stencil->crumb = "CrumbPick/Crumb";
  stencil->Mask = mask;
  stencil->originalMaterial = engine::Material::Create(engine::Color(0, 1, 0));
  tw->Step();
  ASSERT_EQ(stencil->TouchPoints.size(), 100u);
  EXPECT_EQ(stencil->maxTouchPoints, 100.0f);
  EXPECT_EQ(stencil->painter.Get(), painter);
  // Each crumb sits on its vertex, parented to the surface.
  EXPECT_EQ(stencil->TouchPoints[11]->transform->parent(), go->transform);
  // With ten vertices to a row, index 11 is the second vertex of the second row, so u = 1/9 and x
  // = 4/9 - 2, about -1.56.
  EXPECT_NEAR(stencil->TouchPoints[11]->transform->position().x, 4.0f / 9 - 2, 1e-4f);
  PickDownTo(stencil, 11);  // 89 gone: 11 % left, not below 11 %
  EXPECT_TRUE(stencil->canDrag);
  EXPECT_TRUE(mask->activeSelf());
  // The ninetieth crumb leaves 10 %, which is below 11 %. Everything checked next has to happen
  // during that removal, as no step follows it.
  PickDownTo(stencil, 10);
  EXPECT_FALSE(stencil->canDrag);
  EXPECT_FALSE(mask->activeSelf());
  EXPECT_FALSE(painter->enabled());
  EXPECT_EQ(go->GetComponent<engine::MeshRenderer>()->sharedMaterial(), stencil->originalMaterial);
  EXPECT_TRUE(log.Contains("<color=yellow> win </color>"));
}

TEST_F(CrumbPickTest, AHeldPointerTakesOneCrumbAFrameAndOnlyWhatIsUnderIt) {
  Game* g = Begin("CrumbPick_1");
  ASSERT_NE(g, nullptr);
  CrumbSurface* s = g->Surfaces().front().Get();
  const size_t all = s->TouchPoints.size();
  // Guarantees that the middle entry and the one after it both exist.
  ASSERT_GT(all, 10u);
  // Held as references, not raw pointers, so that they read as empty once the crumbs are
  // destroyed.
  engine::Ref<engine::GameObject> a = s->TouchPoints[all / 2];
  engine::Ref<engine::GameObject> b = s->TouchPoints[all / 2 + 1];
  tw->PointerDown(ScreenOf(a.Get()));
  tw->Step();
  EXPECT_EQ(s->TouchPoints.size(), all - 1) << "the press and the hold see the same crumb: it goes once";
  EXPECT_FALSE(a);
  // The pointer is still down on the same spot, now empty: holding it there must not eat into the
  // neighbouring crumbs.
  tw->Step(5);
  EXPECT_EQ(s->TouchPoints.size(), all - 1);
  tw->PointerMove(ScreenOf(b.Get()));
  tw->Step();
  EXPECT_EQ(s->TouchPoints.size(), all - 2);
  EXPECT_FALSE(b);
  EXPECT_TRUE(AllLive(s));
}

TEST_F(CrumbPickTest, ACrumbIsRemovedThroughItsOwnSurfaceWhicheverRayFindsIt) {
  Game* g = Begin("CrumbPick_3");  // two spawners, both in play, each casting its own rays
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->Surfaces().size(), 2u);
  CrumbSurface* first = g->Surfaces()[0].Get();
  CrumbSurface* second = g->Surfaces()[1].Get();
  const size_t firstCount = first->TouchPoints.size(), secondCount = second->TouchPoints.size();
  // Rays from both spawners can meet this crumb. Whichever one hits, the removal must reach the
  // second surface's list and leave the first one's count alone.
  tw->Tap(ScreenOf(second->TouchPoints[3].Get()));
  tw->Step(3);
  EXPECT_EQ(first->TouchPoints.size(), firstCount);
  EXPECT_EQ(second->TouchPoints.size(), secondCount - 1);
  EXPECT_TRUE(AllLive(first));
  EXPECT_TRUE(AllLive(second)) << "no entry left for a crumb that is gone";
  EXPECT_EQ(CrumbSurface::OwnerOf(second->TouchPoints[0].Get()), second);
}

TEST_F(CrumbPickTest, StencilsShowOneAfterAnotherAndTheLevelWinsWhenTheLastIsClean) {
  Game* g = Begin("CrumbPick_1");
  ASSERT_NE(g, nullptr);
  StencilManager* m = g->stencilManager.Get();
  ASSERT_EQ(m->data.size(), 2u);
  engine::GameObject* firstStencil = m->data[0].Stencil.Get();
  engine::GameObject* secondStencil = m->data[1].Stencil.Get();
  EXPECT_TRUE(firstStencil->activeSelf());
  EXPECT_FALSE(secondStencil->activeSelf());
  // The index runs one ahead of the stencil on show: 1 while the first is up, 2 once the second
  // appears.
  EXPECT_EQ(m->index, 1);
  PickClean(g->Surfaces()[0].Get());
  tw->Step();
  EXPECT_EQ(g->GetScore(), 1);
  EXPECT_FALSE(secondStencil->activeSelf()) << "the next one comes a second later";
  tw->Step(FRAMES_PER_SECOND);
  EXPECT_TRUE(secondStencil->activeSelf());
  EXPECT_TRUE(firstStencil->activeSelf()) << "earlier stencils stay shown";
  EXPECT_EQ(m->index, 2);
  // The second stencil has only just become active; this step lets it start and spawn its crumbs
  // before they are picked.
  tw->Step();
  PickClean(g->Surfaces()[1].Get());
  tw->Step();
  EXPECT_EQ(g->GetScore(), 2);
  EXPECT_FALSE(g->HasEnd());
  // The end also waits about a second after the last stencil is clean; the two extra frames are
  // slack.
  ASSERT_TRUE(tw->StepUntil([g] { return g->HasEnd(); }, FRAMES_PER_SECOND + 2));
  EXPECT_TRUE(g->HasWon());
  EXPECT_TRUE(m->isWin);
  EXPECT_TRUE(log.Contains("<color=red> cant update </color=red>"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Game end"));
  // Further requests say so each time; the sequence ends only once.
  log.Clear();
  // The log was cleared just before, so the counts cover these two calls alone: two refusals and
  // no second end.
  m->UpdateData();
  m->UpdateData();
  int cant = 0, ends = 0;
  for (const auto& line : log.Lines()) {
    cant += line.text.find("cant update") != std::string::npos;
    ends += line.text.find("Game end") != std::string::npos;
  }
  EXPECT_EQ(cant, 2);
  EXPECT_EQ(ends, 0);
}

TEST_F(CrumbPickTest, AReplayedLevelTalksToItsOwnManagerEvenWhileTheOldOneIsLoaded) {
  engine::Ref<Game> old = Begin("CrumbPick_1");
  ASSERT_TRUE(old);
  StencilManager* oldManager = old->stencilManager.Get();
  EXPECT_EQ(StencilManager::instance.Get(), oldManager);
  // The replay loads beside the old copy, as the level switch does, then begins.
  engine::SceneManager::LoadScene("CrumbPick_1", engine::LoadSceneMode::ADDITIVE);
  tw->Step();
  Game* replay = nullptr;
  // Both copies are loaded at this point, so the search finds two games and the replay is the one
  // that is not the old one.
  for (Game* g : Brivolt::FindLiveObjectsOfType<Game>())
    if (g != old.Get()) replay = g;
  ASSERT_NE(replay, nullptr);
  replay->BeginGame(false);
  tw->Step();
  EXPECT_EQ(StencilManager::instance.Get(), replay->stencilManager.Get());
  // Both scenes carry the same name, so the old one is picked out by its handle.
  engine::Scene oldScene;
  oldScene.handle = old->gameObject->sceneHandle();
  engine::SceneManager::UnloadSceneAsync(oldScene);
  tw->Step(2);
  EXPECT_FALSE(old) << "the old level is gone";
  // The old manager has been destroyed by now, but it was no longer the registered instance, so
  // its going must leave the replay's in place.
  EXPECT_EQ(StencilManager::instance.Get(), replay->stencilManager.Get());
  // The replay plays to its end.
  for (int i = 0; i < 2; ++i) {
    PickClean(replay->Surfaces()[static_cast<size_t>(i)].Get());
    // Long enough for the one-second wait and for the next stencil to start and spawn its crumbs
    // before the next pass.
    tw->Step(FRAMES_PER_SECOND + 2);
  }
  EXPECT_TRUE(tw->StepUntil([replay] { return replay->HasEnd(); }, FRAMES_PER_SECOND));
  EXPECT_TRUE(replay->HasWon());
  // A manager that goes away takes itself out.
  engine::Object::Destroy(replay->stencilManager->gameObject);
  tw->Step();
  EXPECT_FALSE(StencilManager::instance);
}

TEST_F(CrumbPickTest, SpawnersEndOnceASecondAfterCleanAndThenTheLevelIsWon) {
  Game* g = Begin("CrumbPick_3");
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->spawners.size(), 2u);
  Spawner* first = g->spawners[0].Get();
  Spawner* second = g->spawners[1].Get();
  EXPECT_EQ(first->TouchPoints.front()->GetComponent<CrumbPickGame::TouchPoint>()->spawner.Get(), first);
  PickClean(first);
  // PickClean stops at the threshold, so there are crumbs left to take. This removal must not
  // begin a second win.
  PickDownTo(first, first->TouchPoints.size() - 1);  // a later crumb changes nothing
  EXPECT_TRUE(first->isWin);
  EXPECT_FALSE(first->canvas->enabled());
  EXPECT_EQ(first->gameObject->GetComponent<engine::MeshRenderer>()->sharedMaterial(), first->OriginalMaterial);
  tw->Step(FRAMES_PER_SECOND + 1);
  EXPECT_TRUE(first->isDone);
  EXPECT_FALSE(g->HasEnd()) << "the other surface is still dirty";
  PickClean(second);
  EXPECT_TRUE(tw->StepUntil([g] { return g->HasEnd(); }, FRAMES_PER_SECOND + 2));
  EXPECT_TRUE(g->HasWon());
  EXPECT_EQ(g->GetScore(), 2);
  int wills = 0;
  // One line per spawner is expected; a third would mean that the extra crumb above had set off
  // the win again.
  for (const auto& line : log.Lines()) wills += line.level == engine::LogLevel::ERROR && line.text == "Will win bro";
  EXPECT_EQ(wills, 2);
}

struct BadContent {
  const char* json;
  const char* member;
};

class CrumbPickContent : public CrumbPickTest, public testing::WithParamInterface<BadContent> {};

TEST_P(CrumbPickContent, IsRejectedAndTheLevelStaysPlayable) {
  // Has to be in place before Begin, since the level reads its content while loading.
  games_test::LevelContent content("CrumbPick_1", GetParam().json);
  LooGames::LevelTunables::ClearRejections();
  Game* g = Begin("CrumbPick_1");
  ASSERT_NE(g, nullptr);
  bool named = false;
  // The match is anchored at the start of the line, so the file and the member must both be named
  // there. Other rejections may stand beside it.
  for (const std::string& line : LooGames::LevelTunables::Rejections())
    named |= line.find(std::string("content/levels/CrumbPick_1.json: ") + GetParam().member + ":") == 0;
  EXPECT_TRUE(named) << GetParam().json;
  ASSERT_FALSE(g->Surfaces().empty());
  CrumbSurface* s = g->Surfaces().front().Get();
  EXPECT_GT(s->maxTouchPoints, 0.0f);
  // A surface is clean only strictly below its percentage. At zero even an empty list would not
  // qualify, and PickClean could not finish.
  EXPECT_GT(s->cleanPercentage, 0.0f);
  PickClean(s);
  EXPECT_FALSE(s->canDrag);
}

// Each case pairs bad content with the member its rejection must name. The last two give a bare
// surface entry so that the bad value sits in mode or crumb.
INSTANTIATE_TEST_SUITE_P(Rejected, CrumbPickContent,
                         testing::Values(BadContent{R"({"surfaces": []})", "surfaces"},
                                         BadContent{R"({"surfaces": [{"grid": [0, 4]}]})", "surfaces"},
                                         BadContent{R"({"surfaces": [{"cleanPercentage": 0}]})", "surfaces"},
                                         BadContent{R"({"surfaces": [{"at": [40, 0]}]})", "surfaces"},
                                         BadContent{R"({"surfaces": [{}], "mode": "everything"})", "mode"},
                                         BadContent{R"({"surfaces": [{}], "crumb": "cake"})", "crumb"}));

}  // namespace
