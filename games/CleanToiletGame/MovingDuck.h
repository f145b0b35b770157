// A bath duck that reacts when the water's splash stays in its trigger volume: at most once a
// second, with an angry face, a heavy haptic pulse and a quack.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/physics/CollisionReports.h"

namespace Brivolt {
class Emoji;
}

namespace CleanToiletGame {

class MovingDuck : public engine::Behaviour, public engine::CollisionReceiver {
 public:
  engine::Ref<Brivolt::Emoji> _emoji;
  bool isWaiting = false;
  static constexpr float REACT_GAP = 1.0f;

  void OnTriggerStay(engine::Collider& other) override;
  // The reaction itself, for a splash object of the given name.
  void React(const std::string& otherName);

 private:
  engine::Coroutine WaitAgain();
};

}  // namespace CleanToiletGame
