#pragma once

#include <string_view>

namespace engine {

// The standard Penner curves. Each maps progress t in [0, 1] to eased progress with f(0) = 0 and
// f(1) = 1; Back and Elastic overshoot in between, so users must not clamp the result.
enum class Ease {
  LINEAR,
  IN_SINE,
  OUT_SINE,
  IN_OUT_SINE,
  IN_QUAD,
  OUT_QUAD,
  IN_OUT_QUAD,
  IN_CUBIC,
  OUT_CUBIC,
  IN_OUT_CUBIC,
  IN_QUART,
  OUT_QUART,
  IN_OUT_QUART,
  IN_QUINT,
  OUT_QUINT,
  IN_OUT_QUINT,
  IN_EXPO,
  OUT_EXPO,
  IN_OUT_EXPO,
  IN_CIRC,
  OUT_CIRC,
  IN_OUT_CIRC,
  IN_BACK,
  OUT_BACK,
  IN_OUT_BACK,
  IN_ELASTIC,
  OUT_ELASTIC,
  IN_OUT_ELASTIC,
  IN_BOUNCE,
  OUT_BOUNCE,
  IN_OUT_BOUNCE,
  COUNT
};

// The ease a tween gets when none is set (the usual tweening-library default).
inline constexpr Ease DEFAULT_EASE = Ease::OUT_QUAD;

namespace Eases {
float Linear(float t);
float InSine(float t);
float OutSine(float t);
float InOutSine(float t);
float InQuad(float t);
float OutQuad(float t);
float InOutQuad(float t);
float InCubic(float t);
float OutCubic(float t);
float InOutCubic(float t);
float InQuart(float t);
float OutQuart(float t);
float InOutQuart(float t);
float InQuint(float t);
float OutQuint(float t);
float InOutQuint(float t);
float InExpo(float t);
float OutExpo(float t);
float InOutExpo(float t);
float InCirc(float t);
float OutCirc(float t);
float InOutCirc(float t);
float InBack(float t);
float OutBack(float t);
float InOutBack(float t);
float InElastic(float t);
float OutElastic(float t);
float InOutElastic(float t);
float InBounce(float t);
float OutBounce(float t);
float InOutBounce(float t);
}  // namespace Eases

// Eased progress for t; t outside [0, 1] is clamped first. An out-of-range ease value reads as LINEAR.
float EvaluateEase(Ease ease, float t);

// Designer-facing names ("OutBack", "InOutSine", ...) for data files and logs.
const char* EaseName(Ease ease);
// Parses a name written by EaseName (case-insensitive); false and `out` untouched when unknown.
bool ParseEase(std::string_view name, Ease& out);

}  // namespace engine
