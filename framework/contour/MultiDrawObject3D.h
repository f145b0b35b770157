#pragma once
// A slab that starts as a rectangle and can have capsules, circles and quadrilaterals dug out of
// it; every cut that changes it redraws the mesh (and outline).
#include <vector>

#include "framework/contour/ContourCut.h"
#include "framework/contour/DrawObject3D.h"

class MultiDrawObject3D : public BaseDrawObject3D {
 public:
  using CrossPoint = contour::CrossPoint;

  float Z = 0.0f;
  // Half width and half height of the starting rectangle.
  engine::Vector2 Size{1, 1};
  // What the last subtraction found and deleted.
  std::vector<CrossPoint> _CrossPoint;
  std::vector<int> _DelContours;

  // Sets both sizes, replaces the contours by the starting rectangle and draws.
  void Create(engine::Vector2 size, engine::Vector2 sizeReal);
  // Subtracts a capsule of radius R from pos1 to pos2 (a circle when they are equal); world
  // positions in the shape's plane. False when it misses the drawn mesh or only removed itself.
  bool AddContour(engine::Vector2 pos1, engine::Vector2 pos2, float R);
  // Subtracts the quadrilateral with these world corners; nothing when pos1 == pos2 or pos3 == pos4.
  bool AddContour(engine::Vector2 pos1, engine::Vector2 pos2, engine::Vector2 pos3, engine::Vector2 pos4);

 private:
  bool BoxMeetsMesh(engine::Vector2 min, engine::Vector2 max) const;
  bool Subtract(contour::Contour cut);
};
