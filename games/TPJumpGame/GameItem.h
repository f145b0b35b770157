// Items of the jumping toilet paper.
#pragma once

#include "framework/game/GameItem.h"

namespace TPJumpGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace TPJumpGame
