// The paper trail of the rolling roll: every frame (from the level's creation on) a new row of the
// roll's edge points once the roll has moved at least dtal (world positions; the trail object sits
// at the origin).
#pragma once

#include <vector>

#include "games/DriveTP1Game/GameItem.h"
#include "games/common/PaperTrail.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Transform;
}

namespace DriveTP1Game {

class TrailMesh : public GameItem {
 public:
  static constexpr int MAX_POINTS = LooGames::PaperTrail::MAX_POINTS;

  std::vector<engine::Ref<engine::Transform>> childPoints;  // the roll's edge points
  engine::Ref<engine::Transform> tfMoving;                  // the roll
  float dtal = 0.01f;
  bool isReady = true;
  int timeAdd = 0;

  const LooGames::PaperTrail& trail() const { return paper; }

 protected:
  void Start() override;
  void Update() override;

 private:
  std::vector<engine::Vector3> EdgeRow() const;
  LooGames::PaperTrail paper;
  engine::Vector3 lastPos;
};

}  // namespace DriveTP1Game
