#include "app/autoplay/AutoplayDriver.h"

#include <cctype>
#include <cstdio>

#include "app/autoplay/ScreenTap.h"
#include "app/progression/GameApplication.h"
#include "framework/common/FindObjects.h"
#include "framework/game/BaseGame.h"
#include "framework/views/UIView.h"
#include "games/common/LevelBot.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/World.h"
#include "platform/render/ui/Button.h"
#include "platform/sdk/device/BrivoltSDK.h"
#include "platform/sdk/mediation/SimulatedAdNetwork.h"
#include "services/tracking/TrackingManager.h"
#include "ui/stack/UIManager.h"
#include "ui/views/game/GameView.h"
#include "ui/views/result/ResultView.h"

namespace Autoplay {

namespace {
constexpr double RETAP_SECONDS = 5.0;                // a tap that changed nothing is tried again after this
constexpr const char* LATER_BUTTON = "LaterButton";  // the "later" answer of the rate and update prompts
constexpr double FINISH_SECONDS = 30.0;              // game seconds to wait for the result view at the end

bool NameSaysClose(const std::string& name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("close") != std::string::npos;
}
}  // namespace

std::string FormatLevelLine(const LevelLine& l) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "%4d  level %4d  %-24s %-4s %7d frames %9.2f s", l.position, l.levelNumber,
                l.scene.c_str(),
                l.skipped ? "skip"
                : l.won   ? "won"
                          : "lost",
                l.frames, l.gameSeconds);
  return buf;
}

AutoplayDriver::AutoplayDriver(Settings s) : settings(std::move(s)) {}
AutoplayDriver::~AutoplayDriver() = default;

void AutoplayDriver::Print(const std::string& text) const {
  if (settings.print) return settings.print(text);
  std::fputs((text + "\n").c_str(), stdout);
  std::fflush(stdout);
}

int AutoplayDriver::ExitCode() const {
  return phase == Phase::DONE && !lines_.empty() && lost == 0 && !stalled && won > 0 ? 0 : 1;
}

void AutoplayDriver::Abandon(const std::string& reason) {
  if (phase == Phase::DONE) return;
  PrintSummary(reason);
  stalled = true;
  phase = Phase::DONE;
}

void AutoplayDriver::OnAfterUpdate(engine::World& world) {
  if (phase == Phase::DONE) return;
  if (phase == Phase::DRAINING) return Drain(world);
  const double now = world.time().time;
  if (phase == Phase::FINISHING) {
    // The game view records the won level when its icon has played, just before the result
    // view: stop once that view is up, so the progress file holds the level.
    auto views = Brivolt::FindLiveObjectsOfType<GameView>();
    bool recorded = !views.empty() && views.front()->GetState() == GameView::State::RESULT &&
                    !Brivolt::FindLiveObjectsOfType<ResultView>().empty();
    if (recorded || now - lastProgress > FINISH_SECONDS)
      StartDraining(world, stopReason);
    else
      ActBetweenLevels(world, false);
    return;
  }

  Brivolt::GameApplication* app = Brivolt::GameApplication::Instance();
  BaseGame::BaseGame* game = app ? app->GetCurrentGame() : nullptr;
  if (levelOpen && skipping && (!current.Get() || game != current.Get())) CloseSkipped(world);
  if (phase != Phase::PLAYING) return;
  if (game && game != current.Get() && game->GetRunState() == BaseGame::RunState::RUNNING) StartLevel(world, *game);

  if (levelOpen) {
    BaseGame::BaseGame* g = current.Get();
    if (!g) {
      levelOpen = false;  // the level went away without an end: nothing to report
    } else if (skipping) {
      Skip(world);
    } else if (g->GetRunState() == BaseGame::RunState::RUNNING && bot && bot->WantsSkip()) {
      skipping = true;
      Skip(world);
    } else if (g->GetRunState() == BaseGame::RunState::RUNNING) {
      // A prompt over the running level (the update offer) takes the player's taps first.
      if (!AnswerPromptLater(world) && bot) bot->Act(world.inputQueue());
    } else if (g->HasEnd()) {
      EndLevel(world, *g);
      if (phase != Phase::PLAYING) return;
    }
  }
  if (!levelOpen) ActBetweenLevels(world, true);

  if (now - lastProgress > settings.stallSeconds) {
    stalled = true;
    // Say what a player would see, so the cause is easy to find.
    std::string seen = Brivolt::FindLiveObjectsOfType<GameView>().empty() ? "the game view is not on screen"
                       : levelOpen                                        ? "the level's bot did not end it"
                                                                          : "no button led on";
    Print("autoplay: nothing moved for " + std::to_string(static_cast<int>(settings.stallSeconds)) +
          " s of game time (" + seen + "); giving up");
    StartDraining(world, "stalled");
  }
}

