// Items of the sample mini-game.
#pragma once

#include "framework/game/GameItem.h"

namespace SkeletonGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace SkeletonGame
