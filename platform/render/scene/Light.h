// The main directional light and the scene's ambient term.
#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/object/Behaviour.h"

namespace engine {

enum class LightType { DIRECTIONAL, POINT, SPOT };

class Light : public Behaviour {
 public:
  LightType type = LightType::DIRECTIONAL;
  Color color = Color::white();
  float intensity = 1.0f;

  // The enabled directional light of the most recently loaded scene that has one (the first
  // such light of that scene), else of loose objects; null when the current world has none.
  static Light* main();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Scene-wide lighting settings.
struct RenderSettings {
  static inline Color ambientLight{0.5f, 0.5f, 0.55f, 1.0f};
  // Used when no light is enabled: straight down and a little from the front.
  static inline Color fallbackLightColor{0.6f, 0.6f, 0.6f, 1.0f};
};

}  // namespace engine
