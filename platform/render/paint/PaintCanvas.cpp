/*
 * Paints brush stamps into a CPU texture that a mesh's material displays. The entry points reduce
 * a raycast hit or a world point to a texture coordinate, the latter through NearestSurface, and
 * meet in PaintUVDirect, which marks the grid cell, makes sure the texture exists and calls Stamp.
 * Stamp edits the texels in place and then calls Apply on the texture. The grid and the texture
 * are separate records: Reset restores the texels, while totalNumber keeps its count.
 */
#include "platform/render/paint/PaintCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/scene/MeshRenderer.h"

namespace engine::paint {

int Brush::TexelSize(int textureWidth) const {
  // Rounded to the nearest texel: scale 0.1 on a width of 256 is 25.6, so 26.
  return std::max(1, static_cast<int>(std::lround(scale * static_cast<float>(textureWidth))));
}

namespace {

// Closest point of triangle abc to p (Ericson, Real-Time Collision Detection 5.1.5), with the
// barycentric weights of the result.
Vector3 ClosestOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c, Vector3& bary) {
  // Tests in turn whether p lies nearest a corner, an edge or the inside, returning at the first
  // match. The dot products are reused from test to test, so the order matters.
  Vector3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) {
    bary = {1, 0, 0};
    return a;
  }
  Vector3 bp = p - b;
  float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) {
    bary = {0, 1, 0};
    return b;
  }
  // vc, vb and va are proportional to the weights of c, b and a. One that is not positive puts p
  // on or beyond the edge opposite that corner, here ab, and the two sign tests keep the foot of
  // the perpendicular between the edge's ends.
  float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) {
    float v = d1 / (d1 - d3);
    bary = {1 - v, v, 0};
    return a + ab * v;
  }
  Vector3 cp = p - c;
  float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) {
    bary = {0, 0, 1};
    return c;
  }
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) {
    float w = d2 / (d2 - d6);
    bary = {1 - w, 0, w};
    return a + ac * w;
  }
  float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
    float w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
    bary = {0, 1 - w, w};
    return b + (c - b) * w;
  }
  // Past every corner and edge test p projects inside, so dividing by the sum makes the three
  // weights add up to 1.
  float denom = 1.0f / (va + vb + vc);
  float v = vb * denom, w = vc * denom;
  bary = {1 - v - w, v, w};
  return a + ab * v + ac * w;
}

inline uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

PaintCanvas* PaintCanvas::Find(GameObject* object) {
  return object ? object->GetComponentInParent<PaintCanvas>() : nullptr;
}

void PaintCanvas::ResetAll() {
  for (PaintCanvas* c : Object::FindObjectsOfType<PaintCanvas>()) c->Reset();
}

// The picture is made at start, so fields set after the component was added are seen.
void PaintCanvas::Awake() {}

void PaintCanvas::Start() {
  totalNumber = 0;
  EnsureTexture();
}

void PaintCanvas::EnsureTexture() {
  // Callers may come before Start or repeatedly; once made, the texture stays.
  if (texture_) return;
  // The canvas takes the source's size, which the copy below relies on as it moves w * h * 4 bytes
  // in one block.
  int w = sourceTexture ? sourceTexture->Width() : std::max(1, width);
  int h = sourceTexture ? sourceTexture->Height() : std::max(1, height);
  texture_ = Texture::Create(w, h, Color32::From(fill));
  texture_->name = gameObject->name + " paint";
  if (sourceTexture) {
    std::memcpy(texture_->Pixels(), sourceTexture->Pixels(), static_cast<size_t>(w) * h * 4);
    texture_->filter = sourceTexture->filter;
  }
  texture_->Apply();
  // The renderer's own material gets the canvas, so other users of the shared one stay clean.
  if (Renderer* r = GetComponent<Renderer>())
    if (Material* m = r->material()) m->SetTexture(paintProperty, texture_);
}

void PaintCanvas::Reset() {
  if (!texture_) {
    EnsureTexture();
    return;
  }
  const size_t bytes = static_cast<size_t>(texture_->Width()) * texture_->Height() * 4;
  // The block copy needs equal sizes. A source since replaced by one of another size is not
  // copied, and the canvas gets the fill colour.
  if (sourceTexture && sourceTexture->Width() == texture_->Width() && sourceTexture->Height() == texture_->Height())
    std::memcpy(texture_->Pixels(), sourceTexture->Pixels(), bytes);
  else
    texture_->Fill(Color32::From(fill));
  texture_->Apply();
}

