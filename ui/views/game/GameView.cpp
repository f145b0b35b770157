/*
 * Runs the play screen's level cycle: a level scene is loaded beside the current one, switched in,
 * played, judged and then replaced. LoadLevel starts a load and DelayLoadLevelEnd finishes it,
 * setting the state to RUN; Update watches the current game and moves to SHOW_ICON when it ends.
 * From there a win goes through RESULT, which preloads the next level behind the result view,
 * while a loss reloads the same level. loadingLevelName marks a switch in progress from the start
 * of the load until the new level is about to begin, and the load, refresh and skip entry points
 * check it.
 */
#include "ui/views/game/GameView.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/progression/GameApplication.h"
#include "framework/common/Logger.h"
#include "framework/game/BaseGame.h"
#include "platform/engine/Random.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2DSystem.h"
#include "presentation/localization/Localization.h"
#include "presentation/localization/LocalizationCompanions.h"
#include "presentation/sound/SoundSystem.h"
#include "ui/stack/UIManager.h"
#include "ui/views/ViewServices.h"
#include "ui/views/result/ResultIcon.h"
#include "ui/views/result/ResultView.h"

using Brivolt::GameApplication;

namespace {

constexpr const char* LOG_TAG = "GAMELOG";

// The cast to unsigned char matters: std::toupper is undefined for a negative char, which
// non-ASCII bytes can be. Bytes are converted one at a time, so multi-byte letters are not handled
// as letters.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool DebugMode() {
  GameApplication* app = GameApplication::Instance();
  return app && app->IsDebugMode();
}

// Joins with an underscore, so "level_attempts" and 7 give "level_attempts_7". The caller passes
// -1 when there is no application.
std::string IndexedEvent(const std::string& prefix, int index) {
  return FormatText("{0}_{1}", {prefix, std::to_string(index)});
}

}  // namespace

// Forwards the score and wrong-touch channels to the view while it is loaded.
class GameView::ChannelReceiver : public Brivolt::IEventReceiver<int>, public Brivolt::IEventReceiver<engine::Vector3> {
 public:
  explicit ChannelReceiver(GameView* v) : view(v) {}
  void OnEventRaised(const int& delta) override { view->OnScore(delta); }
  void OnEventRaised(const engine::Vector3& position) override { view->OnWrongClick(position); }

 private:
  // Not owned. The view owns this receiver, so the pointer holds as long as the receiver is
  // unregistered before the view goes.
  GameView* view;
};

// Constructor and destructor are defined here, not in the header, because the unique_ptr member
// needs ChannelReceiver to be a complete type.
GameView::GameView() = default;
GameView::~GameView() = default;

// Maps progress to 4 plus a truncated share of 96, then clamps to 5..95. Index 10 of 40 gives 24 +
// 4 = 28; index 0 gives 4, raised to 5; index 39 of 40 gives 93 + 4 = 97, cut to 95. An index of
// -1 or an empty level list skips the formula and ends at 5.
int GameView::ResultPercent(int levelIndex, int levelCount) {
  int percent = 0;
  if (levelCount > 0 && levelIndex != -1)
    percent = static_cast<int>(std::trunc(static_cast<double>(levelIndex) / levelCount * 96.0)) + 4;
  return std::clamp(percent, 5, 95);
}

void GameView::OnLoaded() {
  UIView::OnLoaded();
  engine::Application::SetTargetFrameRate(60);
  // The callbacks below can fire after the view is gone, so they hold a Ref and test it instead of
  // capturing this.
  engine::Ref<GameView> self = this;
  if (ResultIcon* icon = resultIcon.Get())
    icon->OnFinishPlaying = [self] {
      if (GameView* v = self.Get()) v->OnFinishPlayingResultIcon();
    };
  levelName.clear();
  loadingLevelName.clear();
  isReady = false;
  state = State::PREPARE;
  gameResult = GameResult::UNKNOWN;
  SetSkipActive(false);
  SetSkipActive(ViewServices::Current().IsRewardedVideoReady());
  // A video that finishes loading later turns the skip button on through this callback. The token
  // is kept so that Unhook can remove it.
  rewardedToken = ViewServices::Current().RegisterRewardedLoadedCallback([self] {
    if (GameView* v = self.Get()) v->SetSkipActive(true);
  });
  // The channels get a raw pointer to the receiver, so it has to stay alive until Unhook has
  // unregistered it.
  receiver = std::make_unique<ChannelReceiver>(this);
  if (ScoreEvent) ScoreEvent->RegisterListener(receiver.get());
  if (WrongEvent) WrongEvent->RegisterListener(receiver.get());
  hooked = true;
  SetUpHintButton();
  CheckDebug();
}

