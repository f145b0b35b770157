// The rolling toilet paper: the roll drives forward along the track by itself and the player drags
// sideways to steer it. Ramps make it hop, trigger zones ahead of it raise, drop or shift
// obstacles, and touching any obstacle loses. Rolling into the finish wins after the camera pulls
// back and the door at the end swings.
#pragma once

#include "framework/game/Game.h"
#include "games/DriveTP1Game/GameItem.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/ui/PointerEvents.h"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine
namespace Brivolt {
class FollowObject;
}

namespace DriveTP1Game {

class Game : public BaseGame::Game<Game, GameItem> {
  using Base = ::BaseGame::Game<Game, GameItem>;

 public:
  static constexpr float STEER_LIMIT = 3.5f;
  static constexpr float RIG_BACK = 15.0f;
  static constexpr float RIG_HEIGHT = 25.0f;
  static constexpr float ROLL_IN = 8.0f;

  engine::Ref<engine::Transform> objDoor;
  bool isCurve = false;  // a PathFollow moves the roll instead of the forward drive
  engine::Ref<Brivolt::FollowObject> objFollow;
  engine::Ref<engine::Transform> tfToiletPaper;
  engine::Ref<engine::GameObject> objTutorial;
  float speed = 1.0f;
  float rotatePos = 0.0f;
  float rotateSpeed = 10.0f;
  float lasX = 0;
  float dragX = 0;

  bool GetWillWin() const { return willWin; }
  bool HasStart() const { return hasStart; }

  void BeginGame(bool isRefresh) override;
  void UpdateGame(float dt) override;

  // The drag surface's press and release.
  void OnReset();
  // A drag of the pointer (only the primary one steers).
  void OnDrag(engine::PointerEventData& data);
  // The same with the world x of the point under the pointer.
  void OnDragTo(float x);
  void OnWillWin(bool isWin);

 protected:
  void OnDestroyed() override;

 private:
  engine::Coroutine WinSequence();
  void StopRollingSound();
  bool willWin = false;
  bool hasStart = false;
  engine::Ref<engine::AudioSource> waterAudio;
};

}  // namespace DriveTP1Game
