// Items of the toilet stack surf.
#pragma once

#include "framework/game/GameItem.h"

namespace SurfGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace SurfGame
