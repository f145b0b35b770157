// Items of the face swat mini-game.
#pragma once

#include "framework/game/GameItem.h"

namespace FaceSwatGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace FaceSwatGame
