#pragma once
// Counts what a level raises on its own score and wrong channels (fresh ones, not the game view's).
#include <memory>

#include "framework/events/Channels.h"

namespace games_test {

template <class Channel, class Payload>
struct ChannelCounter : Brivolt::IEventReceiver<Payload> {
  std::shared_ptr<Channel> channel = std::make_shared<Channel>();
  int raised = 0;
  Payload last{};
  ChannelCounter() { channel->RegisterListener(this); }
  ~ChannelCounter() override { channel->UnregisterListener(this); }
  void OnEventRaised(const Payload& value) override {
    ++raised;
    last = value;
  }
};

using ScoreCounter = ChannelCounter<Brivolt::IntEvent, int>;
using WrongCounter = ChannelCounter<Brivolt::VectorEvent, engine::Vector3>;

}  // namespace games_test
