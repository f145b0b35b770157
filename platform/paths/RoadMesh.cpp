/*
 * Turns a sampled path into ribbon geometry and keeps one reusable mesh in step with that path.
 * AddRoad prepares the drawing components and the style, then attaches; Attach subscribes and
 * rebuilds at once, and each later notification runs Regenerate, which hands the path to
 * BuildRoadMesh. Changing the style alone shows nothing until the next Regenerate.
 */
#include "platform/paths/RoadMesh.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/paths/PathCreator.h"
#include "platform/render/scene/MeshRenderer.h"

namespace engine::paths {

void BuildRoadMesh(const VertexPath& path, const RoadStyle& style, Mesh& mesh, const Transform* toLocal) {
  const int n = path.NumPoints();
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Vector3> normals;
  std::vector<uint32_t> triangles;
  if (n >= 2) {
    vertices.reserve(static_cast<size_t>(2 * n));
    uv.reserve(static_cast<size_t>(2 * n));
    triangles.reserve(static_cast<size_t>(6 * (n - 1)));
    const Vector3 up = path.up().sqrMagnitude() > 0 ? path.up().normalized() : Vector3::up();
    Vector3 lastRight = Vector3::right();
    for (int i = 0; i < n; ++i) {
      const Vector3 p = path.points()[static_cast<size_t>(i)] + up * style.lift;
      Vector3 right = Vector3::Cross(up, path.tangents()[static_cast<size_t>(i)]).normalized();
      // The cross product is also zero where the path turns straight back and its tangent
      // vanishes; without a fallback both edges would collapse onto the centre line.
      if (right.sqrMagnitude() == 0.0f) right = lastRight;  // travelling along up: keep the last side
      lastRight = right;
      const Vector3 half = right * (style.width * 0.5f);
      Vector3 l = p - half, r = p + half;
      if (toLocal) {
        l = toLocal->InverseTransformPoint(l);
        r = toLocal->InverseTransformPoint(r);
      }
      vertices.push_back(l);
      vertices.push_back(r);
      const float v = path.distances()[static_cast<size_t>(i)] * style.tiling;
      uv.emplace_back(0.0f, v);
      uv.emplace_back(1.0f, v);
      const Vector3 nrm = toLocal ? toLocal->InverseTransformDirection(up) : up;
      normals.push_back(nrm);
      normals.push_back(nrm);
      if (i + 1 < n) {
        const auto a = static_cast<uint32_t>(2 * i);
        // Two triangles join this pair of vertices to the next; for i = 1 they are 2,4,3 and
        // 3,4,5. The last point starts no quad, hence the i + 1 < n test.
        triangles.insert(triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
      }
    }
  }
  // Reached for short paths too, so an earlier ribbon is wiped when the path shrinks below two
  // points.
  mesh.Clear();
  mesh.SetVertices(std::move(vertices));
  mesh.SetTriangles(std::move(triangles));
  mesh.SetUVs(std::move(uv));
  mesh.SetNormals(std::move(normals));
  mesh.RecalculateBounds();
}

void RoadMesh::Attach(PathCreator* creator) {
  creator_ = creator;
  // The handler captures this, so the subscription must not outlive the component; OnDestroy
  // releases it. A null creator drops the subscription, and the rebuild below then empties the
  // mesh.
  onChange_ = creator ? creator->SubscribeChanged([this] { Regenerate(); }) : PathSubscription();
  Regenerate();
}

void RoadMesh::Regenerate() {
  if (!mesh_) {
    mesh_ = std::make_shared<Mesh>();
    mesh_->MarkDynamic();
  }
  // Checked at every rebuild, so a filter that was added or given another mesh since the last one
  // is pointed back here.
  if (auto* filter = GetComponent<MeshFilter>(); filter && filter->mesh != mesh_) filter->SetMesh(mesh_);
  PathCreator* c = creator_.Get();
  if (!c) {
    mesh_->Clear();
    return;
  }
  BuildRoadMesh(c->path(), style, *mesh_, transform);
}

RoadMesh* AddRoad(PathCreator& creator, MaterialPtr material, RoadStyle style) {
  GameObject* go = creator.gameObject;
  if (!go->GetComponent<MeshFilter>()) go->AddComponent<MeshFilter>();
  auto* renderer = go->GetComponent<MeshRenderer>();
  if (!renderer) renderer = go->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(std::move(material));
  renderer->SetEnabled(creator.IsVisible());
  auto* road = go->AddComponent<RoadMesh>();
  // Style must be set before Attach, which builds the mesh immediately; the filter must exist by
  // then too, since Regenerate looks it up.
  road->style = style;
  road->Attach(&creator);
  return road;
}

}  // namespace engine::paths