void GameView::OnUnloaded() {
  UIView::OnUnloaded();
  Unhook();
}

// Destruction may follow an unload or come without one; the hooked flag lets both paths call
// Unhook and makes the second call do nothing.
void GameView::OnDestroy() { Unhook(); }

void GameView::Unhook() {
  if (!hooked) return;
  hooked = false;
  ViewServices::Current().UnRegisterRewardedLoadedCallback(rewardedToken);
  rewardedToken = 0;
  if (ScoreEvent) ScoreEvent->UnregisterListener(receiver.get());
  if (WrongEvent) WrongEvent->UnregisterListener(receiver.get());
  if (ResultIcon* icon = resultIcon.Get()) icon->OnFinishPlaying = nullptr;
}

// Debug mode overrides the argument, so the button stays usable there even when a caller passes
// false.
void GameView::SetSkipActive(bool active) {
  if (DebugMode()) active = true;
  if (engine::Button* b = SkipButton.Get()) b->SetInteractable(active);
  if (engine::Image* bg = imgHintBG.Get()) bg->sprite = active ? _activeSprite : _InActiveSprite;
}

void GameView::SetUpHintButton() {
  if (engine::Image* icon = imgHint.Get()) {
    icon->sprite = isShowHint ? spSkip : spHint;
    // The two sprites may differ in size, so the image is resized after each swap.
    icon->SetNativeSize();
  }
}

void GameView::CheckDebug() {
  bool debug = DebugMode();
  if (debug) SetSkipActive(true);
  // The debug button shows only once the debug view exists in this build.
  bool show = debug && engine::Templates::IsRegistered(DEBUG_VIEW_PATH);
  if (engine::GameObject* b = debugButton.Get()) b->SetActive(show);
}

void GameView::ShowDebugView() {
  UIManager* ui = UIManager::Instance();
  if (!ui || !engine::Templates::IsRegistered(DEBUG_VIEW_PATH)) return;
  ui->PushView(DEBUG_VIEW_PATH, UILayer::FOREGROUND);
}

void GameView::SetVisible(bool value) {
  if (value == isVisible) return;
  isVisible = value;
  if (engine::GameObject* p = topPanel.Get()) p->SetActive(value);
}

void GameView::Begin() {
  GameApplication* app = GameApplication::Instance();
  if (!app) {
    Brivolt::Logger::Error("no GameApplication: nothing to play", LOG_TAG);
    return;
  }
  app->BeginLevel();
  LoadLevel(app->GetLevelName());
}

// Starts a load and the coroutine that completes it. A request made during another load is
// dropped, apart from the score reset.
void GameView::LoadLevel(const std::string& name) {
  _score = 0;
  if (IsLoadingLevel()) return;
  DelayLoadLevel(name);
  // DelayLoadLevel reports success only by setting loadingLevelName, so this second check tells a
  // started load from a refused one. There is no result view to wait for on this path.
  if (IsLoadingLevel()) StartCoroutine(DelayLoadLevelEnd(nullptr));
}

// Begins loading but keeps the scene inactive. Nothing is activated until DelayLoadLevelEnd runs,
// which lets the RESULT state preload the next level while the current one is still on screen.
void GameView::DelayLoadLevel(const std::string& name) {
  if (IsLoadingLevel()) return;
  if (name.empty() || !engine::SceneManager::IsRegistered(name)) {
    Brivolt::Logger::Error("level scene \"" + name + "\" is not in the build", LOG_TAG);
    return;
  }
  delayLevelLoadOperation = engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::ADDITIVE);
  if (!delayLevelLoadOperation) return;
  // Set only once an operation exists; a name recorded after a failed start would block later
  // loads.
  loadingLevelName = name;
  delayLevelLoadOperation->allowSceneActivation = false;
}

