// The dance timing controller: Bob loops a dance while a second figure holds a target pose from
// the same dance; a tap while Bob passes through that pose (within detalMove of normalised
// animation time, no wrap-around) scores and a new pose slides in; a mistimed tap only scares the
// face. At CompleteScore Bob runs off to the toilet and the level is won. In the multi-stage mode
// the dance moves to the next stage each time the score passes that stage's share.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/events/Channels.h"
#include "framework/game/Game.h"
#include "games/PeeDanceGame/GameItem.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/sequence/Coroutine.h"
#include "platform/render/ui/PointerEvents.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
namespace Brivolt {
class Emoji;
}

namespace PeeDanceGame {

// One dance stage.
struct LevelData {
  std::string animationName;
  float speed = 1;
  std::vector<float> listPosition;  // normalised animation times in [0, 1]: the selectable poses
};

class Game : public BaseGame::Game<Game, GameItem> {
  using Base = ::BaseGame::Game<Game, GameItem>;

 public:
  engine::Ref<engine::Animator> _bobAnimator;
  engine::Ref<engine::Animator> _ptAnimator;
  LevelData _levelData;
  bool isMoreAnimation = false;
  std::vector<LevelData> listLevels;
  int currentLevel = 0;
  int currentPos = 0;
  int correctPos = 0;
  float bobAnimationSpped = 1;
  float detalMove = 0.15f;
  engine::Ref<engine::Animator> _potaryAnim;
  engine::Ref<engine::GameObject> objExp;
  engine::Ref<Brivolt::Emoji> _emoji;
  engine::Ref<engine::GameObject> objDuck;
  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;
  bool willWin = false;
  bool isClick = false;

  void BeginGame(bool isRefresh) override;
  // A tap anywhere on the screen.
  void OnClickMe();
  void OnScore();
  void OnGenewPos();
  bool IsCorrectBeat() const;
  // Bob's normalised time in his current dance, reduced into (0, 1] once playing.
  float BobTime() const;
  const LevelData& ActiveStage() const;
  float TargetPose() const;

 private:
  float StageSpeed() const { return isMoreAnimation ? ActiveStage().speed : bobAnimationSpped; }
  engine::Coroutine TapSequence();
  engine::Coroutine WinSequence();
};

// The play area: a press of the primary pointer anywhere on it is a tap.
class TapSurface : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  engine::Ref<Game> game;
  void OnPointerDown(engine::PointerEventData& data) override;
};

}  // namespace PeeDanceGame