bool PaintCanvas::MarkCell(Vector2 uv) {
  // Truncation toward zero, then clamped: anything below 0.1 is cell 0, 0.9 and above cell 9.
  int i = std::clamp(static_cast<int>(uv.x * MAXUV_NUMBER), 0, MAXUV_NUMBER - 1);
  int j = std::clamp(static_cast<int>(uv.y * MAXUV_NUMBER), 0, MAXUV_NUMBER - 1);
  // A cell counts once, so totalNumber can rise to 100 at most from this path.
  if (uvNumbers[i][j] != 0) return false;
  uvNumbers[i][j] = 1;
  ++totalNumber;
  return true;
}

bool PaintCanvas::PaintUVDirect(const Brush* brush, Vector2 uv, bool erase) {
  if (!brush) return false;
  // NaN or infinity has no defined conversion to int, which both the cell index and the stamp's
  // bounds depend on.
  if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) return false;
  // Marked before stamping and for erasing too. A coordinate outside 0 to 1 still marks the
  // nearest border cell, even if the stamp misses the texture.
  MarkCell(uv);
  EnsureTexture();
  Stamp(*brush, uv, erase);
  return true;
}

bool PaintCanvas::Paint(const Brush* brush, const RaycastHit& hit, bool erase) {
  if (!brush) return false;
  // Triangle-mesh hits carry their texture coordinate; other shapes take the mesh's surface.
  if (hit.triangleIndex >= 0) return PaintUVDirect(brush, hit.textureCoord, erase);
  return PaintNearestSurfacePoint(brush, hit.point, erase);
}

bool PaintCanvas::PaintWorldPoint(const Brush* brush, Vector3 worldPoint, bool erase) {
  if (!brush) return false;
  Vector3 surface;
  Vector2 uv;
  if (!NearestSurface(worldPoint, surface, uv)) return false;
  // The nearest point always exists on a usable mesh, so distance decides whether the given point
  // counts as touching it.
  if (Vector3::Distance(surface, worldPoint) > surfaceTolerance) return false;
  return PaintUVDirect(brush, uv, erase);
}

bool PaintCanvas::PaintNearestSurfacePoint(const Brush* brush, Vector3 worldPoint, bool erase) {
  if (!brush) return false;
  Vector3 surface;
  Vector2 uv;
  if (!NearestSurface(worldPoint, surface, uv)) return false;
  return PaintUVDirect(brush, uv, erase);
}

bool PaintCanvas::NearestSurface(Vector3 worldPoint, Vector3& surfacePoint, Vector2& uv) const {
  MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) return false;
  const Mesh& mesh = *filter->mesh;
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  const auto& uvs = mesh.uv();
  // Each vertex needs its own coordinate, as both arrays are read with the same index.
  if (uvs.size() != v.size() || t.size() < 3) return false;
  const Matrix4x4 toWorld = transform->localToWorldMatrix();
  float best = INFINITY;
  bool found = false;
  // Tries every triangle, so the cost of a call grows with the mesh. Squared distances are enough
  // for comparing and save a root.
  for (size_t k = 0; k + 2 < t.size(); k += 3) {
    Vector3 bary;
    // Closest in world space, so a scaled object measures real distances.
    Vector3 a = toWorld.MultiplyPoint3x4(v[t[k]]), b = toWorld.MultiplyPoint3x4(v[t[k + 1]]),
            c = toWorld.MultiplyPoint3x4(v[t[k + 2]]);
    Vector3 q = ClosestOnTriangle(worldPoint, a, b, c, bary);
    float d = (q - worldPoint).sqrMagnitude();
    if (d < best) {
      best = d;
      surfacePoint = q;
      // The weights that place q in the triangle also blend the corners' coordinates, giving the
      // coordinate at q itself.
      uv = uvs[t[k]] * bary.x + uvs[t[k + 1]] * bary.y + uvs[t[k + 2]] * bary.z;
      found = true;
    }
  }
  return found;
}