// Finishes the load begun by DelayLoadLevel. The order is: wait for the held scene, wait for the
// player if there is a result view, activate, end and unload the old level, then begin the new
// one. An empty resultView skips the player's part.
engine::Coroutine GameView::DelayLoadLevelEnd(engine::Ref<ResultView> resultView) {
  // The raw pointer stays valid across the waits because delayLevelLoadOperation is replaced only
  // when no load is under way, and is reset near the end of this coroutine.
  engine::AsyncOperation* op = delayLevelLoadOperation.get();
  // A load with activation disallowed stops at 0.9 and never reports done, so waiting for isDone
  // alone would hang.
  auto held = [op] { return op->isDone() || op->progress() >= 0.9f; };
  co_await engine::WaitUntil(held);

  // Remembered now because the view may be closed during the waits below.
  bool withResult = resultView.Get() != nullptr;
  if (withResult) {
    if (ResultView* rv = resultView.Get()) rv->EnableNextButton();
    // A result view closed by the player counts as asking for the next level.
    auto asked = [resultView] { return !resultView.Get() || resultView->ShouldShowNextLevel(); };
    co_await engine::WaitUntil(asked);
  }

  // Simulation stays off while both levels are present, so neither moves before the new one
  // begins. It is switched back on below, once the old level is gone.
  engine::Physics::SetAutoSimulation(false);
  engine::Physics2D::SetAutoSimulation(false);
  // Counting the calls, not comparing values, also catches a level that sets the same gravity that
  // was already in force.
  const std::uint64_t gravitySetsBefore = engine::Physics::gravitySetCount();
  op->allowSceneActivation = true;
  auto done = [op] { return op->isDone(); };
  co_await engine::WaitUntil(done);
  co_await engine::NextFrame();
  engine::Scene newScene = op->scene();
  // A gravity the new level set at its creation; the old level's end below gives back its own.
  const bool levelSetGravity = engine::Physics::gravitySetCount() != gravitySetsBefore;
  const engine::Vector3 levelGravity = engine::Physics::gravity();

  // Must be computed before levelName is overwritten below. Reloading the same name is a refresh;
  // on the first load levelName is empty, so it is not.
  bool isRefresh = levelName == loadingLevelName;
  UIManager* ui = UIManager::Instance();
  if (withResult && ui) {
    if (ResultView* rv = resultView.Get()) ui->PopView(rv);
    co_await ui->WaitForReady();
  }

  // The first level can be loaded and activated before start-up calls SetReady; it does not begin
  // until then. The flag stays set afterwards, so later switches pass straight through.
  auto ready = [this] { return isReady; };
  co_await engine::WaitUntil(ready);

  GameApplication* app = GameApplication::Instance();
  if (app && app->GetCurrentGame()) {
    app->GetCurrentGame()->EndGame(isRefresh);
    app->SetCurrentGame(nullptr);
  }
  // The old level (the scene loaded before the new one) goes, whether or not it had a controller.
  if (engine::SceneManager::sceneCount() > 2 && engine::SceneManager::GetSceneAt(1) != newScene) {
    engine::Scene old = engine::SceneManager::GetSceneAt(1);
    // The old objects are switched off and given a frame before the unload starts.
    for (engine::GameObject* root : old.GetRootGameObjects()) root->SetActive(false);
    co_await engine::NextFrame();
    engine::AsyncOperationPtr unload = engine::SceneManager::UnloadSceneAsync(old);
    if (unload) {
      engine::AsyncOperation* u = unload.get();
      auto unloaded = [u] { return u->isDone(); };
      co_await engine::WaitUntil(unloaded);
    }
  }

  // Runs after the old scene is gone, since assets it still referenced would not count as unused.
  engine::AsyncOperationPtr assets = engine::Resources::UnloadUnusedAssets();
  if (assets) {
    engine::AsyncOperation* a = assets.get();
    auto released = [a] { return a->isDone(); };
    co_await engine::WaitUntil(released);
  }

  // The new level's gravity holds from its begin, whatever the old one restored when it ended.
  if (levelSetGravity) engine::Physics::SetGravity(levelGravity);
  engine::Physics::SetAutoSimulation(true);
  engine::Physics2D::SetAutoSimulation(true);
  levelName = loadingLevelName;
  // From here IsLoadingLevel is false again and new loads are accepted. The reset on the next line
  // ends the life of op, so it must not be used below.
  loadingLevelName.clear();
  delayLevelLoadOperation.reset();
  // The search happens after the old scene's removal, so the old controller cannot be picked up.
  // If several are found, the first is used.
  std::vector<BaseGame::BaseGame*> games = engine::Object::FindObjectsOfType<BaseGame::BaseGame>();
  if (games.size() > 1) Brivolt::Logger::Warning("level " + levelName + " holds several controllers", LOG_TAG);
  BaseGame::BaseGame* game = games.empty() ? nullptr : games.front();
  if (app) app->SetCurrentGame(game);
  // A level without a controller still runs, so that it counts as lost on its first frame.
  if (game) game->BeginGame(isRefresh);
  // Leaving SHOW_ICON this way also hides the result icon. After a skip the state may already be
  // RUN, and then this call does nothing.
  SetState(State::RUN);
  if (game) {
    TriggerDialog();
    // Replays of the same level do not repeat the version check.
    if (!isRefresh) StartCoroutine(CheckNewVersion());
  }

  int index = app ? app->GetLevelIndex() : -1;
  ViewServices::Current().SendEvent(IndexedEvent("level_attempts", index), levelName);
  Brivolt::Logger::Important("START: " + levelName, LOG_TAG);
  // Comes last because it reads levelName, the current game and the RUN state, all set above.
  UpdateLevelInfo();
}

