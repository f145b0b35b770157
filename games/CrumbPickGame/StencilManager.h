// Reveals the stencil sequence one entry at a time: the first at start, each next one when the
// shown surface asks (through `instance`). Earlier stencils stay shown. It does not end the
// level; the level's controller asks it whether the sequence is over.
//
// `instance` belongs to the level: the level's controller makes its own manager the instance at
// game begin, and a manager that goes away clears it, so a replayed level (whose old copy may
// still be loaded beside it) never talks to the old one.
#pragma once

#include <vector>

#include "games/CrumbPickGame/StencilData.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace CrumbPickGame {

class StencilManager : public engine::Behaviour {
 public:
  static engine::Ref<StencilManager> instance;

  std::vector<StencilData> data;
  int index = 0;
  std::vector<engine::Ref<engine::GameObject>> activeObjects;
  bool isWin = false;

  // Shows the next entry; past the last one it ends the sequence.
  void UpdateData();
  bool isOver() const { return index >= static_cast<int>(data.size()); }
  // Once, when every entry has been used: isWin (the level goes on).
  void EndGame();

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace CrumbPickGame
