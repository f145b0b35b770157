// Items of the size correction level.
#pragma once

#include "framework/game/GameItem.h"

namespace ReSizeGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace ReSizeGame
