// A marker of the level (a path's mouth or end); it has no behaviour of its own.
#pragma once

#include "games/IntestineGame/GameItem.h"

namespace IntestineGame {

class PointItem : public GameItem {};

}  // namespace IntestineGame
