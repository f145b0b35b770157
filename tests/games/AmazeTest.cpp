// The maze fill level: the maze file parser and the malformed files it refuses, the fallback
// level, slides that paint each cell once (several in one long frame), swipes and the win.
#include "GamesFixture.h"
#include "games/Amaze/Game.h"
#include "games/Amaze/Level.h"
#include "games/Amaze/Levels.h"
#include "games/Amaze/MazeFile.h"
#include "games/Amaze/Pieces.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"

namespace {

using Amaze::Level;
using Amaze::MazeData;
using Amaze::ParseMaze;
using engine::GameObject;
using engine::Vector3;
using State = Amaze::Level::State;

// A maze file with no decorations: size, start and rows (top first).
std::string File(int w, int h, int cx, int cy, const std::string& rows) {
  return std::to_string(w) + " " + std::to_string(h) + "\n60\n0\n" + std::to_string(cx) + " " + std::to_string(cy) +
         " 1\n" + rows;
}

TEST(MazeFileTest, AWellFormedFileParsesAndAnyOtherCharacterIsFloor) {
  const Amaze::MazeParse p = ParseMaze("3 2\n55.5\n2\n0 Plant\n7 Roll\n2 1 3\n1x0\n0a1\n");
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.data.innerWidth, 3);
  EXPECT_EQ(p.data.innerHeight, 2);
  EXPECT_FLOAT_EQ(p.data.fieldOfView, 55.5f);
  ASSERT_EQ(p.data.corners.size(), 2u);
  EXPECT_EQ(p.data.corners[1].corner, 7);
  EXPECT_EQ(p.data.corners[1].templateName, "Roll");
  // Rows are written from the top but y counts from the bottom, so the first row of a maze two
  // cells high is y = 1.
  EXPECT_TRUE(p.data.IsWall(0, 1));    // top row, first character
  EXPECT_FALSE(p.data.IsWall(1, 1));   // 'x' is floor
  EXPECT_FALSE(p.data.IsWall(1, 0));   // 'a' is floor
  EXPECT_TRUE(p.data.IsWall(2, 0));
  EXPECT_EQ(p.data.startDir, 3);
}

TEST(MazeFileTest, MalformedFilesAreRefusedWithTheirLine) {
  struct Case {
    const char* name;
    std::string text;
    int line;
    const char* says;
  } cases[] = {
      {"short row", File(3, 2, 0, 0, "000\n00\n"), 6, "row 2 has 2 cells"},
      {"long row", File(3, 2, 0, 0, "0000\n000\n"), 5, "row 1 has 4 cells"},
      {"width below 1", File(0, 2, 0, 0, "\n"), 1, "must be 1 to"},
      {"height below 1", File(3, -1, 0, 0, "000\n"), 1, "must be 1 to"},
      {"start outside", File(3, 2, 3, 0, "000\n000\n"), 4, "outside"},
      {"start below the grid", File(3, 2, 0, -1, "000\n000\n"), 4, "outside"},
      {"start on a wall", File(3, 2, 0, 1, "100\n000\n"), 4, "is a wall"},
      {"missing rows", File(3, 3, 0, 0, "000\n000\n"), 7, "ends where row 3"},
      {"empty file", "", 1, "ends where the width"},
      {"missing start", "3 1\n60\n0\n0\n", 5, "the car's start row"},
      {"missing template name", "3 1\n60\n1\n0\n", 5, "template name"},
      {"non-numeric width", "three 1\n60\n0\n0 0 0\n000\n", 1, "'three'"},
      {"non-numeric field of view", "3 1\nwide\n0\n0 0 0\n000\n", 2, "'wide'"},
      {"non-numeric count", "3 1\n60\nx\n0 0 0\n000\n", 3, "'x'"},
      {"non-numeric corner", "3 1\n60\n1\ntop Plant\n0 0 0\n000\n", 4, "'top'"},
      {"non-numeric start", "3 1\n60\n0\n0 zero 0\n000\n", 4, "'zero'"},
      {"half a number", "3 1\n60\n0\n0 0 1.5\n000\n", 4, "'1.5'"},
      {"negative count", "3 1\n60\n-1\n0 0 0\n000\n", 3, "decoration count"},
      {"a row too many", File(3, 1, 0, 0, "000\n000\n"), 6, "more rows"},
      // The top left cell is walled in: no slide ever enters it.
      {"a cell no slide reaches", File(3, 3, 0, 0, "010\n110\n000\n"), 5, "(0, 2) can never be reached"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Amaze::MazeParse p = ParseMaze(c.text);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.line, c.line) << p.error;
    EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
  }
}

