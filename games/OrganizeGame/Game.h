// The toilet queue: visitors walk up one by one and the player swipes each to the toilet of its
// kind (right: toilet1, left: toilet2). A wrong swipe only annoys the visitor; the level is won
// when every visitor has been sorted, and cannot be lost.
//
// Queue: 0.5 s, then per visitor the queue moves up (0.5 s), the front one shows its kind and
// waits for a swipe; a right swipe sends it in (0.5 s walk, 0.2 s turn, 0.2 s step aside) while
// the queue advances after the walk.
#pragma once

#include <vector>

#include "framework/game/Game.h"
#include "games/OrganizeGame/GameItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/sequence/Coroutine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace Brivolt {
class CameraShake;
}

namespace OrganizeGame {

class CharacterItem;
class ToiletItem;

struct LevelData {
  TOILETTYPE type1 = TOILETTYPE::BOY;   // the right-hand toilet
  TOILETTYPE type2 = TOILETTYPE::GIRL;  // the left-hand toilet
};

class Game : public BaseGame::Game<Game, GameItem> {
  using Base = ::BaseGame::Game<Game, GameItem>;

 public:
  static constexpr float WAITINGPOS = 1.0f;

  std::vector<engine::Ref<CharacterItem>> _listChars;
  engine::Ref<ToiletItem> toilet1;  // the right-swipe side
  engine::Ref<ToiletItem> toilet2;  // the left-swipe side
  LevelData _levelData;
  engine::Ref<engine::Transform> tfPlayers;
  engine::Ref<Brivolt::CameraShake> _shake;
  engine::Ref<engine::GameObject> objTut;
  engine::Ref<engine::GameObject> objLeft, objRight;
  float startZ = 0;
  int currentPos = 0;
  bool waitTurn = true;
  engine::Vector3 lastPosition;
  float swipeDistance = 0.5f;
  bool willWin = false;

  // The scene is built: toilets take their kinds, visitors line up.
  void Setup();
  void BeginGame(bool isRefresh) override;

  void OnTouch(engine::Vector3 world);
  void OnDrag(engine::Vector3 world);
  void OnTouchUp(engine::Vector3 world);

  // The visitor at the front, or null once all are sorted.
  CharacterItem* Front() const;
  // The front visitor has been sent on and its swipe is used up until the next one is ready.
  bool SwipeTaken() const { return swipeTaken; }

 private:
  engine::Coroutine QueueSequence();
  engine::Coroutine SendSequence(engine::Ref<CharacterItem> visitor, bool isRight);
  bool CanSwipe() const;
  void ShowArrows(bool left, bool right);

  // One swipe per visitor: a second one before the queue moves up would send it twice.
  bool swipeTaken = false;
  // A release counts only after a press that was taken, never against an old press point.
  bool hasPress = false;
};

}  // namespace OrganizeGame
