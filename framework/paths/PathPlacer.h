#pragma once
// Layout aid: marks the sampled points of the scene's path with small spheres.
#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

class PathPlacer : public engine::Behaviour {
 public:
  float spacing = 0.1f;
  float resolution = 1.0f;
  // The spheres made at start.
  std::vector<engine::Ref<engine::GameObject>> placed;

 protected:
  void Start() override;
};