// Waits for a running check to finish, then pushes the update view only if a newer build was
// found.
engine::Coroutine GameView::CheckNewVersion() {
  ViewServices& services = ViewServices::Current();
  auto checking = [&services] { return services.IsCheckingNewVersion(); };
  co_await engine::WaitWhile(checking);
  if (!services.HasNewBuildVersion()) co_return;
  services.ResetVersionChecker();
  if (UIManager* ui = UIManager::Instance()) ui->PushView(UPDATE_VIEW_PATH, UILayer::FOREGROUND);
}

void GameView::UpdateLevelInfo() {
  GameApplication* app = GameApplication::Instance();
  int number = app ? app->GetLevelNumber() : 0;
  if (engine::Text* t = levelTitle.Get())
    t->text = FormatText(Localization::GetTextWithID("UI_LEVEL"), {std::to_string(number)});
  if (engine::Text* t = lHint.Get()) t->text = Localization::GetTextWithID(FormatText("HINT_{0}", {Upper(levelName)}));
  CheckDebug();
  BaseGame::BaseGame* game = app ? app->GetCurrentGame() : nullptr;
  // Without a game the mode falls back to NORMAL, which hides both the progress bar and the score.
  BaseGame::GAMEMODE mode = game ? game->GameMode : BaseGame::GAMEMODE::NORMAL;
  if (engine::GameObject* p = progressRoot.Get()) p->SetActive(mode == BaseGame::GAMEMODE::PROGRESS);
  if (engine::GameObject* s = scoreRoot.Get()) s->SetActive(mode == BaseGame::GAMEMODE::SCORE);
  if (engine::Text* t = l_score.Get(); t && game) t->text = "0/" + std::to_string(game->CompleteScore);
  if (!IsInAnimation() && state == State::RUN) {
    _score = 0;
    ShowProgress(false);
  }
}

void GameView::TriggerDialog() {
  _score = 0;
  if (engine::Animator* a = dialogAnimator.Get()) a->SetTrigger("show");
  if (engine::Text* t = dialogContent.Get()) t->text = Localization::GetTextWithID(Upper(levelName));
  // Showing the dialog again cancels the earlier timer, which would otherwise hide it before its
  // full five seconds.
  if (dialogTimerRunning) StopCoroutine(dialogTimerHandle);
  engine::Ref<GameView> self = this;
  dialogTimerHandle = Invoke(
      [self] {
        if (GameView* v = self.Get()) v->HideDialog();
      },
      dialogTimer);
  dialogTimerRunning = static_cast<bool>(dialogTimerHandle);
}

