// Named shader properties of a surface: colours ("_Color", "_MixColor"), textures ("_MainTex",
// "_MaskTex"), vectors ("_MainTex_ST" = scale xy, offset zw) and floats. Materials are shared
// between renderers until a renderer asks for its own copy (Renderer::material()).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector4.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlRenderer.h"

namespace engine {

class Material {
 public:
  explicit Material(std::string shader = "Standard");
  static std::shared_ptr<Material> Create(Color color = Color::white(), TexturePtr mainTexture = nullptr);
  // Unlit, alpha-blended: sprites, lines, particles.
  static std::shared_ptr<Material> CreateUnlit(Color color = Color::white(), TexturePtr mainTexture = nullptr);
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  std::string name = "Material";
  std::string shader;
  BlendMode blend = BlendMode::OPAQUE;
  bool lit = true;
  int renderQueue = 2000;  // 3000 and above draw with the transparent objects

  bool HasProperty(const std::string& property) const;
  void SetColor(const std::string& property, Color value) { colors[property] = value; }
  // "_Color" reads white and others clear when never set.
  Color GetColor(const std::string& property) const;
  void SetTexture(const std::string& property, TexturePtr texture) { textures[property] = std::move(texture); }
  TexturePtr GetTexture(const std::string& property) const;
  void SetVector(const std::string& property, Vector4 value) { vectors[property] = value; }
  // "_MainTex_ST" (and any "*_ST") reads (1, 1, 0, 0) when never set.
  Vector4 GetVector(const std::string& property) const;
  void SetFloat(const std::string& property, float value) { floats[property] = value; }
  float GetFloat(const std::string& property) const;
  void SetTextureOffset(const std::string& texture, Vector2 offset);
  void SetTextureScale(const std::string& texture, Vector2 scale);
  Vector2 GetTextureOffset(const std::string& texture) const;
  Vector2 GetTextureScale(const std::string& texture) const;

  Color color() const { return GetColor("_Color"); }
  void SetColor(Color value) { SetColor("_Color", value); }
  TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(TexturePtr texture) { SetTexture("_MainTex", std::move(texture)); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(Vector2 v) { SetTextureOffset("_MainTex", v); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(Vector2 v) { SetTextureScale("_MainTex", v); }

  bool IsTransparent() const { return blend != BlendMode::OPAQUE || renderQueue >= 3000; }
  MeshDrawParams DrawParams() const;

 private:
  std::map<std::string, Color> colors;
  std::map<std::string, TexturePtr> textures;
  std::map<std::string, Vector4> vectors;
  std::map<std::string, float> floats;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
