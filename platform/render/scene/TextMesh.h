// Text placed in the world (3D text): rasterised once per change, drawn as a quad.
#pragma once

#include <string>

#include "platform/render/scene/Renderer.h"
#include "platform/render/text/TextRasterizer.h"

namespace engine {

class TextMesh : public Renderer {
 public:
  std::string text;
  std::string font = "NotoSans";
  int fontSize = 48;            // pixels of the rasterised picture
  float characterSize = 0.02f;  // world units per pixel
  Color color = Color::white();
  TextAnchor anchor = TextAnchor::MIDDLE_CENTER;
  TextAnchor alignment = TextAnchor::MIDDLE_CENTER;
  int outline = 0;
  Color outlineColor = Color::black();
  bool faceCamera = false;  // turn towards the camera instead of following the transform

  void Collect(const Camera& camera, DrawCollector& out) override;
  // World size of the text block before the transform's scale.
  Vector2 size();

 private:
  void Refresh();
  std::string key;
  RenderedText rendered;
};

}  // namespace engine
