/*
 * Binds each channel type to a component that reacts to it. A raise on the channel calls the
 * component's OnEventRaised, which passes the value to Response, and that runs the bound actions
 * in turn. The classes add only inherited constructors, so a listener can be built with its
 * channel already set, before enabling registers it.
 */
#pragma once
// One listener component per channel type; Response is the designer-bound list of actions.
#include "framework/events/Channels.h"
#include "framework/events/TypedEventListener.h"

namespace Brivolt {

class BasicEventListener final : public TypedEventListener<BasicEvent> {
 public:
  using TypedEventListener::TypedEventListener;
};
// The payload must match the channel's exactly: registration needs the listener to be that
// channel's receiver type, so a mismatch does not compile.
class IntEventListener final : public TypedEventListener<IntEvent, int> {
 public:
  using TypedEventListener::TypedEventListener;
};
class FloatEventListener final : public TypedEventListener<FloatEvent, float> {
 public:
  using TypedEventListener::TypedEventListener;
};
class BoolEventListener final : public TypedEventListener<BoolEvent, bool> {
 public:
  using TypedEventListener::TypedEventListener;
};
class StringEventListener final : public TypedEventListener<StringEvent, std::string> {
 public:
  using TypedEventListener::TypedEventListener;
};
// The array travels by const reference from Raise to the actions, so an action that needs it later
// must keep its own copy.
class StringArrayEventListener final : public TypedEventListener<StringArrayEvent, std::vector<std::string>> {
 public:
  using TypedEventListener::TypedEventListener;
};
class VectorEventListener final : public TypedEventListener<VectorEvent, engine::Vector3> {
 public:
  using TypedEventListener::TypedEventListener;
};
class RectEventListener final : public TypedEventListener<RectEvent, engine::Rect> {
 public:
  using TypedEventListener::TypedEventListener;
};
// The payload is a shared pointer and a null one is passed on unchecked, so actions must be ready
// for it.
class TextureEventListener final : public TypedEventListener<TextureEvent, TextureRef> {
 public:
  using TypedEventListener::TypedEventListener;
};
class AudioClipEventListener final : public TypedEventListener<AudioClipEvent, AudioClipRef> {
 public:
  using TypedEventListener::TypedEventListener;
};

using BasicResponse = EventResponse<>;
using IntResponse = EventResponse<int>;
using FloatResponse = EventResponse<float>;
using BoolResponse = EventResponse<bool>;
using StringResponse = EventResponse<std::string>;
using StringArrayResponse = EventResponse<std::vector<std::string>>;
using VectorResponse = EventResponse<engine::Vector3>;
using RectResponse = EventResponse<engine::Rect>;
using TextureResponse = EventResponse<TextureRef>;
using AudioClipResponse = EventResponse<AudioClipRef>;

}  // namespace Brivolt
