// A paintable canvas on a mesh renderer's mask texture ("_MaskTex" by default): a CPU picture
// that brush stamps change and that is re-uploaded on the next draw after a change.
//
// Every paint or erase that reaches a texture coordinate marks the 10x10 cleaned-cell grid
// first (cell (i, j) covers u in [i/10, (i+1)/10), v in [j/10, (j+1)/10)); `totalNumber` counts
// the cells marked since the canvas started and only grows. A call without a brush marks
// nothing and paints nothing. Reset puts the unpainted picture back (the grid is kept).
//
// World-point entry points find the surface on the object's own mesh (its MeshFilter), so they
// work without a physics collider: WorldPoint accepts a point within `surfaceTolerance` of the
// mesh, NearestSurfacePoint always takes the closest point of it.
#pragma once

#include <string>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/render/Texture.h"
#include "platform/render/paint/Brush.h"

namespace engine {
struct RaycastHit;
class Material;
class Renderer;
}  // namespace engine

namespace engine::paint {

class PaintCanvas : public Behaviour {
 public:
  static constexpr int MAXUV_NUMBER = 10;

  std::string paintProperty = "_MaskTex";
  // The unpainted picture; copied into the canvas texture at creation and on Reset. Without
  // one the canvas starts as a picture of `width` x `height` filled with `fill`.
  TexturePtr sourceTexture;
  int width = 256;
  int height = 256;
  Color fill = Color::clear();
  float surfaceTolerance = 0.01f;

  int uvNumbers[MAXUV_NUMBER][MAXUV_NUMBER] = {};
  int totalNumber = 0;

  // The canvas on the object or its nearest ancestor that has one, or null.
  static PaintCanvas* Find(GameObject* object);
  // Every canvas of the current world back to its unpainted picture.
  static void ResetAll();

  // Each returns true when it painted.
  bool PaintUVDirect(const Brush* brush, Vector2 uv, bool erase = false);
  bool Paint(const Brush* brush, const RaycastHit& hit, bool erase = false);
  bool PaintWorldPoint(const Brush* brush, Vector3 worldPoint, bool erase = false);
  bool PaintNearestSurfacePoint(const Brush* brush, Vector3 worldPoint, bool erase = false);
  void Reset();

  // Marks the cell of the coordinate; true when it was new.
  bool MarkCell(Vector2 uv);
  int CleanedCells() const { return totalNumber; }

  // The surface point of the object's mesh nearest a world point and its texture coordinate;
  // false when the object has no mesh with texture coordinates.
  bool NearestSurface(Vector3 worldPoint, Vector3& surfacePoint, Vector2& uv) const;

  const TexturePtr& texture() const { return texture_; }
  // Fraction of texels whose alpha is below one half (how much dirt is gone on a dirt mask).
  float ClearedFraction() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void EnsureTexture();
  void Stamp(const Brush& brush, Vector2 uv, bool erase);

  TexturePtr texture_;
};

}  // namespace engine::paint
