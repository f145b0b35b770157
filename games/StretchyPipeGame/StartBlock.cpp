/*
 * Activates objLose when it is set; without one, OnLose does nothing.
 */
#include "games/StretchyPipeGame/StartBlock.h"

#include "platform/engine/object/GameObject.h"

namespace StretchyPipeGame {

void StartBlock::OnLose() {
  if (engine::GameObject* lose = objLose.Get()) lose->SetActive(true);
}

}  // namespace StretchyPipeGame