void AutoplayDriver::StartLevel(engine::World& world, BaseGame::BaseGame& game) {
  Brivolt::GameApplication* app = Brivolt::GameApplication::Instance();
  current = &game;
  levelOpen = true;
  running = LevelLine{};
  running.position = app->levelIndexPos + 1;
  running.levelNumber = app->GetLevelNumber();
  running.scene = app->GetLevelName();
  auto views = Brivolt::FindLiveObjectsOfType<GameView>();
  if (!views.empty() && !views.front()->LevelName().empty()) running.scene = views.front()->LevelName();
  lastOfOrder = app->IsAtEndLevel();
  startFrame = world.time().frameCount;
  startTime = lastProgress = world.time().time;
  skipping = false;
  bot = LooGames::MakeBot(running.scene);
  if (bot)
    bot->Begin(game);
  else
    engine::Log::Warning("Autoplay: no bot plays '" + running.scene + "'; the level waits for a player");
}

void AutoplayDriver::EndLevel(engine::World& world, BaseGame::BaseGame& game) {
  levelOpen = false;
  bot.reset();
  running.won = game.HasWon();
  running.frames = world.time().frameCount - startFrame;
  running.gameSeconds = world.time().time - startTime;
  lastProgress = world.time().time;
  lines_.push_back(running);
  Print(FormatLevelLine(running));
  // A bot may end with the finger down: lift it, as a player would, before the next screen.
  world.inputQueue().InjectPointerCancel(0);
  if (running.won)
    ++won;
  else
    ++lost;
  if (running.won && settings.levelLimit > 0 && won >= settings.levelLimit)
    Finish(std::to_string(won) + " levels won");
  else if (running.won && lastOfOrder)
    EndOfOrder();
}

void AutoplayDriver::Skip(engine::World& world) {
  const double now = world.time().time;
  // The rewarded video plays over the level; close it as a player would once it lets us, and not
  // before its countdown is over (closed early, it grants no skip).
  auto& ads = Brivolt::SDK::SimulatedAdNetwork::Instance();
  if (ads.IsShowingFullScreen()) {
    const double shown = world.time().unscaledTime;
    if (ads.ShowingFormat() == Brivolt::SDK::AdFormat::REWARDED) {
      if (skipVideoSince < 0) skipVideoSince = shown;
      if (shown - skipVideoSince < ads.Knobs().adSeconds) return;
    }
    return ActBetweenLevels(world, false);
  }
  skipVideoSince = -1.0;
  if (now - lastSkipTap < RETAP_SECONDS) return;
  auto views = Brivolt::FindLiveObjectsOfType<GameView>();
  engine::Button* skip = views.empty() ? nullptr : views.front()->SkipButton.Get();
  if (skip && TapButton(world.inputQueue(), *skip)) {
    lastSkipTap = now;
    lastProgress = now;
  }
}

void AutoplayDriver::CloseSkipped(engine::World& world) {
  levelOpen = false;
  skipping = false;
  bot.reset();
  running.won = true;
  running.skipped = true;
  running.frames = world.time().frameCount - startFrame;
  running.gameSeconds = world.time().time - startTime;
  lastProgress = world.time().time;
  lines_.push_back(running);
  Print(FormatLevelLine(running));
  ++won;
  if (settings.levelLimit > 0 && won >= settings.levelLimit)
    Finish(std::to_string(won) + " levels won");
  else if (lastOfOrder)
    EndOfOrder();
}

