// One toilet of the pair; its sign shows the kind of visitor it takes.
#pragma once

#include <vector>

#include "games/OrganizeGame/GameItem.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/Texture.h"

namespace engine {
class MeshRenderer;
}

namespace OrganizeGame {

class ToiletItem : public GameItem {
 public:
  TOILETTYPE _type = TOILETTYPE::BOY;
  engine::Ref<engine::MeshRenderer> _render;  // the sign; its own material
  std::vector<engine::TexturePtr> _sprites;   // by TOILETTYPE

  void SetTexture(TOILETTYPE type);
};

}  // namespace OrganizeGame
