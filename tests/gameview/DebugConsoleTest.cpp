// Debug mode over the real level loop: the console's commands jump to a level and reset the
// progress end to end; bad input gets a console line and changes nothing; the debug view shows
// the console's log in its colours.
#include "GameViewFixture.h"
#include "ScriptedLevel.h"
#include "platform/console/Console.h"
#include "platform/render/ui/Text.h"
#include "platform/store/Files.h"
#include "platform/store/Paths.h"
#include "ui/views/debug/DebugView.h"

namespace gameview_test {
namespace {

const std::vector<std::string> FOUR = {"Dbg_1", "Dbg_2", "Dbg_3", "Dbg_4"};

class DebugConsoleTest : public GameViewTest {
 protected:
  void SetUp() override {
    GameViewTest::SetUp();
    for (const auto& name : FOUR) RegisterScriptedLevel(name);
    RegisterDebugViewTemplate();
  }
  engine::Console* Console() { return app->GetTerminal(); }
  // Wins the running level by the console's command and goes through the result to the next.
  void FollowToNextLevel(const std::string& expected) {
    ASSERT_TRUE(tw->StepUntil([&] { return Result() && ui->IsReady(); }, 600));
    Result()->OnNextClicked();  // debug mode: no interstitial
    ASSERT_TRUE(RunUntilLevelRuns(expected));
  }
};

TEST_F(DebugConsoleTest, GotoJumpsToALevelAndResetForgetsTheProgress) {
  StartAndRun(FOUR);
  app->EnableDebugMode();
  app->EnableDebugMode();  // a second entry registers nothing again
  ASSERT_NE(Console(), nullptr);
  EXPECT_EQ(Console()->Commands().size(), 8u);  // help and the seven

  EXPECT_TRUE(Console()->EnterCommand("goto Dbg_3 7"));
  FollowToNextLevel("Dbg_3");
  EXPECT_EQ(app->GetLevelNumber(), 7);
  Console()->EnterCommand("whoami");
  EXPECT_EQ(Console()->Entries().back().text, "Dbg_3");

  // Winning the test level clears it; play goes on in the normal order.
  ScriptedGame::Running()->SetWin();
  ASSERT_TRUE(tw->StepUntil([&] { return Result() && ui->IsReady(); }, 600));
  EXPECT_FALSE(app->IsAtTestLevel());
  EXPECT_GE(app->savedLevelHashes.size(), 1u);

  Console()->EnterCommand("reset");
  EXPECT_TRUE(app->savedLevelHashes.empty());
  auto progress = engine::store::ReadFileText(engine::store::DataPath("game.bin").value());
  ASSERT_TRUE(progress.has_value());
  EXPECT_EQ(progress->size(), 4u);  // version and an empty count: nothing completed
}

TEST_F(DebugConsoleTest, BadInputGetsAConsoleLineAndChangesNothing) {
  StartAndRun(FOUR);
  app->EnableDebugMode();
  const char* lines[] = {"goto NoSuchLevel_1",
                         "goto ../x",
                         "goto Dbg_2 seven",
                         "goto Dbg_2 99999999999",
                         "goto Dbg_2 -5",
                         "teleport Dbg_2",
                         "goto",
                         "prev"};
  for (const char* line : lines) {
    Console()->EnterCommand(line);
    EXPECT_TRUE(Console()->Entries().back().type == engine::ConsoleEntryType::ERROR ||
                Console()->Entries().back().type == engine::ConsoleEntryType::WARNING)
        << line << " -> " << Console()->Entries().back().text;
  }
  tw->Step(5);
  EXPECT_EQ(ScriptedGame::Running()->GetRunState(), BaseGame::RunState::RUNNING);  // the level goes on
  EXPECT_FALSE(app->IsAtTestLevel());
  EXPECT_EQ(app->GetLevelName(), "Dbg_1");
}

TEST_F(DebugConsoleTest, TheDebugViewShowsTheLogInItsColoursAndSwitchesTheContent) {
  StartAndRun(FOUR);
  app->EnableDebugMode();
  Console()->Clear();
  Console()->Log(engine::ConsoleEntryType::WARNING, "careful");
  Console()->Log(engine::ConsoleEntryType::EXCEPTION, "boom");
  EXPECT_EQ(DebugView::BuildLog(),
            "<color=#" + std::string("FFCC33") + ">careful</color>\n<color=#FF595E>boom</color>\n");

  DebugView* view = nullptr;
  ui->PushView(DebugView::PATH, UILayer::FOREGROUND, [&](UIView* v) { view = dynamic_cast<DebugView*>(v); });
  ASSERT_TRUE(tw->StepUntil([&] { return view && ui->IsReady(); }, 100));
  Console()->Log(engine::ConsoleEntryType::MESSAGE, "hello");  // the view follows the log
  EXPECT_NE(view->logText->text.find(">hello</color>"), std::string::npos);
  const bool before = app->hasPoop;
  view->OnTogglePoop();
  EXPECT_EQ(app->hasPoop, !before);
  EXPECT_EQ(view->lTextPoop->text, before ? "Poop Off" : "Poop On");
}

}  // namespace
}  // namespace gameview_test
