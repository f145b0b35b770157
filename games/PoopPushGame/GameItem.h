// Items of the poop snowball.
#pragma once

#include "framework/game/GameItem.h"

namespace PoopPushGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace PoopPushGame
