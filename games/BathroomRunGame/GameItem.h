// Items of the bathroom run: the character, the guards, both elevators and the camera rig.
#pragma once

#include "framework/game/GameItem.h"

namespace BathroomRunGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

// Heading of a direction: the turn about the vertical axis from +z toward +x, in degrees.
float HeadingOf(float x, float z);

}  // namespace BathroomRunGame
