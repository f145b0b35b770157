/*
 * Stores the kind of visitor a toilet takes, even when the sign has no renderer or no picture for
 * it.
 */
#include "games/OrganizeGame/ToiletItem.h"

#include "platform/render/scene/MeshRenderer.h"

namespace OrganizeGame {

void ToiletItem::SetTexture(TOILETTYPE type) {
  _type = type;
  engine::MeshRenderer* r = _render.Get();
  const size_t i = static_cast<size_t>(type);
  if (!r || i >= _sprites.size()) return;
  if (engine::Material* m = r->material()) m->SetTexture("_MainTex", _sprites[i]);
}

}  // namespace OrganizeGame
