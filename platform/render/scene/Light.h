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

  // The first enabled directional light of the current world, or null.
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