void GameView::HideDialog() {
  // The timer, the end of a level, a refresh and a skip all come here; the flag keeps "hide" from
  // being triggered when no dialog is up.
  if (!dialogTimerRunning) return;
  if (engine::Animator* a = dialogAnimator.Get()) a->SetTrigger("hide");
  StopCoroutine(dialogTimerHandle);
  dialogTimerHandle = {};
  dialogTimerRunning = false;
}

void GameView::ToggleHint() {
  engine::GameObject* panel = hintPanel.Get();
  if (!panel) return;
  bool show = !panel->activeSelf();
  panel->SetActive(show);
  if (show) OnShowHint();
}

void GameView::OnShowHint() {
  GameApplication* app = GameApplication::Instance();
  if (!app) return;
  ViewServices::Current().SendEvent(FormatText("SHOWHINT_{0}", {std::to_string(app->GetLevelIndex())}),
                                    app->GetLevelName());
}

// Keeps the score between 0 and CompleteScore. With a goal of 10 and a score of 8, a delta of 5
// stops at 10 and a delta of -20 stops at 0. Scores arriving outside RUN or during a view
// animation are ignored.
void GameView::OnScore(int delta) {
  if (IsInAnimation() || state != State::RUN) return;
  GameApplication* app = GameApplication::Instance();
  BaseGame::BaseGame* game = app ? app->GetCurrentGame() : nullptr;
  _score = std::max(0, _score + delta);
  if (!game) return;
  _score = std::min(_score, game->CompleteScore);
  switch (game->GameMode) {
    case BaseGame::GAMEMODE::PROGRESS:
      ShowProgress(true);
      break;
    case BaseGame::GAMEMODE::SCORE:
      if (engine::Text* t = l_score.Get()) t->text = std::to_string(_score) + "/" + std::to_string(game->CompleteScore);
      if (engine::Animator* a = animScore.Get()) a->SetTrigger("active");
      break;
    case BaseGame::GAMEMODE::NORMAL:
      break;
  }
}

// Places the bar by sliding it left by the missing part. Any case without a running game and a
// non-zero goal puts it at the empty position.
void GameView::ShowProgress(bool animated) {
  if (IsInAnimation()) return;
  engine::RectTransform* bar = tfProgress.Get();
  if (!bar) return;
  GameApplication* app = GameApplication::Instance();
  BaseGame::BaseGame* game = app ? app->GetCurrentGame() : nullptr;
  if (state == State::RUN && game && game->CompleteScore != 0) {
    _score = std::min(_score, game->CompleteScore);
    // With a length of 500, 3 of 10 gives 500 * 0.3 - 500 = -350; a full score gives 0 and an
    // empty one -500. The float cast prevents integer division.
    float target = ProgressLenght * (static_cast<float>(_score) / game->CompleteScore) - ProgressLenght;
    if (animated) {
      // A tween still running would pull the bar towards the old target. The new one reads its
      // start from the bar's present position, so quick scores continue the motion without a jump.
      engine::Tweens::Kill(bar);
      engine::Ref<engine::RectTransform> weak = bar;
      engine::Tweens::Value([weak] { return weak ? weak->anchoredPosition().x : 0.0f; },
                            [weak](float x) {
                              if (weak) weak->SetAnchoredPosition({x, 0.0f});
                            },
                            target, 0.1f)
          .SetTarget(bar)
          .SetLink(bar);
    } else {
      bar->SetAnchoredPosition({target, 0.0f});
    }
    return;
  }
  bar->SetAnchoredPosition({-ProgressLenght, 0.0f});
}

