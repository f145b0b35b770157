// The sliding carrier of the toilet, and the hand-written catch test of the falling item.
#pragma once

#include <vector>

#include "games/PoopFallGame/GameItem.h"
#include "platform/engine/object/Ref.h"

namespace PoopFallGame {

class StackItem;

class Stack : public GameItem {
 public:
  std::vector<engine::Ref<StackItem>> items;
  float offsetX = 0.0f;
  float offsetRange = 2.0f;

  void BeginGame() override;
  void Attach(StackItem* item);
  // Slides by dx, kept within +-offsetRange.
  void Move(float dx);
  // Lands, deflects or rejects the falling item against the stack items, top first.
  void CheckFallingItem(StackItem* other);
};

}  // namespace PoopFallGame
