/*
 * Holds the settings of the 2D colliders and turns them into scaled shape descriptions. Setters
 * that change something store it and call MarkDirty, which passes an enabled collider on to its
 * world's Physics2DSystem; BuildShape later reads the stored values. Enabling and disabling add
 * the collider to that system and remove it.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/World.h"
#include "platform/physics/Physics2DSystem.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

void Collider2D::SetTrigger(bool value) {
  if (trigger == value) return;
  trigger = value;
  MarkDirty();
}

void Collider2D::SetOffset(Vector2 o) {
  offsetValue = o;
  MarkDirty();
}

// The nearest active, enabled body at or above this object wins; disabled ones are passed over.
Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (Transform* t = transform; t; t = t->parent())
    if (Rigidbody2D* rb = t->gameObject->GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider2D::MarkDirty() {
  if (!isActiveAndEnabled()) return;
  if (World* w = gameObject->world())
    if (auto* s = w->GetSystem<Physics2DSystem>()) s->MarkDirty(this);
}

void Collider2D::OnEnable() {
  if (Physics2DSystem* s = Physics2DSystem::Of(gameObject->world())) s->Add(this);
}

void Collider2D::OnDisable() {
  if (World* w = gameObject->world())
    if (auto* s = w->GetSystem<Physics2DSystem>()) s->Remove(this);
}

void CircleCollider2D::SetRadius(float r) {
  radiusValue = r;
  MarkDirty();
}

bool CircleCollider2D::BuildShape(ShapeDesc2D& out, Vector2 scale) const {
  out.type = ShapeType2D::CIRCLE;
  out.offset = Vector2::Scale(offset(), scale);
  // A circle stays round under uneven scale by following the larger axis: radius 0.5 under (-3, 2)
  // becomes 1.5.
  out.radius = std::abs(radiusValue) * std::max(std::abs(scale.x), std::abs(scale.y));
  return true;
}

void BoxCollider2D::SetSize(Vector2 s) {
  sizeValue = s;
  MarkDirty();
}

bool BoxCollider2D::BuildShape(ShapeDesc2D& out, Vector2 scale) const {
  out.type = ShapeType2D::BOX;
  out.offset = Vector2::Scale(offset(), scale);
  out.size = {std::abs(sizeValue.x * scale.x), std::abs(sizeValue.y * scale.y)};
  return true;
}

void PolygonCollider2D::SetPathCount(int count) {
  // A negative count is treated as zero, since the cast to an unsigned size would make it huge.
  paths.resize(static_cast<std::size_t>(std::max(count, 0)));
  MarkDirty();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
  // Static, so the reference returned for a bad index stays valid. A reference to a real path
  // lasts only until the list is resized or that path is removed.
  static const std::vector<Vector2> none;
  return index >= 0 && index < pathCount() ? paths[index] : none;
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
  if (index < 0) return;
  // Any gap is filled with empty paths: setting index 3 when one path exists leaves four, with 1
  // and 2 empty.
  if (index >= pathCount()) paths.resize(static_cast<std::size_t>(index) + 1);
  paths[index] = std::move(points);
  MarkDirty();
}

void PolygonCollider2D::RemovePath(int index) {
  if (index < 0 || index >= pathCount()) return;
  // Later paths move down by one, so indices held by callers shift.
  paths.erase(paths.begin() + index);
  MarkDirty();
}

bool PolygonCollider2D::BuildShape(ShapeDesc2D& out, Vector2 scale) const {
  out.type = ShapeType2D::POLYGON;
  out.paths.clear();
  for (const auto& path : paths) {
    std::vector<Vector2> p;
    p.reserve(path.size());
    // The offset is folded into the points before scaling, so it scales with them: point (1, 0)
    // with offset (1, 0) under scale (2, 1) lands at (4, 0).
    for (Vector2 v : path) p.push_back(Vector2::Scale(v + offset(), scale));
    out.paths.push_back(std::move(p));
  }
  return !out.paths.empty();
}

}  // namespace engine
