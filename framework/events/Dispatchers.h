/*
 * Ties channel types to components whose OnTriggerEvent passes its arguments on to the Raise of
 * the channel they hold, or does nothing when none is set.
 */
#pragma once
// Dispatcher components for the channels a designer-bound control raises.
#include "framework/events/Channels.h"
#include "framework/events/TypedEventListener.h"

namespace Brivolt {

class BasicEventDispatcher final : public TypedEventDispatcher<BasicEvent> {
 public:
  using TypedEventDispatcher::TypedEventDispatcher;
};
// The payload type is repeated because OnTriggerEvent takes its parameters from it, not from the
// channel.
class FloatEventDispatcher final : public TypedEventDispatcher<FloatEvent, float> {
 public:
  using TypedEventDispatcher::TypedEventDispatcher;
};
class BoolEventDispatcher final : public TypedEventDispatcher<BoolEvent, bool> {
 public:
  using TypedEventDispatcher::TypedEventDispatcher;
};
class VectorEventDispatcher final : public TypedEventDispatcher<VectorEvent, engine::Vector3> {
 public:
  using TypedEventDispatcher::TypedEventDispatcher;
};
class AudioClipEventDispatcher final : public TypedEventDispatcher<AudioClipEvent, AudioClipRef> {
 public:
  using TypedEventDispatcher::TypedEventDispatcher;
};

}  // namespace Brivolt
