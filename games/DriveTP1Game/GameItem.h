// Items of the rolling toilet paper.
#pragma once

#include "framework/game/GameItem.h"

namespace DriveTP1Game {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace DriveTP1Game
