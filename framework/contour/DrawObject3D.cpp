/*
 * Draws contour shapes as scene objects. The fixed shapes replace points with their one contour at
 * each Draw, so earlier edits to points are lost, and then call BuildMesh; the base class draws
 * points as it finds them. BuildMesh ensures a filter and a renderer, syncs the physics outline,
 * has BuildContourMesh fill the arrays and loads them into a mesh object that is reused from draw
 * to draw.
 */
#include "framework/contour/DrawObject3D.h"

#include <cmath>

#include "framework/contour/ContourMesh.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/scene/MeshRenderer.h"

using engine::Vector2;
using engine::Vector3;

void BaseDrawObject3D::Draw() { BuildMesh(); }

void BaseDrawObject3D::SyncPhysicsOutline() {
  if (CreatePhysicsOutline) {
    auto* outline = GetComponent<engine::PolygonCollider2D>();
    if (!outline) outline = gameObject->AddComponent<engine::PolygonCollider2D>();
    outline->usedByComposite = true;
    outline->SetPathCount(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
      std::vector<Vector2> path;
      path.reserve(points[i].size());
      for (const Vector3& p : points[i]) path.emplace_back(p.x, p.y);
      outline->SetPath(static_cast<int>(i), std::move(path));
    }
  } else {
    // Removes every polygon collider on the object, including any that this class did not add.
    for (auto* outline : gameObject->GetComponents<engine::PolygonCollider2D>()) engine::Object::Destroy(outline);
  }
}

void BaseDrawObject3D::BuildMesh() {
  auto* filter = GetComponent<engine::MeshFilter>();
  if (!filter) filter = gameObject->AddComponent<engine::MeshFilter>();
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = gameObject->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(material);
  if (!mesh_) {
    mesh_ = std::make_shared<engine::Mesh>();
    mesh_->MarkDynamic();  // rebuilt at every cut
  }
  filter->SetMesh(mesh_);

  // Comes before BuildContourMesh turns clockwise contours round, so the paths keep the direction
  // points had.
  SyncPhysicsOutline();

  contour::ContourMeshData data;
  const Vector3 at = transform->position();
  contour::BuildContourMesh(points, H, Vector2(at.x, at.y), SizeREAL, data);
  // Copies are taken here because the arrays are moved into the mesh below.
  vertices = data.vertices;
  triangles = data.triangles;
  vertexNormals = data.normals;
  ContoursPath = std::move(data.contoursPath);
  mesh_->Clear();
  mesh_->SetVertices(std::move(data.vertices));
  mesh_->SetTriangles(std::move(data.triangles));
  mesh_->SetUVs(std::move(data.uv));
  mesh_->SetNormals(std::move(data.normals));
  mesh_->RecalculateBounds();
}

// Transforms all eight corners, because under rotation lo and hi need not stay outermost: turn a
// centred unit square 45 degrees about z and both land on x = 0.
bool BaseDrawObject3D::WorldBounds(engine::Bounds& out) const {
  if (!mesh_ || mesh_->vertices().empty()) return false;
  const engine::Bounds local = mesh_->bounds();
  const engine::Matrix4x4 m = transform->localToWorldMatrix();
  const Vector3 lo = local.min(), hi = local.max();
  bool first = true;
  for (int c = 0; c < 8; ++c) {
    Vector3 corner(c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z);
    Vector3 w = m.MultiplyPoint3x4(corner);
    if (first) {
      out = engine::Bounds(w, Vector3::zero());
      first = false;
    } else {
      out.Encapsulate(w);
    }
  }
  return true;
}

void CircleDrawObject3D::Draw() {
  contour::Contour c;
  // Gives 24 points whose corners, 165 degrees before snapping, lie above SHARP_CORNER_DEGREES, so
  // the wall shades as round.
  for (int a = 0; a < 360; a += 15) {
    const double r = a * 3.14159265358979323846 / 180.0;
    c.push_back(Vector3(contour::Round(static_cast<float>(Radius * std::cos(r))),
                        contour::Round(static_cast<float>(Radius * std::sin(r))), Z));
  }
  points.assign(1, std::move(c));
  BuildMesh();
}

void RectangleDrawObject3D::Draw() {
  // With Point1 at the lower left this order is clockwise, so BuildContourMesh reverses it in
  // place.
  points.assign(1, contour::Contour{Vector3(Point1.x, Point1.y, Z), Vector3(Point1.x, Point2.y, Z),
                                    Vector3(Point2.x, Point2.y, Z), Vector3(Point2.x, Point1.y, Z)});
  BuildMesh();
}

void DerivativeFigureDrawObject3D::Draw() {
  contour::Contour c;
  for (const Vector2& p : Points) c.push_back(Vector3(p.x, p.y, Z));
  points.assign(1, std::move(c));
  BuildMesh();
}
