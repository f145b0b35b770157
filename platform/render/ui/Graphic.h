// Base of drawable screen elements: colour, hit-test flag and the geometry it fills in.
#pragma once

#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/render/gl/GlRenderer.h"

namespace engine {

class RectTransform;

struct UiMesh {
  Texture* texture = nullptr;
  std::vector<BatchVertex> vertices;
  std::vector<uint32_t> indices;
  void Clear() {
    texture = nullptr;
    vertices.clear();
    indices.clear();
  }
  // Local corners (x0,y0)-(x1,y1) with texture coordinates (u0,v0)-(u1,v1).
  void AddQuad(const Matrix4x4& m, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
               Color32 color);
};

class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  // Multiplied into the colour by selectables (a button's pressed/disabled look).
  Color tint = Color::white();

  RectTransform* rectTransform() const;
  // Fills mesh with this element's geometry in screen pixels.
  virtual void Populate(UiMesh& mesh, const Matrix4x4& toScreen, const Rect& rect, float alpha) = 0;

 protected:
  Color32 VertexColor(float alpha) const;
};

}  // namespace engine
