// The sliding tile painting controller: start cells and the painted total, slides that paint
// every tile they pass at any frame length, gestures, and content that is rejected at load.
#include "GamesFixture.h"
#include "games/ToiletCarGame/CharacterItem.h"
#include "games/ToiletCarGame/Game.h"
#include "games/ToiletCarGame/Levels.h"
#include "games/ToiletCarGame/WallItem.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"

namespace {

using ToiletCarGame::CharacterItem;
using ToiletCarGame::Game;
using ToiletCarGame::WALL_TYPE;
using ToiletCarGame::WallItem;
using GESTURE = Game::GESTURE;
using STATE = Game::STATE;
using engine::GameObject;
using engine::Vector3;

// Builds small painting grids from rows of text and checks how the car starts, slides, paints and
// finishes. A grid is made cell by cell, begun and stepped past the opening wait, after which
// swipes go straight to the game's pointer handlers and stepped time carries the slides out. Cells
// are numbered up each column from the bottom, column after column, and the expected indices in
// the tests rest on that order. The grid reader is checked apart from this, on parsed JSON with no
// level running.
class ToiletCarTest : public games_test::GamesTest {
 protected:
  // A grid of one row per string, top row first ('.' walkable, '#' block); start = cell index
  // or -1. Begun and stepped past the 1 s wait.
  Game* MakeGame(const std::vector<std::string>& rows, int start) {
    // The first row sets the width, so there must be at least one row and the others must be as
    // long as the first.
    const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows.front().size());
    GameObject* parent = GameObject::Create("WallParent");
    for (int i = 0; i < w * h; ++i) {
      // Cell i lies in column i / h, counted from the left, and row i % h, counted from the
      // bottom. With two rows, cell 3 is column 1, row 1: the top middle tile of a three-wide
      // grid. The text lists the top row first, hence the flip to h - 1 - row when reading it.
      const int col = i / h, row = i % h;
      GameObject* go = GameObject::Create("Cell", parent->transform);
      go->transform->SetPosition({static_cast<float>(col), static_cast<float>(row), 0});
      auto* cell = go->AddComponent<WallItem>();
      cell->_wallType = rows[static_cast<size_t>(h - 1 - row)][static_cast<size_t>(col)] == '.' ? WALL_TYPE::EMPTY
                                                                                              : WALL_TYPE::FLOOR;
      cell->display = GameObject::Create("Display", go->transform);
      cell->IsStartPoint = i == start;
    }
    GameObject* carGo = GameObject::Create("Car");
    auto* car = carGo->AddComponent<CharacterItem>();
    car->display = GameObject::Create("Display", carGo->transform);
    car->display->SetActive(false);
    auto* g = GameObject::Create("Game")->AddComponent<Game>();
    g->Width = w;
    g->Height = h;
    g->WallParent = parent->transform;
    g->character = car;
    g->autoAddGameObjects = false;  // earlier cases' grids stay out of this one
    tw->Step();
    g->BeginGame(false);
    // The game takes no gesture until WAIT_TIMER has passed; the extra 0.05 s puts the return
    // clearly after it.
    tw->StepSeconds(Game::WAIT_TIMER + 0.05);
    return g;
  }
  static engine::PointerEventData At(float x, float y) {
    engine::PointerEventData d;
    d.worldPosition = Vector3(x, y, 0);
    return d;
  }
  // Press, drag and release come in one frame starting at the origin, so dx and dy are the whole
  // gesture in world units.
  static void Swipe(Game* g, float dx, float dy) {
    auto a = At(0, 0), b = At(dx, dy);
    g->OnPointerDownOrEnter(a);
    g->OnPointerDrag(b);
    g->OnPointerUpOrExit(b);
  }
  // Counts the painted cells themselves, as a check independent of the game's running tilesCount.
  static int Painted(Game* g) {
    int n = 0;
    for (int i = 0; i < g->CellCount(); ++i) n += g->Cell(i)->IsActive() ? 1 : 0;
    return n;
  }
};

