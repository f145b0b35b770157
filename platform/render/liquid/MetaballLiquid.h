// A particle liquid in the x-y plane: its drops are 2D physics circles (children of this object,
// tagged "Metaball_liquid" unless told otherwise) that the physics engine moves, and it draws
// them merged into one liquid. Each drawn frame sums every active drop's blurred disc into a small
// field picture and a threshold pass keeps what lies above the threshold, so drops that touch
// flow into one blob with a soft rim. The look's colour is the renderer's material "_Color".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Renderer.h"

namespace engine {

class GameObject;

class MetaballLiquid : public Renderer {
 public:
  static constexpr const char* LIQUID_TAG = "Metaball_liquid";
  // The picture never grows past this many texels a side; the texel grows instead.
  static constexpr int MAX_PICTURE = 256;

  std::string dropTag = LIQUID_TAG;
  float dropRadius = 0.1f;   // physics radius of each drop
  float blurRadius = 2.4f;   // reach of a drop's blurred disc, times dropRadius
  float threshold = 0.45f;   // field level where the liquid's surface lies
  float texelSize = 0.025f;  // world units per field texel
  float dropDrag = 0.1f;

  // A drop object below this one at a world point: a dynamic Rigidbody2D with a circle of
  // dropRadius, tagged dropTag, at this object's z.
  GameObject* SpawnDrop(Vector2 world, const std::string& name = "Drop");
  // count drops on rows filling the rectangle from min to max (bottom row first).
  std::vector<GameObject*> FillRect(Vector2 min, Vector2 max, int count);

  // Rebuilds the field picture from the drops' present positions; false when no drop is active.
  bool BuildPicture();
  // The last picture and the world rectangle it covers (tests read these).
  const Texture* picture() const { return picture_.get(); }
  Vector2 pictureMin() const { return min_; }
  Vector2 pictureMax() const { return max_; }
  // Whether the last picture shows liquid at a world point (alpha above half).
  bool Covers(Vector2 world) const;
  int ActiveDropCount() const;

  void Collect(const Camera& camera, DrawCollector& out) override;

 private:
  void GatherDrops(std::vector<Vector2>& out) const;

  TexturePtr picture_;
  std::vector<float> field_;
  std::vector<Vector2> drops_;
  Vector2 min_, max_;
  int used_w = 0, used_h = 0;
  float texel_ = 0.0f;
};

}  // namespace engine