// Polls the current game for its end, only while in RUN, so each ending is handled once. Leaving
// RUN stops the checks until the next level begins.
void GameView::Update() {
  if (IsInAnimation() || state != State::RUN) return;
  GameApplication* app = GameApplication::Instance();
  BaseGame::BaseGame* game = app ? app->GetCurrentGame() : nullptr;
  if (!game) {
    gameResult = GameResult::LOSE;
    SetState(State::SHOW_ICON);
  } else if (game->HasEnd()) {
    HideDialog();
    bool won = game->HasWon();
    // Set before SetState, which reads it to choose the image and the animation.
    gameResult = won ? GameResult::WIN : GameResult::LOSE;
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(won ? SoundIDs::SFX_WIN : SoundIDs::SFX_LOSE);
    SetState(State::SHOW_ICON);
    if (won) SetUpHintButton();
  }
  // Still reached in the frame in which the level ends, so a touch in that frame shows its effect.
  if (engine::Input::GetMouseButtonDown(0)) SpawnEffect(objTouchEffect, engine::Input::mousePosition(), true, 1.0f);
}

void GameView::OnWrongClick(engine::Vector3 screenPosition) {
  // An all-zero position means that none was given; the mark then stays where its template puts
  // it.
  bool place = !(screenPosition.x == 0.0f && screenPosition.y == 0.0f && screenPosition.z == 0.0f);
  SpawnEffect(objWrong, screenPosition, place, 3.0f);
  if (SoundSystem* sound = SoundSystem::Instance())
    sound->PlayRandomSFX(SoundIDs::SFX_WHOOP_SMALL_1, SoundIDs::SFX_WHOOP_SMALL_4);
}

// The effects live in the screen layer: the screen point becomes a point of the effects'
// container, and the effect keeps its own depth.
void GameView::SpawnEffect(const std::string& path, engine::Vector3 screenPosition, bool place, float lifeSeconds) {
  engine::Transform* parent = tfTouchEffect.Get();
  if (path.empty() || !parent) return;
  engine::GameObject* effect = engine::Templates::Instantiate(path, parent);
  if (!effect) return;
  if (place) {
    auto* container = parent->gameObject->GetComponent<engine::RectTransform>();
    auto* rt = effect->GetComponent<engine::RectTransform>();
    engine::Vector2 local;
    // If the conversion fails, the effect stays at its template position but is still shown and
    // destroyed on time.
    if (container && rt && container->ScreenPointToLocalPoint({screenPosition.x, screenPosition.y}, local))
      rt->SetAnchoredPosition(local);
  }
  engine::Object::Destroy(effect, lifeSeconds);
}

// Changes state and runs the entry actions of the new one. Setting the current state again does
// nothing, so entry actions do not repeat.
void GameView::SetState(State next) {
  if (next == state) return;
  if (state == State::SHOW_ICON)
    if (ResultIcon* icon = resultIcon.Get()) icon->SetActive(false);
  // Assigned before the entry actions because they can re-enter: without an icon, SHOW_ICON calls
  // OnFinishPlayingResultIcon at once, which checks for this state and may call SetState again.
  state = next;
  GameApplication* app = GameApplication::Instance();
  switch (state) {
    case State::SHOW_ICON: {
      // An empty sprite list leaves the image's own sprite in place. The size is passed as an
      // upper bound that must be excluded, or the index could run past the end.
      if (engine::Image* w = imageWin.Get(); w && !spWins.empty())
        w->sprite = spWins[engine::Random::Range(0, static_cast<int>(spWins.size()))];
      if (engine::Image* l = imageLose.Get(); l && !spLose.empty())
        l->sprite = spLose[engine::Random::Range(0, static_cast<int>(spLose.size()))];
      if (engine::Image* w = imageWin.Get()) w->gameObject->SetActive(gameResult == GameResult::WIN);
      if (engine::Image* l = imageLose.Get()) l->gameObject->SetActive(gameResult != GameResult::WIN);
      if (ResultIcon* icon = resultIcon.Get()) {
        icon->SetActive(true);
        icon->PlayAnimation(gameResult == GameResult::WIN);
      } else {
        OnFinishPlayingResultIcon();  // nothing to watch: the icon's end is now
      }
      break;
    }
    case State::RESULT: {
      if (!app) break;
      // Name and index are read before app->NextLevel() below, so the event, the end text and the
      // rate prompt refer to the finished level.
      std::string name = app->GetLevelName();
      int index = app->GetLevelIndex();
      ViewServices::Current().SendEvent(IndexedEvent("completed_level", index), name);
      Brivolt::Logger::Important("END: " + levelName, LOG_TAG);
      // False only at the last level without wrapping: then no next level is loaded and the text
      // invites the player to come back.
      bool goOn = !app->IsAtEndLevel() || app->WrapsAtEnd();
      endContent = goOn ? FormatText("END_{0}", {Upper(name)}) : "UI_COMEBACKTOMOROW";
      UIManager* ui = UIManager::Instance();
      // The rate prompt appears after a level whose name contains "review" in any letter case, or
      // whose index equals reviewLevel.
      if (Lower(name).find("review") != std::string::npos || index == app->reviewLevel) {
        if (ui) ui->PushView(RATE_VIEW_PATH, UILayer::OVERLAY);
        ViewServices::Current().ClearActiveNativeAd();
      }
      if (goOn) {
        app->NextLevel();
        // Only starts the load. OnResultViewLoaded starts the second half, so the switch can wait
        // for the player's choice in the result view.
        DelayLoadLevel(app->GetLevelName());
      }
      engine::Ref<GameView> self = this;
      if (ui)
        ui->PushView(ResultView::PATH, UILayer::FOREGROUND, [self](UIView* view) {
          if (GameView* v = self.Get()) v->OnResultViewLoaded(view);
        });
      break;
    }
    case State::RUN:
    case State::PREPARE:
      break;
  }
}