class AmazeTest : public games_test::GamesTest {
 protected:
  // Builds a playable level from maze text without reading a content file. The fields and the
  // three roots are set before Build gets the parsed data, and one frame runs before the game
  // begins. The game is kept in the fixture, so a test can ask for score and win after sliding.
  Level* MakeLevel(const std::string& file, float slideSpeed = 10) {
    const Amaze::MazeParse p = ParseMaze(file);
    EXPECT_TRUE(p.ok) << p.error;
    game = GameObject::Create("Game")->AddComponent<Amaze::Game>();
    Level* l = GameObject::Create("Level")->AddComponent<Level>();
    l->_game = game;
    l->SetTemplatePath("Amaze");
    l->carNames = {"Car_Blue"};
    l->colors = {engine::Color::red()};
    l->slideSpeed = slideSpeed;
    l->blockRoot = GameObject::Create("Blocks")->transform;
    l->objectRoot = GameObject::Create("Objects")->transform;
    l->itemRoot = GameObject::Create("Items", l->transform)->transform;
    l->Build(p.data);
    tw->Step();
    game->BeginGame(false);
    return l;
  }
  Amaze::Game* game = nullptr;
};

TEST_F(AmazeTest, ALongFramePaintsEveryCellItCoversOnceEach) {
  tw->SetFrameSeconds(0.3);  // 3.6 cells a frame at 12 cells a second
  Level* l = MakeLevel(File(4, 2, 0, 1, "0000\n0000\n"), 12);
  EXPECT_EQ(l->totalFillBlocks, 8);
  EXPECT_EQ(l->numFillBlocks, 1);
  // Directions count clockwise: 0 is up, 1 right, 2 down and 3 left.
  l->Slide(1);
  tw->Step();
  // The slide is three cells long and a frame covers 3.6, so it ends within this one step; the
  // cells passed on the way must still be painted.
  EXPECT_EQ(l->state, State::IDLE);
  EXPECT_EQ(l->x, 4);  // grid cell: inner 3 plus the border
  for (int cx = 1; cx <= 4; ++cx) EXPECT_TRUE(l->IsPainted(cx, 2)) << cx;
  EXPECT_EQ(l->numFillBlocks, 4);
  // A cell's centre lies half a unit past its index, so grid cell 4 puts the car at 4.5.
  EXPECT_NEAR(l->car->transform->localPosition().x, 4.5f, 1e-4f);
  // Back over the same row: nothing new to paint, nothing counted again.
  l->Slide(3);
  tw->Step(2);
  EXPECT_EQ(l->numFillBlocks, 4);
  // Four cells are painted, but the start cell was painted before play and earns no score.
  EXPECT_EQ(game->GetScore(), 3);  // the cells painted by playing
  l->Slide(2);  // down, then right along the bottom row
  tw->Step();
  l->Slide(1);
  tw->Step(2);
  // Going down adds one cell and the run to the right three more: 4 + 1 + 3 = 8.
  EXPECT_EQ(l->numFillBlocks, 8);
  EXPECT_TRUE(game->HasWon());
}

TEST_F(AmazeTest, AStartCellAloneIsWonByTheFirstSwipeEvenAZeroLengthOne) {
  Level* l = MakeLevel(File(1, 1, 0, 0, "0\n"));
  EXPECT_EQ(l->totalFillBlocks, 1);
  // The one cell is painted from the start, yet waiting must not win the level; that takes a
  // swipe.
  tw->Step(10);
  EXPECT_FALSE(game->HasEnd());
  l->Slide(0);
  tw->Step();
  EXPECT_TRUE(game->HasWon());
}

TEST_F(AmazeTest, AWallNextToTheCarOnlyTurnsIt) {
  // The start (0, 0) is the bottom left cell, the first character of the last row.
  Level* l = MakeLevel(File(3, 2, 0, 0, "000\n010\n"));
  l->Slide(2);  // the border below
  EXPECT_EQ(l->slideDistance, 0);
  tw->Step();
  EXPECT_EQ(l->state, State::IDLE);
  EXPECT_EQ(l->numFillBlocks, 1);
  tw->StepSeconds(0.5);
  // Turning takes time, so the car gets half a second to reach 180 degrees, the heading for down.
  EXPECT_NEAR(l->car->angle, 180.0f, 1e-3f);
}

