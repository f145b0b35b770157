// Items of the falling-poop catch game: the sliding stack, the toilet and the dropped items.
#pragma once

#include "framework/game/GameItem.h"

namespace PoopFallGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace PoopFallGame