void GameView::OnFinishPlayingResultIcon() {
  // Ignores an animation end that arrives after the state has moved on.
  if (state != State::SHOW_ICON) return;
  if (gameResult == GameResult::WIN) {
    SetState(State::RESULT);
    return;
  }
  engine::Ref<GameView> self = this;
  // A loss retries the same level once the interstitial reports back. The state stays SHOW_ICON
  // until the reloaded level begins.
  ViewServices::Current().ShowInterstitial([self] {
    if (GameView* v = self.Get()) v->RefreshLevel();
  });
}

// Called once the result view exists, and hands it to the pending level switch.
void GameView::OnResultViewLoaded(UIView* view) {
  auto* result = dynamic_cast<ResultView*>(view);
  if (!result) return;
  // With no load pending, as at the last level without wrapping, the view is shown without a
  // switch behind it.
  if (IsLoadingLevel()) StartCoroutine(DelayLoadLevelEnd(result));
  result->ShowEndText(endContent);
  GameApplication* app = GameApplication::Instance();
  // The level index has already advanced in the RESULT state, so this shows progress including the
  // level just won.
  int percent = app ? ResultPercent(app->GetLevelIndex(), app->GetTotalLevel()) : 5;
  result->ShowPercent(percent);
}

void GameView::RefreshLevel() {
  if (IsLoadingLevel()) return;
  HideDialog();
  if (GameApplication* app = GameApplication::Instance()) LoadLevel(app->GetLevelName());
  _score = 0;
}

// Skips the current level in exchange for a rewarded video; debug mode grants the skip without
// one. Score and bar are cleared before the video starts.
void GameView::NextLevel() {
  if (IsLoadingLevel()) return;
  HideDialog();
  _score = 0;
  ShowProgress(false);
  if (DebugMode()) {
    OnEndRewardedVideo(true);
    return;
  }
  engine::Ref<GameView> self = this;
  ViewServices::Current().ShowRewardedVideo([self](bool success) {
    if (GameView* v = self.Get()) v->OnEndRewardedVideo(success);
  });
}

void GameView::OnEndRewardedVideo(bool success) {
  // A video that fails or is not completed leaves the player on the current level.
  if (!success) return;
  GameApplication* app = GameApplication::Instance();
  if (!app) return;
  app->NextLevel();
  LoadLevel(app->GetLevelName());
  SetUpHintButton();
  SetSkipActive(false);
  // The button returns only if another video is ready now; otherwise the callback registered in
  // OnLoaded enables it later.
  SetSkipActive(ViewServices::Current().IsRewardedVideoReady());
  CheckDebug();
}
