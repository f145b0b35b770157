// Items of the toilet paper delivery.
#pragma once

#include "framework/game/GameItem.h"

namespace TPDeliveryGame {

class Game;

class GameItem : public BaseGame::GameItem<Game, GameItem> {};

}  // namespace TPDeliveryGame
