// Items of the dance timing mini-game.
#pragma once

#include "framework/game/GameItem.h"

namespace PeeDanceGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace PeeDanceGame
