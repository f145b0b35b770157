/*
 * Keeps enabled renderers in the registry and gives a renderer its own materials on demand, with
 * ownCopy_ marking, index for index, which slots of sharedMaterials_ already hold a private copy.
 */
#include "platform/render/scene/Renderer.h"

#include "platform/render/scene/RenderRegistry.h"

namespace engine {

void Renderer::OnEnable() { RenderRegistry::Add(RenderRegistry::renderers, this); }
void Renderer::OnDisable() { RenderRegistry::Remove(RenderRegistry::renderers, this); }

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> list) {
  sharedMaterials_ = std::move(list);
  ownCopy_.assign(sharedMaterials_.size(), false);
}

void Renderer::SetSharedMaterial(MaterialPtr m) {
  if (sharedMaterials_.empty()) {
    sharedMaterials_.push_back(std::move(m));
    ownCopy_.push_back(false);
  } else {
    sharedMaterials_[0] = std::move(m);
    ownCopy_[0] = false;
  }
}

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  for (size_t i = 0; i < sharedMaterials_.size(); ++i) {
    if (!ownCopy_[i]) {
      // An empty slot gets a new Material, so the name edit below has an object to work on. The
      // slot owns it; callers receive raw pointers.
      sharedMaterials_[i] = sharedMaterials_[i] ? sharedMaterials_[i]->Clone() : std::make_shared<Material>();
      sharedMaterials_[i]->name += " (Instance)";
      ownCopy_[i] = true;
    }
    out.push_back(sharedMaterials_[i].get());
  }
  return out;
}

Material* Renderer::material() {
  // materials()[0] needs at least one slot.
  if (sharedMaterials_.empty()) SetSharedMaterial(Material::Create());
  return materials()[0];
}

}  // namespace engine
