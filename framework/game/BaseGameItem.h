#pragma once
// Common base of every level item, so scene code can find items without knowing their game.
#include "platform/engine/object/Behaviour.h"

namespace BaseGame {

class BaseGameItem : public engine::Behaviour {};

}  // namespace BaseGame
