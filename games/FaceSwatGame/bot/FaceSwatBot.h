// Plays a face swat level as a player would: whenever the sign is down, taps the thing in flight
// that is nearest to the face (once it is on screen below the top strip).
#pragma once

#include "games/common/LevelBot.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace FaceSwatGame {

class FaceSwat;

class FaceSwatBot : public LooGames::LevelBot {
 public:
  void Begin(BaseGame::BaseGame& game) override;
  void Act(engine::InputQueue& input) override;

 private:
  engine::Ref<FaceSwat> item;
  bool pressed = false;
  int wait = 0;
  engine::Vector2 finger;
};

}  // namespace FaceSwatGame
