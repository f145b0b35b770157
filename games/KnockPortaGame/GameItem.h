// Items of the door knock mini-game.
#pragma once

#include "framework/game/GameItem.h"

namespace KnockPortaGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace KnockPortaGame
