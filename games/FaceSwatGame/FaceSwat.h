// The face swat rules: things launch on the game clock and fly at the face; a tap cast through
// the level camera knocks back the thing it hits (one point each) and pops the stop sign up at
// the hit. Any thing reaching the face loses at once; the last one knocked back wins 2 s later.
// With the tutorial on, the first thing stops at three quarters of its path and a hint shows
// until a thing is tapped; the clock and every thing in flight wait meanwhile.
#pragma once

#include <memory>
#include <vector>

#include "framework/events/Channels.h"
#include "games/FaceSwatGame/GameItem.h"
#include "games/FaceSwatGame/ObjectComing.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace FaceSwatGame {

class StopSign;

class FaceSwat : public GameItem {
 public:
  // Level set-up.
  engine::Ref<engine::Camera> LevelCamera;
  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;
  engine::Ref<engine::GameObject> objTut;
  engine::Ref<StopSign> stopSign;
  std::vector<engine::Ref<ObjectComing>> ObjectComings;
  std::vector<ObjectComingData> ObjectComingDatas;
  std::vector<float> ObjectComingTimes;
  bool isShowTutorial = false;

  void BeginGame() override;
  void UpdateGame(float dt) override;
  void ResetLevel();
  void OnCheckShowTut();
  // A thing reached the end of its path: the level is lost at once.
  void OnObjectEnd(ObjectComing* thing);
  const std::string& GetName() const;
  engine::GameObject* GetObject() const { return gameObject; }
  void DestroyLevel();

  bool IsShowTut() const { return showTut; }
  bool IsResult() const { return isResult; }
  int NextSpawnIndex() const { return nextSpawnIndex; }
  float Clock() const { return timeCounter; }
  const std::vector<engine::Ref<ObjectComing>>& ActiveObjects() const { return activeObjects; }

 private:
  void Launch();
  void OnTap(engine::Vector2 screenPoint);

  std::vector<engine::Ref<ObjectComing>> activeObjects;
  float timeCounter = 0;
  int nextSpawnIndex = 0;
  bool showTut = false;
  bool isResult = false;
  bool isResultWin = false;
  float resultTimeCounter = 0;
};

}  // namespace FaceSwatGame
