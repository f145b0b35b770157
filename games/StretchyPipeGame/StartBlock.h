// The block the water starts from; on a loss it shows the failure decoration.
#pragma once

#include "games/StretchyPipeGame/GameItem.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace StretchyPipeGame {

class StartBlock : public GameItem {
 public:
  engine::Ref<engine::GameObject> objLose;

  void OnLose();
};

}  // namespace StretchyPipeGame
