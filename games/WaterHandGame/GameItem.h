// Items of the hand drop on the flush button.
#pragma once

#include "framework/game/GameItem.h"

namespace WaterHandGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace WaterHandGame
