// A block of sand from -Size to +Size around the item, cut into a grid of contour pieces narrower
// than 1.6 units each way, so a dig rebuilds only the pieces whose bounds it touches.
#pragma once

#include <vector>

#include "games/WaterFlower/BaseItem.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/scene/Material.h"

class MultiDrawObject3D;

namespace WaterFlower {

class SandItem : public BaseItem {
 public:
  static constexpr float CELL_STEP = 0.8f;

  engine::Vector2 Size{1, 1};  // half width and half height
  engine::MaterialPtr material;
  float H = 1.0f;  // depth of the walls
  float Z = 0.1f;  // depth of the front face
  bool CreatePhysicsOutline = true;
  std::vector<engine::Ref<MultiDrawObject3D>> scs;

  void BeginGame() override;
  // Throws the pieces away, tiles the rectangle with fresh ones and draws them.
  void Draw() override;
  // A capsule (a circle when pos1 == pos2) of radius R dug from every piece; world positions.
  // True when any piece changed.
  bool AddContour(engine::Vector2 pos1, engine::Vector2 pos2, float R);
  // The quadrilateral with these world corners cut from every piece.
  void AddContour(engine::Vector2 pos1, engine::Vector2 pos2, engine::Vector2 pos3, engine::Vector2 pos4);
  // Total sand area left (absolute, over every piece).
  double Area() const;
};

}  // namespace WaterFlower
