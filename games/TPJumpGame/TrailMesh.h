// The paper trail of the jumping roll: sampled in the physics step whenever the roll has moved at
// least dtal, from the roll's edge points (world positions; the trail object sits at the origin).
#pragma once

#include <vector>

#include "games/TPJumpGame/GameItem.h"
#include "games/common/PaperTrail.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Transform;
}

namespace TPJumpGame {

class TrailMesh : public GameItem {
 public:
  static constexpr int MAX_POINTS = LooGames::PaperTrail::MAX_POINTS;

  std::vector<engine::Ref<engine::Transform>> childPoints;  // the roll's edge points
  engine::Ref<engine::Transform> tfMoving;                  // the roll
  float dtal = 0.001f;
  bool isReady = true;
  bool isCall = false;  // set on every sample
  int timeAdd = 0;

  void SetReady(bool ready) { isReady = ready; }
  // Starts the trail again from the edge points where they are now.
  void Reset();
  const LooGames::PaperTrail& trail() const { return paper; }
  int startPos() const { return paper.startPos(); }

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  std::vector<engine::Vector3> EdgeRow() const;
  LooGames::PaperTrail paper;
  engine::Vector3 lastPos;
  bool built = false;
};

}  // namespace TPJumpGame
