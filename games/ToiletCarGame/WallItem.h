// One cell of the grid: walkable (EMPTY, to be painted) or a blocking tile. Painting gives the
// tile's display the game's tinted material once.
#pragma once

#include "games/ToiletCarGame/GameItem.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/scene/Material.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace ToiletCarGame {

class WallItem : public GameItem {
 public:
  engine::Ref<engine::GameObject> display;
  engine::Ref<engine::Animator> _animator;  // optional: trigger "active"
  bool IsStartPoint = false;
  WALL_TYPE _wallType = WALL_TYPE::EMPTY;
  bool isActive = false;
  engine::MaterialPtr wallMaterial;

  WALL_TYPE wallType() const { return _wallType; }
  bool IsActive() const { return isActive; }
  bool IsWalkable() const { return _wallType == WALL_TYPE::EMPTY; }
  void SetMaterial(engine::MaterialPtr material);
};

}  // namespace ToiletCarGame
