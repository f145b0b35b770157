#pragma once
// The channel records, one type per payload. Channels are designer data shared by raisers and
// listeners (held by shared pointer); the code raises ScoreEvent, WrongEvent, InitFireBaseEvent
// and the service channels.
#include <memory>
#include <string>
#include <vector>

#include "framework/events/EventChannel.h"
#include "platform/engine/math/Geometry.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
struct AudioClipData;
class Texture;
}  // namespace engine

namespace Brivolt {

using TextureRef = std::shared_ptr<engine::Texture>;  // engine::TexturePtr
using AudioClipRef = std::shared_ptr<engine::AudioClipData>;

class BasicEvent : public EventChannel<> {};
class IntEvent : public EventChannel<int> {};
class FloatEvent : public EventChannel<float> {};
class BoolEvent : public EventChannel<bool> {};
class StringEvent : public EventChannel<std::string> {};
class StringArrayEvent : public EventChannel<std::vector<std::string>> {};
class VectorEvent : public EventChannel<engine::Vector3> {};
class RectEvent : public EventChannel<engine::Rect> {};
class TextureEvent : public EventChannel<TextureRef> {};
class AudioClipEvent : public EventChannel<AudioClipRef> {};

}  // namespace Brivolt
