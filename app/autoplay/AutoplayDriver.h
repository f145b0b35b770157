#pragma once
// The --autoplay player: watches the running application as a player's eyes would and acts
// only through the input queue. When the game view starts a level it hands the level to that
// level's bot; when the level ends it prints one line; it answers "later" to the rate and
// update prompts, also over a running level; on the result view it taps next; over a
// full-screen ad it taps the ad's close button (or waits, headless, for the ad to close
// itself). After N levels won, or the last level of the play order won, it gives tracking
// batches in flight up to 5 s of real time, sends the application to the background (the
// tracking queue and the preferences are saved there) and stops the run loop.
//
// Runs in OnAfterUpdate, after every Update of the frame, so what it sees is this frame's state;
// what it injects is latched at the start of the next frame. In a replay its taps and the bots'
// input are dropped by the replayer, and it still prints the same lines.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/object/Ref.h"
#include "platform/engine/world/System.h"

namespace BaseGame {
class BaseGame;
}
namespace LooGames {
class LevelBot;
}
class ResultView;

namespace Autoplay {

struct LevelLine {
  int position = 0;     // 1-based position in the play order
  int levelNumber = 0;  // the number the game view shows
  std::string scene;
  bool won = false;
  bool skipped = false;  // left by the skip button (a level with no end of its own): counts as passed
  int frames = 0;
  double gameSeconds = 0.0;
};

std::string FormatLevelLine(const LevelLine& line);

class AutoplayDriver : public engine::System {
 public:
  struct Settings {
    int levelLimit = -1;                            // stop after this many levels won; -1: the end of the play order
    int passes = 1;                                 // times through the play order before stopping (--repeat)
    double stallSeconds = 600.0;                    // game seconds without a level starting or ending: give up
    double drainSeconds = 5.0;                      // real seconds given to tracking batches in flight
    std::function<void(const std::string&)> print;  // null: stdout
  };

  AutoplayDriver() : AutoplayDriver(Settings{}) {}
  explicit AutoplayDriver(Settings settings);
  ~AutoplayDriver() override;

  int Order() const override { return 1000; }
  void OnAfterUpdate(engine::World& world) override;

  bool finished() const { return phase == Phase::DONE; }
  // 0 when the run reached its stop (N won or the end of the order) and every level played was won.
  int ExitCode() const;
  const std::vector<LevelLine>& lines() const { return lines_; }
  // Passes through the whole play order finished so far (--repeat runs several).
  int PassesDone() const { return passesDone; }
  // The level its bot is playing now (scene and position filled in), or null between levels.
  const LevelLine* RunningLevel() const { return levelOpen ? &running : nullptr; }
  // Prints the summary line with the reason the run stopped (once; later calls do nothing).
  void PrintSummary(const std::string& stopReason);
  // The run ends before its stop (the run loop ran out of frames): summary, and a failing code.
  void Abandon(const std::string& reason);

 private:
  enum class Phase { PLAYING, FINISHING, DRAINING, DONE };

  void StartLevel(engine::World& world, BaseGame::BaseGame& game);
  void EndLevel(engine::World& world, BaseGame::BaseGame& game);
  void ActBetweenLevels(engine::World& world, bool pressNext);
  // Taps the game view's skip button for a bot that asks for it.
  void Skip(engine::World& world);
  // The skipped level went away (the next one began): its line, counted as passed.
  void CloseSkipped(engine::World& world);
  // True while a prompt's "later" button is on top (tapped now or moments ago): nothing else acts.
  bool AnswerPromptLater(engine::World& world);
  void Finish(const std::string& reason);
  // The last level of the order was won: the next pass starts, or the run stops.
  void EndOfOrder();
  void StartDraining(engine::World& world, const std::string& reason);
  void Drain(engine::World& world);
  void Print(const std::string& text) const;

  Settings settings;
  Phase phase = Phase::PLAYING;
  std::vector<LevelLine> lines_;
  int won = 0, lost = 0;
  int passesDone = 0;  // times the whole play order was won
  bool stalled = false, summaryPrinted = false;
  std::string stopReason;

  engine::Ref<BaseGame::BaseGame> current;
  std::unique_ptr<LooGames::LevelBot> bot;
  LevelLine running;
  bool levelOpen = false, lastOfOrder = false;
  // The bot asked for the skip: the skip button is tapped until the level goes away.
  bool skipping = false;
  double lastSkipTap = -1e9;
  double skipVideoSince = -1.0;  // unscaled time the skip's rewarded video came up; < 0: none
  int startFrame = 0;
  double startTime = 0.0, lastProgress = 0.0;

  engine::Ref<ResultView> tappedResult;
  double lastTap = -1e9, lastPromptTap = -1e9;
  bool toldAboutAdClose = false;
  std::chrono::steady_clock::time_point drainStart;
};

}  // namespace Autoplay
