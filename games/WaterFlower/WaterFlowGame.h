// The second controller of the sand-and-water package: bare framework classes with no rules of
// their own (a scene may hold one as a plain item host).
#pragma once

#include "framework/game/Game.h"
#include "framework/game/GameItem.h"

namespace WaterFlowGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

class Game : public BaseGame::Game<Game, GameItem> {};

}  // namespace WaterFlowGame
