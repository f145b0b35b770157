// One brick of a wall: a plain box that knows its wall (set by the wall when it is set up).
#pragma once

#include "games/PoopPushGame/GameItem.h"
#include "platform/engine/object/Ref.h"

namespace PoopPushGame {

class WallItem;

class BrickItem : public GameItem {
 public:
  engine::Ref<WallItem> wallItem;
};

}  // namespace PoopPushGame