// A start on a block adds that block to the total: "#.." started at cell 0 has two walkable tiles
// plus the start, so 3, with 1 painted already. When the painted count equals the total at once,
// as with 1 of 1 or 0 of 0, the game goes straight to RESULT.
TEST_F(ToiletCarTest, TheStartCellCountsOnceOnBothSides) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int start;
    int maxTiles, tilesCount;
    STATE state;
  } cases[] = {
      {"walkable start", {"...."}, 0, 4, 1, STATE::CHECK_GESTURE},
      {"no start: the first walkable tile", {"#..."}, -1, 3, 1, STATE::CHECK_GESTURE},
      {"blocking start beside two tiles", {"#.."}, 0, 3, 1, STATE::CHECK_GESTURE},
      {"blocking start and nothing else", {"#"}, 0, 1, 1, STATE::RESULT},
      {"no walkable tile at all", {"##", "##"}, -1, 0, 0, STATE::RESULT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game* g = MakeGame(c.rows, c.start);
    EXPECT_EQ(g->maxTiles, c.maxTiles);
    EXPECT_EQ(g->tilesCount, c.tilesCount);
    EXPECT_EQ(g->state, c.state);
  }
}

TEST_F(ToiletCarTest, AStartOnABlockIsNotWonOneTileEarly) {
  // The car starts on the top-left block; down, right and up leave the top middle tile unpainted.
  Game* g = MakeGame({"#..", "..."}, 1);
  ASSERT_EQ(g->state, STATE::CHECK_GESTURE);
  // The car goes from cell 1 down to 0, right to 4 and up to 5, which paints 0, 1, 2, 4 and 5.
  // That is five of six; a total that left out the starting block would be 5 and the level would
  // be won here. The 0.6 s outlasts each of these short slides.
  for (Vector3 d : {Vector3(0, -1, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)}) {
    Swipe(g, d.x, d.y);
    tw->StepSeconds(0.6);
  }
  EXPECT_FALSE(g->Cell(3)->IsActive());
  EXPECT_FALSE(g->HasEnd());
  EXPECT_EQ(g->state, STATE::CHECK_GESTURE);
  // Left from cell 5 passes cell 3, the last unpainted tile, and ends on the start block, which is
  // already counted.
  Swipe(g, -1, 0);
  tw->StepSeconds(1.0);
  EXPECT_EQ(Painted(g), 6);
  EXPECT_EQ(g->tilesCount, 6);
  EXPECT_TRUE(g->HasWon());
}

TEST_F(ToiletCarTest, ASlidePaintsEveryTileItPassesAtAnyFrameLength) {
  for (double frame : {1.0 / 60, 1.0 / 30, 1.0 / 20, 1.0 / 8}) {
    SCOPED_TRACE(frame);
    tw->SetFrameSeconds(frame);
    // The lower row holds seven more walkable tiles, so painting the eight on top does not win and
    // the state returns to CHECK_GESTURE. At about 0.1 s a tile, the 1/8 s frame is longer than
    // one tile takes, so a check of only the car's current cell would miss some.
    Game* g = MakeGame({"........", "#......."}, 1);  // start top left, slide right along the top
    Swipe(g, 2, 0.1f);
    ASSERT_EQ(g->state, STATE::RUNNING);
    tw->StepUntil([&] { return g->state != STATE::RUNNING; }, 200);
    for (int col = 0; col < 8; ++col) EXPECT_TRUE(g->Cell(col * 2 + 1)->IsActive()) << "column " << col;
    EXPECT_EQ(g->tilesCount, 8);
    EXPECT_EQ(g->GetScore(), 8);  // nothing counted twice
    EXPECT_EQ(g->state, STATE::CHECK_GESTURE);
  }
}

