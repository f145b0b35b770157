/*
 * Turns a set of physics drops into one textured quad. Drops are child objects, so the transform
 * hierarchy is the only list of them, and it is read afresh whenever a picture is built. Collect
 * calls BuildPicture, which sizes a grid around the drops, sums their discs into field_ and
 * colours picture_ from it, then queues a quad over min_ to max_. Covers answers from the last
 * picture built, so it lags behind drops that have moved since.
 */
#include "platform/render/liquid/MetaballLiquid.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/scene/DrawCollector.h"

namespace engine {

GameObject* MetaballLiquid::SpawnDrop(Vector2 world, const std::string& name) {
  // Parenting to this transform is what makes the drop part of the liquid, since GatherDrops walks
  // the children and does not look at the tag.
  GameObject* go = GameObject::Create(name, transform);
  go->SetTag(dropTag);
  go->transform->SetPosition({world.x, world.y, transform->position().z});
  auto* body = go->AddComponent<Rigidbody2D>();
  body->SetDrag(dropDrag);
  go->AddComponent<CircleCollider2D>()->SetRadius(dropRadius);
  return go;
}

std::vector<GameObject*> MetaballLiquid::FillRect(Vector2 min, Vector2 max, int count) {
  std::vector<GameObject*> out;
  // Slightly more than a diameter, so neighbours in a row start without overlapping: radius 0.1
  // gives a gap of 0.205, and a rectangle 1 wide holds 4 across.
  const float gap = dropRadius * 2.05f;
  const int across = std::max(1, static_cast<int>((max.x - min.x) / gap));
  for (int i = 0; i < count; ++i) {
    const int row = i / across, col = i % across;
    // Odd rows shift by half a drop so the pile settles instead of standing in columns.
    const float x = min.x + dropRadius + col * gap + (row % 2 ? dropRadius * 0.5f : 0.0f);
    const float y = min.y + dropRadius + row * gap;
    // Only x is held inside the rectangle; rows keep rising for as long as count asks for more
    // drops.
    out.push_back(SpawnDrop({std::min(x, max.x - dropRadius), y}, "Drop" + std::to_string(i + 1)));
  }
  return out;
}

void MetaballLiquid::GatherDrops(std::vector<Vector2>& out) const {
  out.clear();
  for (int i = 0; i < transform->childCount(); ++i) {
    Transform* t = transform->GetChild(i);
    // Inactive drops and those already being destroyed must not leave liquid behind.
    if (!t->gameObject->activeInHierarchy() || t->gameObject->IsDestroying()) continue;
    const Vector3 p = t->position();
    out.emplace_back(p.x, p.y);
  }
}

int MetaballLiquid::ActiveDropCount() const {
  std::vector<Vector2> d;
  GatherDrops(d);
  return static_cast<int>(d.size());
}

bool MetaballLiquid::BuildPicture() {
  GatherDrops(drops_);
  if (drops_.empty() || dropRadius <= 0 || texelSize <= 0) return false;
  // With the defaults 0.1 * 2.4 = 0.24 units. The lower bound of 1 keeps the disc from being
  // smaller than the physics circle.
  const float reach = dropRadius * std::max(blurRadius, 1.0f);
  Vector2 lo = drops_[0], hi = drops_[0];
  for (Vector2 p : drops_) {
    lo = Vector2::Min(lo, p);
    hi = Vector2::Max(hi, p);
  }
  lo -= Vector2(reach, reach);
  hi += Vector2(reach, reach);
  // A spread of 12.7 units needs 12.7 / 254 = 0.05 per texel instead of 0.025. The two texels held
  // back leave room for the snapping of lo and the extra texel added to each size below.
  texel_ = std::max(texelSize, std::max(hi.x - lo.x, hi.y - lo.y) / (MAX_PICTURE - 2));
  // Snapped to whole texels so a still liquid keeps the same picture from frame to frame.
  lo = Vector2(std::floor(lo.x / texel_) * texel_, std::floor(lo.y / texel_) * texel_);
  used_w = std::min(MAX_PICTURE, static_cast<int>(std::ceil((hi.x - lo.x) / texel_)) + 1);
  used_h = std::min(MAX_PICTURE, static_cast<int>(std::ceil((hi.y - lo.y) / texel_)) + 1);
  min_ = lo;
  max_ = lo + Vector2(used_w * texel_, used_h * texel_);

  // The blurred discs: each drop adds (1 - (d / reach)^2)^2 around it.
  field_.assign(static_cast<size_t>(used_w) * used_h, 0.0f);
  // Limits the work to a square around each drop: 0.24 / 0.025 rounds up to 10 texels either way.
  const int span = static_cast<int>(std::ceil(reach / texel_));
  const float inv = 1.0f / (reach * reach);
  for (Vector2 p : drops_) {
    const int cx = static_cast<int>((p.x - lo.x) / texel_), cy = static_cast<int>((p.y - lo.y) / texel_);
    for (int y = std::max(0, cy - span); y <= std::min(used_h - 1, cy + span); ++y) {
      const float dy = lo.y + (y + 0.5f) * texel_ - p.y;
      float* row = &field_[static_cast<size_t>(y) * used_w];
      for (int x = std::max(0, cx - span); x <= std::min(used_w - 1, cx + span); ++x) {
        const float dx = lo.x + (x + 0.5f) * texel_ - p.x;
        const float q = 1.0f - (dx * dx + dy * dy) * inv;
        // Beyond the reach q is negative and its square would add liquid again, hence the test. A
        // lone drop falls to the default threshold 0.45 at about 0.57 of its reach, while two
        // drops giving 0.25 each at a point sum to 0.5 and join there.
        if (q > 0) row[x] += q * q;
      }
    }
  }

  // The texture only grows, so a moving liquid does not need a new one for every change of size.
  // The valid part is used_w by used_h, which can be smaller than the texture.
  if (!picture_ || picture_->Width() < used_w || picture_->Height() < used_h) {
    const int w = std::max(used_w, picture_ ? picture_->Width() : 0);
    const int h = std::max(used_h, picture_ ? picture_->Height() : 0);
    picture_ = Texture::Create(w, h);
    picture_->name = "MetaballLiquid";
  }
  // The threshold pass: opaque above the threshold, a soft rim of two texels, a lighter core.
  const MaterialPtr mat = sharedMaterial();
  const Color base = mat ? mat->color() : Color(0.25f, 0.66f, 0.96f, 1.0f);
  const float soft = 0.12f;
  uint8_t* px = picture_->Pixels();
  const int stride = picture_->Width();
  // Empty texels keep the liquid's colour at zero alpha, so filtering across the rim does not mix
  // in a foreign colour.
  const Color32 clear = Color32::From(Color(base.r, base.g, base.b, 0));
  // Covers the whole texture, not just the used part, so that nothing of an earlier, larger
  // picture remains.
  for (int y = 0; y < picture_->Height(); ++y)
    for (int x = 0; x < stride; ++x) {
      uint8_t* o = px + (static_cast<size_t>(y) * stride + x) * 4;
      Color32 c = clear;
      if (x < used_w && y < used_h) {
        const float f = field_[static_cast<size_t>(y) * used_w + x];
        // With threshold 0.45 alpha is 0 up to a field of 0.33, one half at 0.45 and full from
        // 0.57.
        const float a = Mathf::Clamp01((f - threshold + soft) / (2 * soft));
        if (a > 0) {
          const float core = Mathf::Clamp01((f - threshold) / 2.0f);
          const float light = 0.82f + 0.35f * core;
          c = Color32::From(Color(base.r * light, base.g * light, base.b * light, a * base.a));
        }
      }
      o[0] = c.r, o[1] = c.g, o[2] = c.b, o[3] = c.a;
    }
  picture_->Apply();
  return true;
}

bool MetaballLiquid::Covers(Vector2 world) const {
  if (!picture_ || texel_ <= 0) return false;
  const int x = static_cast<int>((world.x - min_.x) / texel_), y = static_cast<int>((world.y - min_.y) / texel_);
  if (x < 0 || y < 0 || x >= used_w || y >= used_h) return false;
  return picture_->GetPixel(x, y).a > 127;
}

void MetaballLiquid::Collect(const Camera&, DrawCollector& out) {
  if (!BuildPicture()) return;
  const float z = transform->position().z;
  // The quad shows only the used corner of the texture, so its coordinates stop at that share
  // rather than at 1.
  const float u = static_cast<float>(used_w) / picture_->Width(), v = static_cast<float>(used_h) / picture_->Height();
  const Color32 white = Color32::From(Color::white());
  BatchVertex q[4] = {
      {{min_.x, min_.y, z}, {0, 0}, white},
      {{max_.x, min_.y, z}, {u, 0}, white},
      {{max_.x, max_.y, z}, {u, v}, white},
      {{min_.x, max_.y, z}, {0, v}, white},
  };
  out.AddQuad(picture_.get(), BlendMode::ALPHA, q, sortingOrder, out.DepthOf(transform->position()));
}

}  // namespace engine
