// The water hose: turns towards the aiming point; while active its stream reaches the target,
// with the water texture repeating along the stream's length and scrolling. An optional idle
// decoration shows while no water flows.
#pragma once

#include "games/CleanToiletGame/GameItem.h"
#include "games/common/HoseStream.h"

namespace CleanToiletGame {

class Hose : public GameItem, public LooGames::HoseStream {
 public:
  engine::Ref<engine::GameObject> objLine;  // optional: shown while no water flows

  void SetActive(bool value);
  void SetTarget(engine::Vector3 p);
  void SetDirection(engine::Vector3 p);

  void OnCreated() override;
  void BeginGame() override;
  void UpdateGame(float dt) override;
};

}  // namespace CleanToiletGame
