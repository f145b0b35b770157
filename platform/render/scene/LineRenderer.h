// Lines through points, as camera-facing strips; trails that follow their object and fade out.
#pragma once

#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/render/scene/Renderer.h"

namespace engine {

// Builds a strip of quads along the points, turned to face the camera.
void CollectStrip(const std::vector<Vector3>& points, const std::vector<float>& widths,
                  const std::vector<Color>& colors, Vector3 cameraPosition, const Material* material, int sortingOrder,
                  DrawCollector& out);

// Width and colour blend over the point index, not the distance, so unevenly spaced points blend
// unevenly.
class LineRenderer : public Renderer {
 public:
  // When false, positions are local to the transform and converted at each Collect.
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();

  int positionCount() const { return static_cast<int>(positions.size()); }
  // Shrinking drops points from the end; zero or a negative count empties the line.
  void SetPositionCount(int count) { positions.resize(count > 0 ? static_cast<size_t>(count) : 0); }
  void SetPosition(int index, Vector3 p);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
  void SetWidth(float width) { startWidth = endWidth = width; }
  void SetColor(Color c) { startColor = endColor = c; }

  void Collect(const Camera& camera, DrawCollector& out) override;

 private:
  std::vector<Vector3> positions;
};

// Points are kept in world space, so the trail stays where the object has been.
class TrailRenderer : public Renderer {
 public:
  float time = 1.0f;  // seconds a point lives
  float startWidth = 0.2f;
  float endWidth = 0.0f;
  Color startColor = Color::white();
  // Alpha 0 makes old points fade out by default.
  Color endColor = Color(1, 1, 1, 0);
  float minVertexDistance = 0.05f;
  // Turning this off stops new points only; existing ones keep ageing.
  bool emitting = true;

  void Clear() { points.clear(); }
  int positionCount() const { return static_cast<int>(points.size()); }
  void Collect(const Camera& camera, DrawCollector& out) override;

 protected:
  void LateUpdate() override;

 private:
  struct Point {
    Vector3 position;
    float age;
  };
  // Oldest first: LateUpdate appends at the back and erases from the front, and Collect walks it
  // backwards.
  std::vector<Point> points;
};

}  // namespace engine