void AutoplayDriver::ActBetweenLevels(engine::World& world, bool pressNext) {
  const double now = world.time().time;
  auto& ads = Brivolt::SDK::SimulatedAdNetwork::Instance();
  if (ads.IsShowingFullScreen()) {
    if (now - lastTap < RETAP_SECONDS) return;
    for (engine::Button* b : Brivolt::FindLiveObjectsOfType<engine::Button>())
      if (NameSaysClose(b->gameObject->name) && TapButton(world.inputQueue(), *b)) {
        lastTap = now;
        return;
      }
    if (!toldAboutAdClose) {
      toldAboutAdClose = true;
      engine::Log::Info("Autoplay: no close button on the ad's screen; waiting for the ad to close itself");
    }
    return;
  }
  if (AnswerPromptLater(world) || !pressNext) return;
  auto results = Brivolt::FindLiveObjectsOfType<ResultView>();
  if (results.empty()) return;
  ResultView* view = results.back();
  engine::Button* next = view->nextButton.Get();
  if (!next || view->ShouldShowNextLevel()) return;
  if (tappedResult.Get() == view && now - lastTap < RETAP_SECONDS) return;
  if (TapButton(world.inputQueue(), *next)) {
    tappedResult = view;
    lastTap = now;
    lastProgress = now;
  }
}

bool AutoplayDriver::AnswerPromptLater(engine::World& world) {
  // The rate and update prompts: a player in a hurry answers "later".
  const double now = world.time().time;
  engine::Vector2 centre;
  for (engine::Button* b : Brivolt::FindLiveObjectsOfType<engine::Button>()) {
    if (b->gameObject->name != LATER_BUTTON || !CanTap(*b, centre)) continue;
    if (now - lastPromptTap < RETAP_SECONDS) return true;  // the last tap is still closing it
    // A view still showing ignores taps: wait for the stack to settle, as a player's eye would.
    if (UIManager* ui = UIManager::Instance(); ui && !ui->IsReady()) return true;
    // A bot may be holding the finger down on the level below: lift it first, as a player would.
    world.inputQueue().InjectPointerCancel(0);
    TapButton(world.inputQueue(), *b);
    UIView* view = b->GetComponentInParent<UIView>();
    engine::Log::Info("Autoplay: answered \"Later\" on " + (view ? view->gameObject->name : std::string("a prompt")));
    lastPromptTap = now;
    lastProgress = now;
    return true;
  }
  return false;
}

void AutoplayDriver::EndOfOrder() {
  ++passesDone;
  if (passesDone >= settings.passes) return Finish("end of the play order");
  Print("autoplay: pass " + std::to_string(passesDone) + " of " + std::to_string(settings.passes) +
        " through the play order done");
}

void AutoplayDriver::Finish(const std::string& reason) {
  stopReason = reason;
  phase = Phase::FINISHING;
}

void AutoplayDriver::StartDraining(engine::World& /*world*/, const std::string& reason) {
  stopReason = reason;
  phase = Phase::DRAINING;
  drainStart = std::chrono::steady_clock::now();
  // Events still queued go now in one batch when the player is known (offline: nothing is sent).
  for (Brivolt::TrackingManager* t : Brivolt::FindLiveObjectsOfType<Brivolt::TrackingManager>())
    t->StartCheckSendEvents(true);
}

void AutoplayDriver::Drain(engine::World& world) {
  // Pending: a batch in flight, or events waiting while the player is known and the network is
  // there (the forced send starts with the next sequence pass). Offline nothing is pending.
  bool sending = false;
  const bool online = Brivolt::SDK::BrivoltSDK::IsInternetConnected();
  for (Brivolt::TrackingManager* t : Brivolt::FindLiveObjectsOfType<Brivolt::TrackingManager>()) {
    bool waiting = online && !t->BVUID().empty() && !t->Queue().empty();
    sending = sending || t->IsSendingEvent() || t->IsSendingXpromoEvent() || waiting;
    if (waiting && !t->IsSendingEvent()) t->StartCheckSendEvents(true);
  }
  double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - drainStart).count();
  if (sending && waited < settings.drainSeconds) return;
  if (sending) Print("autoplay: tracking batches still in flight after 5 s; they stay queued");
  phase = Phase::DONE;
  PrintSummary(stopReason);
  world.SendApplicationPause(true);  // a player leaving: the queue and the preferences are saved
  world.quitRequested = true;
}

void AutoplayDriver::PrintSummary(const std::string& reason) {
  if (summaryPrinted) return;
  summaryPrinted = true;
  int frames = 0;
  double seconds = 0.0;
  for (const LevelLine& l : lines_) {
    frames += l.frames;
    seconds += l.gameSeconds;
  }
  char buf[256];
  std::snprintf(buf, sizeof buf, "autoplay: %zu played, %d won, %d lost, %d frames, %.2f s in levels; stopped: %s; %s",
                lines_.size(), won, lost, frames, seconds, reason.c_str(), ExitCode() == 0 ? "all won" : "NOT all won");
  Print(buf);
}

}  // namespace Autoplay
