// The toilet's flush: on the trigger "win" its water swirl shows and spins down into the bowl.
#pragma once

#include <string>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace WaterHandGame {

class FlushAnimation : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> swirl;

  void SetTrigger(const std::string& name);
  bool IsFlushing() const { return flushing; }

 protected:
  void Update() override;

 private:
  bool flushing = false;
  float elapsed = 0;
};

}  // namespace WaterHandGame
