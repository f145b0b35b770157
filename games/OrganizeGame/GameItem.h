// Items of the toilet queue: the visitors and the two toilets.
#pragma once

#include "framework/game/GameItem.h"

namespace OrganizeGame {

class Game;

// The kind of visitor a toilet is for.
enum class TOILETTYPE : int { BOY = 0, GIRL = 1, ANIMAL = 2 };
inline constexpr int TOILETTYPE_COUNT = 3;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace OrganizeGame