TEST_F(ToiletCarTest, AThreeUnitSlideLastsPointThreeSeconds) {
  // Frames of 0.01 s are fine enough to tell 0.29 s, still sliding, from 0.31 s, arrived.
  tw->SetFrameSeconds(0.01);
  Game* g = MakeGame({"...."}, 0);
  Swipe(g, 1, 0);
  CharacterItem* car = g->character.Get();
  EXPECT_FLOAT_EQ(car->RUN_TIME, 0.3f);
  tw->StepSeconds(0.29);
  EXPECT_TRUE(car->IsRunning());
  tw->StepSeconds(0.02);
  EXPECT_FALSE(car->IsRunning());
  EXPECT_NEAR(car->transform->position().x, 3.0f, 1e-5f);
}

TEST_F(ToiletCarTest, GesturesNeedHalfAUnitAndAWallOnlyTurnsTheCar) {
  Game* g = MakeGame({"...", ".#.", "..."}, 2);  // start top left (column 0, row 2)
  Swipe(g, 0.3f, 0.2f);
  EXPECT_EQ(g->state, STATE::CHECK_GESTURE);
  Swipe(g, 0, 1);  // up: the grid ends at once
  EXPECT_EQ(g->state, STATE::CHECK_GESTURE);
  EXPECT_EQ(g->characterPostionIndex, 2);
  tw->StepSeconds(0.2);
  EXPECT_NEAR(g->character->transform->localEulerAngles().z, 0.0f, 0.5f);
  // Only the vertical part passes half a unit, so the swipe reads as down. The index already names
  // the end cell, 0, while the car is still on its way there.
  Swipe(g, -0.2f, -0.6f);  // down: two tiles
  EXPECT_EQ(g->state, STATE::RUNNING);
  EXPECT_EQ(g->characterPostionIndex, 0);
  // One column to the right adds the height, 3, to the index: 0, 3, 6.
  EXPECT_EQ(g->SlideEnd(0, GESTURE::RIGHT), 6);
  EXPECT_EQ(g->SlideEnd(1, GESTURE::RIGHT), 1);  // the middle block stops it at once
}

TEST_F(ToiletCarTest, BadGridContentIsRejectedWithAFallback) {
  struct Case {
    const char* json;
    const char* member;
    // A grid whose shape does not fit its stated size is replaced whole by a 4 by 4 one, while a
    // bad tile, start or walled-in cell keeps the stated size.
    int width, height;
  } cases[] = {
      {R"({"Width": 3, "Height": 2, "grid": ["...", ".."]})", "grid", 4, 4},
      {R"({"Width": 2, "Height": 2, "grid": ["..", "..", ".."]})", "grid", 4, 4},
      {R"({"Width": 2, "Height": 2})", "grid", 4, 4},
      {R"({"Width": 0, "Height": 2, "grid": []})", "Width", 4, 4},
      {R"({"Width": 2, "Height": 1, "grid": [".x"]})", "grid", 2, 1},
      {R"({"Width": 2, "Height": 1, "grid": [".."], "start": [2, 0]})", "start", 2, 1},
      {R"({"Width": 3, "Height": 3, "grid": [".#.", "##.", "S.."]})", "grid", 3, 3},  // the top left is walled in
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    LooGames::LevelTunables::ClearRejections();
    const ToiletCarGame::GridLayout grid = ToiletCarGame::ReadGrid(LooGames::LevelTunables(nlohmann::json::parse(c.json)));
    ASSERT_EQ(LooGames::LevelTunables::Rejections().size(), 1u);
    EXPECT_NE(LooGames::LevelTunables::Rejections().front().find(std::string(": ") + c.member + ": "), std::string::npos)
        << LooGames::LevelTunables::Rejections().front();
    EXPECT_EQ(grid.width, c.width);
    EXPECT_EQ(grid.height, c.height);
    EXPECT_EQ(grid.cells.size(), static_cast<size_t>(c.width * c.height));
  }
  // The list is static, so the last case's rejection would otherwise still be there for whatever
  // runs next.
  LooGames::LevelTunables::ClearRejections();
}

}  // namespace