TEST_F(AmazeTest, SwipesNeedFourTenthsOfACellAndGoTheLongerWay) {
  Level* l = LoadLevel<Level>("Amaze_1");
  ASSERT_NE(l, nullptr);
  engine::Camera* cam = l->gameCamera.Get();
  // Turns a point on the ground into a pointer position through the level's own camera, so the
  // swipes below can be given in cells whatever the view.
  auto at = [cam](Vector3 ground) {
    engine::PointerEventData d;
    Vector3 s = cam->WorldToScreenPoint(ground);
    d.position = {s.x, s.y};
    return d;
  };
  // The centre of the car's cell, from which all the swipes start.
  const Vector3 o(l->x + 0.5f, 0, l->y + 0.5f);
  // The 0.4 applies to the longer of the two axes, not to the length of the swipe: (0.3, 0.3) is
  // 0.42 long and still does nothing, while (0.42, 0.1) slides right. The sign on that axis picks
  // between the two directions, so (-0.6, 0.3) goes left.
  struct Case {
    Vector3 delta;
    bool slides;
    int dir;
  } cases[] = {{{0.38f, 0, 0}, false, 0}, {{0, 0, -0.3f}, false, 0}, {{0.3f, 0, 0.3f}, false, 0},
               {{0.1f, 0, 0.45f}, true, 0}, {{-0.2f, 0, -0.45f}, true, 2}, {{0.42f, 0, 0.1f}, true, 1},
               {{-0.6f, 0, 0.3f}, true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta.x * 100 + c.delta.z);
    l->state = State::IDLE;
    // No valid direction, so a value left from the last case cannot pass for this one's result.
    l->slideDir = -1;
    auto down = at(o), drag = at(o + c.delta);
    l->ProcessPointerDown(down);
    l->ProcessDrag(drag);
    l->ProcessPointerUp(drag);
    EXPECT_EQ(l->state == State::SLIDE, c.slides);
    if (c.slides) EXPECT_EQ(l->slideDir, c.dir);
    // The slide is called off before a frame runs, so the car stays in its cell and the start
    // point holds for the next case.
    l->state = State::IDLE;
    l->slideDistance = 0;
  }
}

TEST_F(AmazeTest, AMissingMazeFileIsReportedOnceAndTheCorridorStandsIn) {
  std::vector<std::string> reports;
  game = GameObject::Create("Game")->AddComponent<Amaze::Game>();
  Level* l = GameObject::Create("Level")->AddComponent<Level>();
  l->_game = game;
  l->SetTemplatePath("Amaze");
  l->carNames = {"Car_Blue"};
  l->colors = {engine::Color::red()};
  l->dataPath = "Amaze/NoSuchMaze.txt";
  l->onReject = [&reports](const std::string& why) { reports.push_back(why); };
  // Build is not called here: the level gets a path and has to load, fail and fall back by itself.
  tw->Step();  // Start loads the file
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("content/Amaze/NoSuchMaze.txt"), std::string::npos) << reports[0];
  // Width and height include the border, so 5 by 3 is a corridor of three cells in one row, enough
  // for a single slide to win.
  EXPECT_EQ(l->width, 5);
  EXPECT_EQ(l->height, 3);
  EXPECT_EQ(l->totalFillBlocks, 3);
  game->BeginGame(false);
  l->Slide(1);
  tw->StepSeconds(1.0);
  EXPECT_TRUE(game->HasWon());
}

TEST_F(AmazeTest, EmptyCarNamesOrColoursAreRejectedWithTheLevelsContent) {
  // Members are judged separately: in the last case carNames is refused for being a string, while
  // both colours are kept. A missing member is reported like an empty one, and several bad entries
  // in one list would still give one line. A list never ends up empty, whatever was refused.
  struct Case {
    const char* json;
    std::vector<std::string> rejected;  // members named, in order
    size_t cars, colours;
  } cases[] = {
      {R"({"carNames": ["Car_Red"], "colors": ["#FF0000"]})", {}, 1, 1},
      {R"({"carNames": [], "colors": ["#FF0000"]})", {"carNames"}, 1, 1},
      {R"({"colors": []})", {"carNames", "colors"}, 1, 1},
      {R"({"carNames": ["", "Car_Red"], "colors": ["#FF0000", ""]})", {"carNames", "colors"}, 1, 1},
      {R"({"carNames": ["Car_Nowhere"], "colors": ["red"]})", {"carNames", "colors"}, 1, 1},
      {R"({"carNames": "Car_Red", "colors": ["#00FF00", "#0000FF"]})", {"carNames"}, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The rejections are kept in static storage, so lines from an earlier case or test would be
    // counted here.
    LooGames::LevelTunables::ClearRejections();
    std::vector<std::string> cars;
    std::vector<engine::Color> colours;
    Amaze::ReadCarsAndColours(LooGames::LevelTunables(nlohmann::json::parse(c.json)), cars, colours);
    const auto& lines = LooGames::LevelTunables::Rejections();
    // Stops the test on a mismatch, because the loop below uses the same index for both lists.
    ASSERT_EQ(lines.size(), c.rejected.size());
    for (size_t i = 0; i < lines.size(); ++i)
      EXPECT_NE(lines[i].find(": " + c.rejected[i] + ": "), std::string::npos) << lines[i];
    EXPECT_EQ(cars.size(), c.cars);
    EXPECT_EQ(colours.size(), c.colours);
    for (const std::string& name : cars) EXPECT_FALSE(name.empty());
  }
  // Leaves no lines behind for tests that run later in the same process.
  LooGames::LevelTunables::ClearRejections();
}

}  // namespace
