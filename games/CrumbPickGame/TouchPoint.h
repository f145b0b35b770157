// On every crumb: the spawner it came from, when a spawner made it.
#pragma once

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace CrumbPickGame {

class Spawner;

class TouchPoint : public engine::Behaviour {
 public:
  engine::Ref<Spawner> spawner;
};

}  // namespace CrumbPickGame
