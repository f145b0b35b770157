/*
 * Keeps shader properties by name in maps and supplies defaults when they are read, so an unset
 * property needs no entry. DrawParams gathers a fixed few of them, with the lit and blend
 * settings, into the values a mesh draw takes.
 */
#include "platform/render/scene/Material.h"

namespace engine {

Material::Material(std::string shaderName) : shader(std::move(shaderName)) {}

std::shared_ptr<Material> Material::Create(Color color, TexturePtr mainTexture) {
  auto m = std::make_shared<Material>();
  m->SetColor(color);
  if (mainTexture) m->SetMainTexture(std::move(mainTexture));
  return m;
}

std::shared_ptr<Material> Material::CreateUnlit(Color color, TexturePtr mainTexture) {
  auto m = Create(color, std::move(mainTexture));
  m->shader = "Unlit";
  m->lit = false;
  m->blend = BlendMode::ALPHA;
  m->renderQueue = 3000;
  return m;
}

bool Material::HasProperty(const std::string& p) const {
  // The built-in names count as present even when never set, since their getters have defaults.
  return colors.count(p) || textures.count(p) || vectors.count(p) || floats.count(p) || p == "_Color" ||
         p == "_MainTex" || p == "_MainTex_ST" || p == "_MixColor" || p == "_MaskTex";
}

Color Material::GetColor(const std::string& p) const {
  if (auto it = colors.find(p); it != colors.end()) return it->second;
  return p == "_Color" ? Color::white() : Color::clear();
}

TexturePtr Material::GetTexture(const std::string& p) const {
  auto it = textures.find(p);
  return it != textures.end() ? it->second : nullptr;
}

Vector4 Material::GetVector(const std::string& p) const {
  if (auto it = vectors.find(p); it != vectors.end()) return it->second;
  // The length test comes first because size() - 3 would wrap around for shorter names.
  if (p.size() > 3 && p.compare(p.size() - 3, 3, "_ST") == 0) return {1, 1, 0, 0};
  return {};
}

float Material::GetFloat(const std::string& p) const {
  auto it = floats.find(p);
  return it != floats.end() ? it->second : 0.0f;
}

void Material::SetTextureOffset(const std::string& t, Vector2 offset) {
  // Scale and offset share one vector, so the old value is read to keep the other half: offset
  // (0.5, 0) on an unset texture stores (1, 1, 0.5, 0).
  Vector4 st = GetVector(t + "_ST");
  SetVector(t + "_ST", {st.x, st.y, offset.x, offset.y});
}

void Material::SetTextureScale(const std::string& t, Vector2 scale) {
  Vector4 st = GetVector(t + "_ST");
  SetVector(t + "_ST", {scale.x, scale.y, st.z, st.w});
}

Vector2 Material::GetTextureOffset(const std::string& t) const {
  Vector4 st = GetVector(t + "_ST");
  return {st.z, st.w};
}

Vector2 Material::GetTextureScale(const std::string& t) const {
  Vector4 st = GetVector(t + "_ST");
  return {st.x, st.y};
}

MeshDrawParams Material::DrawParams() const {
  MeshDrawParams p;
  p.color = color();
  p.mixColor = GetColor("_MixColor");
  // Bare pointers: the textures must be kept alive by this material or another owner while the
  // parameters are in use.
  p.mainTex = GetTexture("_MainTex").get();
  p.maskTex = GetTexture("_MaskTex").get();
  p.mainTexST = GetVector("_MainTex_ST");
  p.lit = lit;
  // DrawCollector looks only at this blend value, so an opaque material with queue 3000 has to
  // become ALPHA here to be drawn among the transparent items.
  p.blend = IsTransparent() && blend == BlendMode::OPAQUE ? BlendMode::ALPHA : blend;
  return p;
}

}  // namespace engine
