// Items of the stretchy pipe.
#pragma once

#include "framework/game/GameItem.h"

namespace StretchyPipeGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace StretchyPipeGame
