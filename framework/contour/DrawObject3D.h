#pragma once
// Flat shapes with depth: each contour becomes a filled front face at its depth and side walls
// `H` further along +z. The three fixed shapes set one contour and draw; MultiDrawObject3D (own
// header) can have holes dug into it.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/contour/ContourMath.h"
#include "platform/engine/mesh/Mesh.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/render/scene/Material.h"

class BaseDrawObject3D : public engine::Behaviour {
 public:
  engine::MaterialPtr material;
  float H = 1.0f;
  // Keeps a 2D physics outline (one path per contour) in step with the contours.
  bool CreatePhysicsOutline = false;
  std::vector<contour::Contour> points;
  engine::Vector2 SizeREAL{1, 1};

  // Rebuilt at every draw.
  std::vector<engine::Vector3> vertices;
  std::vector<uint32_t> triangles;
  std::vector<engine::Vector3> vertexNormals;
  std::vector<std::vector<int>> ContoursPath;

  // Rebuilds the mesh (and outline) from `points`; clockwise contours are turned around in place.
  virtual void Draw();

  const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }
  // World bounds of the drawn mesh; false before the first draw or when nothing is drawn.
  bool WorldBounds(engine::Bounds& out) const;

 protected:
  void BuildMesh();

 private:
  void SyncPhysicsOutline();
  std::shared_ptr<engine::Mesh> mesh_;
};

class CircleDrawObject3D : public BaseDrawObject3D {
 public:
  float Radius = 1.0f;
  float Z = 0.0f;
  void Draw() override;
};

class RectangleDrawObject3D : public BaseDrawObject3D {
 public:
  engine::Vector2 Point1{-0.5f, -0.5f};
  engine::Vector2 Point2{0.5f, 0.5f};
  float Z = 0.0f;
  void Draw() override;
};

class DerivativeFigureDrawObject3D : public BaseDrawObject3D {
 public:
  std::vector<engine::Vector2> Points;
  float Z = 0.0f;
  void Draw() override;
};
