#pragma once
// The screen that hosts the levels. It loads each level's scene next to the application's first
// scene (held at 90 % until the switch), starts and ends the level's controller, shows the
// level number, hint, intro dialog, score or progress bar, touch effects and the win or lose
// icon, and runs the end-of-level flow (tracking events, rate prompt, result view,
// interstitials, the rewarded skip). Start-up pushes it once; it stays for the process.
//
// The level-switch sequence is the only place where scenes are activated, ended, unloaded and
// started; at most one load is under way at a time (loadingLevelName guards it).
#include <memory>
#include <string>
#include <vector>

#include "framework/events/Channels.h"
#include "framework/views/UIView.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/render/Sprite.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/Text.h"

class ResultIcon;
class ResultView;

class GameView : public UIView {
 public:
  static constexpr const char* PATH = "UI/Views/Game";
  static constexpr const char* DEBUG_VIEW_PATH = "UI/Views/Debug";
  static constexpr const char* RATE_VIEW_PATH = "UI/Views/Rate";
  static constexpr const char* UPDATE_VIEW_PATH = "UI/Views/Update";
  static constexpr float dialogTimer = 5.0f;

  enum class State : int { PREPARE = 0, RUN = 1, SHOW_ICON = 2, RESULT = 3 };
  enum class GameResult : int { UNKNOWN = 1, WIN = 2, LOSE = 3 };

  // Designer wiring.
  engine::Ref<engine::Text> levelTitle, lHint, dialogContent, l_score;
  engine::Ref<engine::Image> imgHint, imgHintBG;
  engine::SpritePtr spHint, spSkip, _activeSprite, _InActiveSprite;
  engine::Ref<engine::Button> SkipButton;
  engine::Ref<engine::GameObject> topPanel, debugButton, hintPanel;
  engine::Ref<engine::GameObject> progressRoot, scoreRoot;  // shown by the running game's mode
  engine::Ref<engine::Image> imageWin, imageLose;
  std::vector<engine::SpritePtr> spWins, spLose;
  engine::Ref<ResultIcon> resultIcon;
  engine::Ref<engine::Animator> dialogAnimator, animScore;
  engine::Ref<engine::RectTransform> tfProgress;
  std::string objTouchEffect, objWrong;  // template paths of the ripple and the wrong mark
  engine::Ref<engine::Transform> tfTouchEffect;
  // The mini-games' score and wrong-touch channels this view listens to.
  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;
  std::shared_ptr<Brivolt::VectorEvent> WrongEvent;

  bool isVisible = true;
  bool isShowHint = true;
  float ProgressLenght = 500.0f;

  GameView();
  ~GameView() override;

  void Begin();
  void SetReady() { isReady = true; }
  bool IsLoadingLevel() const { return !loadingLevelName.empty(); }
  void LoadLevel(const std::string& name);
  void RefreshLevel();
  void NextLevel();
  void SetVisible(bool value);
  void ToggleVisible() { SetVisible(!isVisible); }
  void ShowDebugView();
  void OnHideHint() {}
  void OnTitleClicked() { TriggerDialog(); }
  void OnWrongClick(engine::Vector3 screenPosition);
  void OnScore(int delta);
  // The hint panel calls this when it opens.
  void OnShowHint();
  void ToggleHint();

  void OnLoaded() override;
  void OnUnloaded() override;

  // Read-outs for start-up, the debug view and tests.
  State GetState() const { return state; }
  GameResult GetGameResult() const { return gameResult; }
  const std::string& LevelName() const { return levelName; }
  const std::string& LoadingLevelName() const { return loadingLevelName; }
  const std::string& EndContent() const { return endContent; }
  int Score() const { return _score; }
  bool IsReady() const { return isReady; }
  bool IsDialogShown() const { return dialogTimerRunning; }
  // The percentage the result view shows once the next level is current (5..95).
  static int ResultPercent(int levelIndex, int levelCount);
  // Shows the debug button and a usable skip in debug mode.
  void CheckDebug();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  class ChannelReceiver;

  void SetState(State next);
  void SetSkipActive(bool active);
  void SetUpHintButton();
  void DelayLoadLevel(const std::string& name);
  engine::Coroutine DelayLoadLevelEnd(engine::Ref<ResultView> resultView);
  engine::Coroutine CheckNewVersion();
  void UpdateLevelInfo();
  void TriggerDialog();
  void HideDialog();
  void ShowProgress(bool animated);
  void OnFinishPlayingResultIcon();
  void OnResultViewLoaded(UIView* view);
  void OnEndRewardedVideo(bool success);
  void SpawnEffect(const std::string& path, engine::Vector3 screenPosition, bool place, float lifeSeconds);
  void Unhook();

  State state = State::PREPARE;
  int _score = 0;
  GameResult gameResult = GameResult::UNKNOWN;
  std::string levelName;
  std::string loadingLevelName;
  engine::AsyncOperationPtr delayLevelLoadOperation;
  std::string endContent;
  bool isReady = false;
  engine::SequenceHandle dialogTimerHandle;
  bool dialogTimerRunning = false;
  int rewardedToken = 0;
  bool hooked = false;
  std::unique_ptr<ChannelReceiver> receiver;
};
