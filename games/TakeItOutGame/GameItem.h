// Items of the plunger level (none adds behaviour of its own).
#pragma once

#include "framework/game/GameItem.h"

namespace TakeItOutGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace TakeItOutGame
