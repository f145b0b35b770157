// The shuffled doors controller: one door shows the character behind it, then pairs of doors
// swap places by turning half a circle about their midpoint. When the shuffle is over the player
// picks a door: the one hiding the character loses, any other wins and `objBob` walks to it.
//
// Shuffle: 0.5 s, doors' animations on, 0.8 s, each swap (timeRotate + 0.1 s), every door turns
// to face the player over 0.5 s, then the pick is open.
#pragma once

#include <memory>
#include <vector>

#include "framework/events/Channels.h"
#include "framework/game/Game.h"
#include "games/MemoryGame/GameItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/sequence/Coroutine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace MemoryGame {

class DoorItem;

struct RotateData {
  int pos1 = 0;
  int pos2 = 1;
  float timeRotate = 0.5f;
};

class Game : public BaseGame::Game<Game, GameItem> {
  using Base = ::BaseGame::Game<Game, GameItem>;

 public:
  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;  // the game view listens here
  std::vector<engine::Ref<DoorItem>> listPos;
  std::vector<RotateData> LevelData;
  engine::Ref<engine::Transform> tfRotate;
  engine::Ref<engine::Transform> tfPorta;
  engine::Ref<engine::GameObject> objBob;
  engine::Ref<engine::GameObject> objTut;
  bool isWillWin = false;
  int TimeMove = 5;
  float speed = 0.2f;

  void BeginGame(bool isRefresh) override;
  bool IsCantap() const { return _canTap; }
  void SetCantap(bool value) { _canTap = value; }
  bool IsRegistered(const DoorItem* door) const;
  // The pick sequence of a door just tapped.
  void OnPick(DoorItem* door);
  // Sends objBob to a door.
  void OnWillWin(engine::Vector3 position);
  // Waits 1 s and wins, unless isWillWin is set (nothing calls it).
  void OnWillWin();
  // Seconds from BeginGame until the pick opens.
  float ShuffleSeconds() const;

 private:
  engine::Coroutine ShuffleSequence();
  engine::Coroutine PickSequence(engine::Ref<DoorItem> door);
  engine::Coroutine WillWinSequence();
  bool _canTap = false;
};

}  // namespace MemoryGame