void PaintCanvas::Stamp(const Brush& brush, Vector2 uv, bool erase) {
  Texture& tex = *texture_;
  const int w = tex.Width(), h = tex.Height();
  const int size = brush.TexelSize(w);
  const float radius = size * 0.5f;
  // Centre in texels, not rounded, so a stamp can sit between texels. The size comes from the
  // width alone and is used for both axes, which keeps the stamp round in texels.
  const float cx = uv.x * w, cy = uv.y * h;
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - radius)));
  const int x1 = std::min(w - 1, static_cast<int>(std::ceil(cx + radius)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - radius)));
  const int y1 = std::min(h - 1, static_cast<int>(std::ceil(cy + radius)) - 1);
  // A stamp wholly outside the texture leaves it unchanged, with no Apply.
  if (x0 > x1 || y0 > y1) return;
  const float invR = 1.0f / radius;
  const float strength = brush.color.a;
  uint8_t* px = tex.Pixels();
  for (int y = y0; y <= y1; ++y) {
    // Measured from the texel's centre in units of the radius, so 1 is the rim for any brush size.
    const float dy = (y + 0.5f - cy) * invR;
    uint8_t* row = px + (static_cast<size_t>(y) * w) * 4;
    for (int x = x0; x <= x1; ++x) {
      const float dx = (x + 0.5f - cx) * invR;
      float cover;
      switch (brush.shape) {
        case BrushShape::SQUARE:
          cover = (std::fabs(dx) <= 1 && std::fabs(dy) <= 1) ? 1.0f : 0.0f;
          break;
        case BrushShape::SOFT_CIRCLE: {
          float d2 = dx * dx + dy * dy;
          // Falls smoothly from the centre: half way to the rim the cover is 1 - 0.25 = 0.75.
          cover = d2 >= 1 ? 0.0f : 1.0f - d2;
          break;
        }
        default: {
          float d = std::sqrt(dx * dx + dy * dy);
          // For radius 13, a texel 12.5 from the centre gets (1 - 12.5 / 13) * 13 = 0.5, and one
          // at 12 or nearer gets full cover.
          cover = std::clamp((1.0f - d) * radius, 0.0f, 1.0f);  // one texel of anti-aliased rim
          break;
        }
      }
      if (cover <= 0) continue;
      uint8_t* p = row + x * 4;
      const float k = cover * strength;
      if (erase) {
        // Erasing scales only the alpha and leaves the colour: 200 at k = 0.5 becomes 100.
        // Repeated strokes fade it further.
        p[3] = ToByte(p[3] / 255.0f * (1.0f - k));
        continue;
      }
      switch (brush.blend) {
        case BrushBlend::REPLACE:
          // Values are written unmixed, so the soft rim becomes a hard edge at half cover.
          if (cover >= 0.5f) {
            p[0] = ToByte(brush.color.r);
            p[1] = ToByte(brush.color.g);
            p[2] = ToByte(brush.color.b);
            p[3] = ToByte(brush.color.a);
          }
          break;
        case BrushBlend::ADD:
          p[0] = ToByte(p[0] / 255.0f + brush.color.r * k);
          p[1] = ToByte(p[1] / 255.0f + brush.color.g * k);
          p[2] = ToByte(p[2] / 255.0f + brush.color.b * k);
          p[3] = ToByte(p[3] / 255.0f + k);
          break;
        default:
          p[0] = ToByte(p[0] / 255.0f + (brush.color.r - p[0] / 255.0f) * k);
          p[1] = ToByte(p[1] / 255.0f + (brush.color.g - p[1] / 255.0f) * k);
          p[2] = ToByte(p[2] / 255.0f + (brush.color.b - p[2] / 255.0f) * k);
          // Alpha moves toward 1 by k of what is left: from 0, two strokes at k = 0.5 give about
          // 0.5 and then 0.75.
          p[3] = ToByte(p[3] / 255.0f + (1.0f - p[3] / 255.0f) * k);
          break;
      }
    }
  }
  tex.Apply();
}

float PaintCanvas::ClearedFraction() const {
  if (!texture_) return 0.0f;
  const int n = texture_->Width() * texture_->Height();
  const uint8_t* p = texture_->Pixels();
  int cleared = 0;
  // Each comparison adds 1 or 0. Alpha 127 counts as cleared, 128 does not.
  for (int i = 0; i < n; ++i) cleared += p[i * 4 + 3] < 128;
  return static_cast<float>(cleared) / n;
}

}  // namespace engine::paint
