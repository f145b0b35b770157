// The spray game's hose: the shared hose behaviour (turn, stretch, scroll) with no idle
// decoration; switching it shows or hides only the stream and the splash.
#pragma once

#include "games/ShootPeeGame/GameItem.h"
#include "games/common/HoseStream.h"

namespace ShootPeeGame {

class Hose : public GameItem, public LooGames::HoseStream {
 public:
  void SetActive(bool value) { SwitchStream(value); }
  void SetTarget(engine::Vector3 p) { StretchTo(*transform, p); }
  void SetDirection(engine::Vector3 p) { TurnTowards(*transform, p); }

  void OnCreated() override { CacheStream(); }
  void BeginGame() override {
    GameItem::BeginGame();
    ResetStream();
  }
  void UpdateGame(float dt) override { ScrollWater(dt); }
};

}  // namespace ShootPeeGame
