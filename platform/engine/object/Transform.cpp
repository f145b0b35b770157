/*
 * Maintains the tree of transforms and derives world placement from it. Only local values are
 * stored: world getters walk up the parent chain, and world setters first convert their argument
 * into the parent's space. Changes of placement end in MarkChanged, which flags the whole subtree.
 * SetParent keeps both ends of the link, the subtree's scene handle and the active state in step.
 */
#include "platform/engine/object/Transform.h"

#include <algorithm>

#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/World.h"

namespace engine {

namespace {
// A zero divisor gives 0 on that axis instead of infinity or NaN: (6, 4, 5) by (2, 0, 5) is (3, 0,
// 1).
Vector3 SafeDivide(Vector3 a, Vector3 b) {
  return {b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f, b.z != 0.0f ? a.z / b.z : 0.0f};
}
// Placement of a point given in t's local space, in t's parent's space.
Vector3 ToParent(const Vector3& localPos, const Quaternion& localRot, const Vector3& localScale, Vector3 p) {
  // Scale, then rotate, then offset; InverseTransformPoint undoes these in the opposite order.
  return localRot * Vector3::Scale(localScale, p) + localPos;
}
}  // namespace

Transform::Transform(GameObject* owner) : Component(owner, this) {}

// Does not stop at a child that is already flagged, because a reader may have cleared the flag
// further down. The cost therefore grows with the subtree.
void Transform::MarkChanged() {
  hasChanged = true;
  for (Transform* c : children_) c->MarkChanged();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::RemoveChild(Transform* child) {
  // Keeps the order of the remaining siblings. The child's own parent_ is untouched, so the caller
  // must reset it.
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // A cycle would make every walk up parent_ endless.
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("SetParent: '" + gameObject->name + "' cannot become a child of itself or its descendant");
    return;
  }
  if (newParent && newParent->gameObject->world() != gameObject->world()) {
    Log::Error("SetParent: parent belongs to another world");
    return;
  }
  Vector3 wp, ws;
  Quaternion wr;
  if (worldPositionStays) {
    // Must be read before relinking, since these getters walk the old parent chain.
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  if (parent_) parent_->RemoveChild(this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    if (parent_) {
      // World rotation is parent * local, so the parent's inverse goes on the left.
      localRotation_ = Quaternion::Inverse(parent_->rotation()) * wr;
      // World scale 6 under a parent scale of 2 becomes local 3; an axis the parent flattens to 0
      // becomes 0.
      localScale_ = SafeDivide(ws, parent_->lossyScale());
      localPosition_ = parent_->InverseTransformPoint(wp);
    } else {
      localRotation_ = wr;
      localScale_ = ws;
      localPosition_ = wp;
    }
  }
  if (parent_) {
    // Children always live in their root's scene.
    std::uint32_t scene = parent_->gameObject->sceneHandle_;
    // The handle is stored on each object, so the whole subtree is rewritten. A transform that
    // becomes a root skips this and stays in the scene it was in.
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      t->gameObject->sceneHandle_ = scene;
      for (Transform* c : t->children_) stack.push_back(c);
    }
  }
  MarkChanged();
  gameObject->world()->RefreshActive(gameObject, parent_ ? parent_->gameObject->activeInHierarchy() : true);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("Transform::GetChild: index " + std::to_string(index) + " out of range");
    return nullptr;
  }
  return children_[index];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // Takes the first child with the name and never backtracks: for "Arm/Hand", a second "Arm" is
    // not tried when the first has no "Hand".
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject->name == part) {
        next = c;
        break;
      }
    t = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  // An empty path never leaves this transform and counts as not found.
  return const_cast<Transform*>(t == this ? nullptr : t);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& c = parent_->children_;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& c = parent_->children_;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
  // Clamped after the removal, so the index refers to the list without this transform.
  // SetAsLastSibling relies on it: with 3 siblings it passes 3, which becomes 2, the end.
  index = std::clamp(index, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// SetParent erases each child from children_, which is what ends the loop; working from the back
// avoids shifting the rest.
void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkChanged();
}
void Transform::SetLocalRotation(Quaternion r) {
  // Normalising here and in SetRotation keeps rounding errors from building up over repeated
  // Rotate calls.
  localRotation_ = r.normalized();
  MarkChanged();
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkChanged();
}

Vector3 Transform::position() const {
  Vector3 p = localPosition_;
  for (const Transform* t = parent_; t; t = t->parent_)
    p = ToParent(t->localPosition_, t->localRotation_, t->localScale_, p);
  return p;
}

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkChanged();
}

Quaternion Transform::rotation() const {
  Quaternion r = localRotation_;
  // Ancestors multiply on the left, so the outermost rotation is applied last.
  for (const Transform* t = parent_; t; t = t->parent_) r = t->localRotation_ * r;
  return r;
}

void Transform::SetRotation(Quaternion r) {
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * r : r).normalized();
  MarkChanged();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion r) {
  SetPosition(p);
  SetRotation(r);
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(t->localScale_, s);
  return s;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 m = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  for (const Transform* t = parent_; t; t = t->parent_)
    m = Matrix4x4::TRS(t->localPosition_, t->localRotation_, t->localScale_) * m;
  return m;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
  for (const Transform* t = this; t; t = t->parent_)
    p = ToParent(t->localPosition_, t->localRotation_, t->localScale_, p);
  return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  // Undoes the outermost ancestor first. With a parent at x = 10 and scale 2, and this at local x
  // = 1 and scale 1, world x = 14 becomes (14 - 10) / 2 = 2, then 2 - 1 = 1.
  if (parent_) p = parent_->InverseTransformPoint(p);
  return SafeDivide(Quaternion::Inverse(localRotation_) * (p - localPosition_), localScale_);
}

Vector3 Transform::TransformVector(Vector3 v) const {
  // Leaves out the positions, so a vector is turned and scaled but not moved.
  for (const Transform* t = this; t; t = t->parent_) v = t->localRotation_ * Vector3::Scale(t->localScale_, v);
  return v;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
  if (parent_) v = parent_->InverseTransformVector(v);
  return SafeDivide(Quaternion::Inverse(localRotation_) * v, localScale_);
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
  // SELF only turns the delta; its length stays in world units whatever the scale.
  SetPosition(position() + (relativeTo == Space::SELF ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulers);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (relativeTo == Space::SELF)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angleDeg, Space relativeTo) {
  Quaternion q = Quaternion::AngleAxis(angleDeg, axis);
  if (relativeTo == Space::SELF)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angleDeg) {
  Quaternion q = Quaternion::AngleAxis(angleDeg, axis);
  // Turns the offset from the pivot: half a turn about y around the origin takes (1, 0, 0) to (-1,
  // 0, 0). The object is then turned by the same amount, so it keeps the same side to the pivot.
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 f = target - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation is left
  // alone.
  if (f.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(f, worldUp));
}

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
  if (target) LookAt(target->position(), worldUp);
}

}  // namespace engine
