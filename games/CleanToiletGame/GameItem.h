// Items of the toilet-cleaning game (the hose and the painter), collected when the game begins.
#pragma once

#include "framework/game/GameItem.h"

namespace CleanToiletGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace CleanToiletGame
