// Items of the sand-and-water levels.
#pragma once

#include "framework/game/GameItem.h"

namespace WaterFlower {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace WaterFlower
