// An object shown at the wrong size: each drag step grows or shrinks it by scaleDetal; close
// enough to its normal size (scale 1) it snaps to 1 and reports itself fixed.
#pragma once

#include "games/ReSizeGame/GameItem.h"
#include "platform/engine/object/Ref.h"

namespace ReSizeGame {

class ResizeItem : public GameItem {
 public:
  engine::Ref<engine::GameObject> objAcctive;  // shown while the object still needs fixing
  float minScale = 0.5f;
  float maxScale = 2.0f;
  float scaleDetal = 0.05f;
  bool isCorrect = false;  // already at its right size: takes no part

  void OnActive(bool isActive);
  void OnScale(bool isUp = true);

 protected:
  void Start() override;
};

}  // namespace ReSizeGame
