// Items of the crumb-picking game (the surfaces' painters), collected when the game begins.
#pragma once

#include "framework/game/GameItem.h"

namespace CrumbPickGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace CrumbPickGame
