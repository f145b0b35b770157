// The water hose the spraying levels share: the hose turns towards a point, its stream stretches
// to the point with the water texture repeating along its length and scrolling, and the stream
// and its splash show only while the water flows. Each game's hose item derives from this and
// adds its own extras (so the items stay separate types of separate controllers).
#pragma once

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace LooGames {

class HoseStream {
 public:
  float waterSpeed = 2.0f;    // texture offset units per second
  float waterUVScale = 1.0f;  // texture repeats per world unit of stream
  float curWaterVOffset = 0.0f;
  engine::Ref<engine::Transform> hole;  // the nozzle point
  engine::Ref<engine::GameObject> stream;
  engine::Ref<engine::GameObject> splash;
  bool isActive = false;

 protected:
  // At the item's creation: the stream's and splash's placements and the stream's material.
  void CacheStream();
  // At game begin.
  void ResetStream();
  // Each frame: the water texture's offset stays in [0, 1).
  void ScrollWater(float dt);
  // Shows or hides the stream and splash; false when the hose already was in that state.
  bool SwitchStream(bool on);
  // Turns the hose body to look at p, world up as up.
  static void TurnTowards(engine::Transform& body, engine::Vector3 p);
  // Turns, stretches the stream from the nozzle to p and puts the splash at p.
  void StretchTo(engine::Transform& body, engine::Vector3 p);

 private:
  engine::Material* streamMaterial = nullptr;
  engine::Ref<engine::Transform> tfStream, tfSplash;
};

}  // namespace LooGames
