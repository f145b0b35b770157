// The stage every level scene brings: a perspective camera tagged "MainCamera" (the latest
// loaded level's is the one in use) and its own directional light with the scene's ambient term.
#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
class Camera;
class Light;
}  // namespace engine

namespace LooGames {

class LevelTunables;

struct StageOptions {
  engine::Vector3 cameraPosition{0, 0, -10};
  engine::Vector3 cameraEuler{};
  float fieldOfView = 52;
  engine::Vector3 lightEuler{35, -25, 0};
  float lightIntensity = 0.95f;
  engine::Color ambient{0.5f, 0.52f, 0.56f};
};

struct Stage {
  engine::Camera* camera = nullptr;
  engine::Light* light = nullptr;
};

// Background colour from the tunables' "background" (sky teal by default).
Stage MakeStage(const LevelTunables& tun, const StageOptions& options = {});

}  // namespace LooGames
