/*
 * Holds the settings of the 3D colliders and translates them into shape descriptions. Setters
 * store a value and call MarkDirty, which only reports the collider to its world's PhysicsSystem;
 * enabling and disabling add it to and remove it from that system. Each BuildShape applies the
 * scale to the stored values, and bounds reads the same description instead of working out sizes
 * separately.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/mesh/Mesh.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {
Vector3 Abs(Vector3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
float MaxOf(float a, float b) { return std::max(a, b); }
}  // namespace

void Collider::SetTrigger(bool value) {
  // Setting the same value again returns early, so it does not mark the collider for a rebuild.
  if (trigger == value) return;
  trigger = value;
  MarkDirty();
}

void Collider::SetCenter(Vector3 c) {
  centerValue = c;
  MarkDirty();
}

// Walks up from the collider's own object and takes the nearest active, enabled body. A disabled
// body is passed over, so the collider can belong to one further out.
Rigidbody* Collider::attachedRigidbody() const {
  for (Transform* t = transform; t; t = t->parent()) {
    if (Rigidbody* rb = t->gameObject->GetComponent<Rigidbody>()) {
      if (rb->isActiveAndEnabled()) return rb;
    }
  }
  return nullptr;
}

// Encloses the eight rotated corners of the shape's local box, so the result can be looser than
// the shape: a sphere of radius 0.5 turned 45 degrees about y reaches about 0.71 along x. With no
// shape to build, it is a zero-size box at the object's position.
Bounds Collider::bounds() const {
  ShapeDesc3D d;
  Vector3 scale = transform->lossyScale();
  if (!BuildShape(d, scale)) return Bounds(transform->position(), Vector3());
  Vector3 half;
  switch (d.type) {
    case ShapeType3D::BOX:
      half = Abs(d.size) * 0.5f;
      break;
    case ShapeType3D::SPHERE:
      half = Vector3(d.radius, d.radius, d.radius);
      break;
    case ShapeType3D::CAPSULE: {
      half = Vector3(d.radius, d.radius, d.radius);
      // Height includes the round caps, so it cannot reach less than the radius: with radius 0.5,
      // height 2 gives 1 along the axis and height 0.6 gives 0.5.
      half[d.direction] = std::max(d.height * 0.5f, d.radius);
      break;
    }
    case ShapeType3D::MESH:
    case ShapeType3D::CONVEX_MESH: {
      Bounds b;
      bool first = true;
      for (const Vector3& v : d.mesh->vertices) {
        // The first vertex replaces the default box, which would otherwise be included in the
        // result.
        if (first)
          b = Bounds(v, Vector3());
        else
          b.Encapsulate(v);
        first = false;
      }
      d.center = b.center;
      half = b.extents;
      break;
    }
  }
  Quaternion r = transform->rotation();
  Vector3 c = transform->position() + r * d.center;
  Bounds out(c, Vector3());
  for (int i = 0; i < 8; ++i) {
    // The three bits of i choose the signs; i = 5 gives +x, -y, +z.
    Vector3 corner(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
    out.Encapsulate(c + r * corner);
  }
  return out;
}

void Collider::MarkDirty() {
  // A disabled collider is not reported; its new values stay stored for the next BuildShape.
  if (!isActiveAndEnabled()) return;
  if (World* w = gameObject->world()) {
    if (auto* s = w->GetSystem<PhysicsSystem>()) s->MarkDirty(this);
  }
}

void Collider::OnEnable() {
  if (PhysicsSystem* s = PhysicsSystem::Of(gameObject->world())) s->Add(this);
}

void Collider::OnDisable() {
  if (World* w = gameObject->world()) {
    if (auto* s = w->GetSystem<PhysicsSystem>()) s->Remove(this);
  }
}

void Collider::OnDestroy() {}

void BoxCollider::SetSize(Vector3 s) {
  sizeValue = s;
  MarkDirty();
}

bool BoxCollider::BuildShape(ShapeDesc3D& out, Vector3 scale) const {
  out.type = ShapeType3D::BOX;
  out.center = Vector3::Scale(center(), scale);
  // Size drops the sign of a mirrored scale while the centre keeps it: scale x of -2 turns size 1
  // into 2 and centre 1 into -2.
  out.size = Abs(Vector3::Scale(sizeValue, scale));
  return true;
}

void SphereCollider::SetRadius(float r) {
  radiusValue = r;
  MarkDirty();
}

bool SphereCollider::BuildShape(ShapeDesc3D& out, Vector3 scale) const {
  Vector3 s = Abs(scale);
  out.type = ShapeType3D::SPHERE;
  out.center = Vector3::Scale(center(), scale);
  // A sphere cannot stretch, so the largest axis decides: radius 0.5 under scale (1, 3, 2) becomes
  // 1.5.
  out.radius = std::abs(radiusValue) * MaxOf(s.x, MaxOf(s.y, s.z));
  return true;
}

void CapsuleCollider::SetRadius(float r) {
  radiusValue = r;
  MarkDirty();
}

void CapsuleCollider::SetHeight(float h) {
  heightValue = h;
  MarkDirty();
}

void CapsuleCollider::SetDirection(int d) {
  // The value later indexes vector components in BuildShape and bounds, so it must stay within 0
  // to 2.
  directionValue = std::clamp(d, 0, 2);
  MarkDirty();
}

bool CapsuleCollider::BuildShape(ShapeDesc3D& out, Vector3 scale) const {
  Vector3 s = Abs(scale);
  int axis = directionValue;
  // The radius follows the larger of the two axes across the capsule, the height its own axis.
  // Along y, with scale (2, 3, 1), radius 0.5 and height 2 become 1 and 6.
  float across = axis == 0 ? MaxOf(s.y, s.z) : axis == 1 ? MaxOf(s.x, s.z) : MaxOf(s.x, s.y);
  out.type = ShapeType3D::CAPSULE;
  out.center = Vector3::Scale(center(), scale);
  out.direction = axis;
  out.radius = std::abs(radiusValue) * across;
  out.height = std::abs(heightValue) * s[axis];
  return true;
}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> m) {
  mesh = std::move(m);
  MarkDirty();
}

void MeshCollider::SetConvex(bool c) {
  convexValue = c;
  MarkDirty();
}

bool MeshCollider::BuildShape(ShapeDesc3D& out, Vector3 scale) const {
  if (!mesh || mesh->vertices().empty()) return false;
  auto data = std::make_shared<TriangleMeshData>();
  data->vertices.reserve(mesh->vertices().size());
  // Scale is baked into a separate vertex list, leaving the shared mesh untouched for its other
  // users.
  for (const Vector3& v : mesh->vertices()) data->vertices.push_back(Vector3::Scale(v, scale));
  data->triangles = mesh->triangles();
  data->uv = mesh->uv();
  data->DropBadTriangles();
  // A mirrored scale turns the winding over; keep front faces facing out.
  if (scale.x * scale.y * scale.z < 0.0f) {
    // Swapping two corners reverses a triangle, so 0,1,2 becomes 0,2,1. One or three negative axes
    // lead here; two cancel out.
    for (std::size_t i = 0; i + 2 < data->triangles.size(); i += 3)
      std::swap(data->triangles[i + 1], data->triangles[i + 2]);
  }
  // A convex shape may go on without triangles, but a concave one has no surface without them.
  if (!convexValue && data->triangles.empty()) return false;
  out.type = convexValue ? ShapeType3D::CONVEX_MESH : ShapeType3D::MESH;
  out.center = Vector3::Scale(center(), scale);
  out.mesh = std::move(data);
  return true;
}

}  // namespace engine
