/*
 * Evaluates easing curves and translates between ease values and their names. EvaluateEase clamps
 * the progress, then calls the curve that the EASES table holds at the ease's integer value;
 * EaseName and ParseEase read the same table in opposite directions. The curves keep no state and
 * do not clamp, so code that calls one directly must keep t within [0, 1] itself. A new ease needs
 * an enumerator and a table entry at the same position.
 */
#include "platform/engine/tween/Ease.h"

#include <cctype>
#include <cmath>

namespace engine {

namespace {
constexpr float PI = 3.14159265358979323846f;
// Sets how far the Back curves overshoot: with this value InBack bottoms out near -0.1, at t of
// about 0.42.
constexpr float BACK_C1 = 1.70158f;
constexpr float BACK_C2 = BACK_C1 * 1.525f;
// One more than BACK_C1, so that InBack(1) = BACK_C3 - BACK_C1 = 1.
constexpr float BACK_C3 = BACK_C1 + 1.0f;
// InElastic and OutElastic multiply t by 10 before this factor, so one full swing takes 0.3 of the
// progress. InOutElastic uses 20 with ELASTIC_C5, which gives 0.225.
constexpr float ELASTIC_C4 = 2.0f * PI / 3.0f;
constexpr float ELASTIC_C5 = 2.0f * PI / 4.5f;

float Pow(float base, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= base;
  return r;
}
float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
float InOutPow(float t, int n) {
  return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}
}  // namespace

namespace Eases {
float Linear(float t) { return t; }
float InSine(float t) { return 1.0f - std::cos(t * PI / 2.0f); }
float OutSine(float t) { return std::sin(t * PI / 2.0f); }
float InOutSine(float t) { return -(std::cos(PI * t) - 1.0f) / 2.0f; }
float InQuad(float t) { return InPow(t, 2); }
float OutQuad(float t) { return OutPow(t, 2); }
float InOutQuad(float t) { return InOutPow(t, 2); }
float InCubic(float t) { return InPow(t, 3); }
float OutCubic(float t) { return OutPow(t, 3); }
float InOutCubic(float t) { return InOutPow(t, 3); }
float InQuart(float t) { return InPow(t, 4); }
float OutQuart(float t) { return OutPow(t, 4); }
float InOutQuart(float t) { return InOutPow(t, 4); }
float InQuint(float t) { return InPow(t, 5); }
float OutQuint(float t) { return OutPow(t, 5); }
float InOutQuint(float t) { return InOutPow(t, 5); }

// The exponential curves are exact at the ends, where the raw formula is off by 2^-10.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
float OutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float InOutExpo(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
}

// A quarter circle: t = 0.6 gives 1 - 0.8 = 0.2. For t above 1 the root's argument is negative and
// the result is NaN.
float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float OutCirc(float t) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }
float InOutCirc(float t) {
  return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                  : (std::sqrt(1.0f - Pow(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
}

float InBack(float t) { return BACK_C3 * t * t * t - BACK_C1 * t * t; }
float OutBack(float t) {
  const float u = t - 1.0f;
  return 1.0f + BACK_C3 * u * u * u + BACK_C1 * u * u;
}
// Two scaled cubics that meet at 0.5: at t = 0.5, u is -1 and the second branch gives (-1 + 2) /
// 2.
float InOutBack(float t) {
  if (t < 0.5f) return (Pow(2.0f * t, 2) * ((BACK_C2 + 1.0f) * 2.0f * t - BACK_C2)) / 2.0f;
  const float u = 2.0f * t - 2.0f;
  return (u * u * ((BACK_C2 + 1.0f) * u + BACK_C2) + 2.0f) / 2.0f;
}

// The end checks pin exact values; at t = 0 the raw formula would leave about -0.0005.
float InElastic(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * ELASTIC_C4);
}
// Mirrors InElastic around a final value of 1: t = 0.15 gives 2^-1.5 * 1 + 1, about 1.354.
float OutElastic(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * ELASTIC_C4) + 1.0f;
}
float InOutElastic(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float s = std::sin((20.0f * t - 11.125f) * ELASTIC_C5);
  return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                  : (std::pow(2.0f, -20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
}

// Four parabolas with the same steepness. N1 is D1 squared, so the first reaches exactly 1 at t =
// 1 / D1, and each later one starts and ends at 1.
float OutBounce(float t) {
  constexpr float N1 = 7.5625f;
  constexpr float D1 = 2.75f;
  if (t < 1.0f / D1) return N1 * t * t;
  if (t < 2.0f / D1) {
    // Moves t to the middle of this bounce, where the curve is lowest. For t = 0.5 the offset is
    // about -0.045, giving 0.0156 + 0.75 = 0.7656.
    t -= 1.5f / D1;
    return N1 * t * t + 0.75f;
  }
  if (t < 2.5f / D1) {
    t -= 2.25f / D1;
    return N1 * t * t + 0.9375f;
  }
  t -= 2.625f / D1;
  return N1 * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
// Each half runs a whole bounce at double speed and half height: t = 0.75 gives (1 +
// OutBounce(0.5)) / 2, about 0.883.
float InOutBounce(float t) {
  return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}
}  // namespace Eases

namespace {
using EaseFunction = float (*)(float);
struct EaseEntry {
  const char* name;
  EaseFunction function;
};
// Indexed by Ease; the order must follow the enumeration.
constexpr EaseEntry EASES[] = {
    {"Linear", Eases::Linear},           {"InSine", Eases::InSine},
    {"OutSine", Eases::OutSine},         {"InOutSine", Eases::InOutSine},
    {"InQuad", Eases::InQuad},           {"OutQuad", Eases::OutQuad},
    {"InOutQuad", Eases::InOutQuad},     {"InCubic", Eases::InCubic},
    {"OutCubic", Eases::OutCubic},       {"InOutCubic", Eases::InOutCubic},
    {"InQuart", Eases::InQuart},         {"OutQuart", Eases::OutQuart},
    {"InOutQuart", Eases::InOutQuart},   {"InQuint", Eases::InQuint},
    {"OutQuint", Eases::OutQuint},       {"InOutQuint", Eases::InOutQuint},
    {"InExpo", Eases::InExpo},           {"OutExpo", Eases::OutExpo},
    {"InOutExpo", Eases::InOutExpo},     {"InCirc", Eases::InCirc},
    {"OutCirc", Eases::OutCirc},         {"InOutCirc", Eases::InOutCirc},
    {"InBack", Eases::InBack},           {"OutBack", Eases::OutBack},
    {"InOutBack", Eases::InOutBack},     {"InElastic", Eases::InElastic},
    {"OutElastic", Eases::OutElastic},   {"InOutElastic", Eases::InOutElastic},
    {"InBounce", Eases::InBounce},       {"OutBounce", Eases::OutBounce},
    {"InOutBounce", Eases::InOutBounce},
};
// Catches a missing or surplus entry, but not two entries in the wrong order.
static_assert(sizeof(EASES) / sizeof(EASES[0]) == static_cast<int>(Ease::COUNT), "one entry per ease");

// An Ease cast from an integer can hold a value without a table entry; COUNT itself is also out of
// range.
bool InRange(Ease ease) {
  return static_cast<int>(ease) >= 0 && static_cast<int>(ease) < static_cast<int>(Ease::COUNT);
}
}  // namespace

float EvaluateEase(Ease ease, float t) {
  if (!(t > 0.0f)) t = 0.0f;  // also maps NaN to the start
  if (t > 1.0f) t = 1.0f;
  // t is already clamped here, so returning it equals the linear curve.
  if (!InRange(ease)) return t;
  return EASES[static_cast<int>(ease)].function(t);
}

const char* EaseName(Ease ease) { return InRange(ease) ? EASES[static_cast<int>(ease)].name : "Linear"; }

// Compares whole names, so "outback" matches OutBack while "Out" or an empty name matches nothing.
bool ParseEase(std::string_view name, Ease& out) {
  for (int i = 0; i < static_cast<int>(Ease::COUNT); ++i) {
    std::string_view candidate = EASES[i].name;
    if (candidate.size() != name.size()) continue;
    bool same = true;
    // The casts to unsigned char matter: std::tolower is undefined for negative char values other
    // than EOF.
    for (size_t k = 0; k < name.size() && same; ++k) {
      same =
          std::tolower(static_cast<unsigned char>(name[k])) == std::tolower(static_cast<unsigned char>(candidate[k]));
    }
    if (same) {
      out = static_cast<Ease>(i);
      return true;
    }
  }
  return false;
}

}  // namespace engine
