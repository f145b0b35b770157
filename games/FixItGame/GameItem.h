// Items of the repair levels: the buttons, the animation-event relay and the parts that snap in.
#pragma once

#include "framework/game/GameItem.h"

namespace FixItGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace FixItGame
