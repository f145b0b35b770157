/*
 * Queues the object's mesh once for each material and measures its world bounds. Both take the
 * mesh from a MeshFilter found through GetComponent on each call.
 */
#include "platform/render/scene/MeshRenderer.h"

#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/DrawCollector.h"

namespace engine {

void MeshRenderer::Collect(const Camera&, DrawCollector& out) {
  MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) return;
  Matrix4x4 model = transform->localToWorldMatrix();
  float depth = out.DepthOf(transform->position());
  // Without materials the mesh is still drawn, with default parameters; a null slot below is
  // treated likewise.
  if (sharedMaterials_.empty()) {
    out.AddMesh(filter->mesh, model, MeshDrawParams(), sortingOrder, depth);
    return;
  }
  for (const MaterialPtr& m : sharedMaterials_) {
    out.AddMesh(filter->mesh, model, m ? m->DrawParams() : MeshDrawParams(), sortingOrder, depth);
  }
}

Bounds MeshRenderer::bounds() const {
  MeshFilter* filter = GetComponent<MeshFilter>();
  Bounds b(transform->position(), Vector3::zero());
  if (!filter || !filter->mesh || filter->mesh->vertices().empty()) return b;
  Matrix4x4 m = transform->localToWorldMatrix();
  bool first = true;
  for (const Vector3& v : filter->mesh->vertices()) {
    Vector3 w = m.MultiplyPoint3x4(v);
    // The first vertex replaces the starting box, otherwise the object's position would be
    // included even where the mesh lies away from it.
    if (first)
      b = Bounds(w, Vector3::zero());
    else
      b.Encapsulate(w);
    first = false;
  }
  return b;
}

}  // namespace engine
