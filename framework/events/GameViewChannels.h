// The score and wrong-touch channels the game view listens to. Levels hand these to their
// controllers' ScoreEvent / WrongEvent; the game view's template subscribes to the same records.
// Each is one record for the whole process, so a level and the view never need to know each other.
#pragma once

#include <memory>

#include "framework/events/Channels.h"

namespace GameViewChannels {
std::shared_ptr<Brivolt::IntEvent> Score();
std::shared_ptr<Brivolt::VectorEvent> Wrong();
}  // namespace GameViewChannels
