// One pipe and its openings. It is watered when it is a start pipe or joined, through openings
// connected to other pipes, to one; every change re-traces the water of the pipes joined to it.
#pragma once

#include <vector>

#include "games/StretchyPipeGame/GameItem.h"
#include "platform/engine/object/Ref.h"

namespace StretchyPipeGame {

class Connector;

class Pipe : public GameItem {
 public:
  std::vector<engine::Ref<Connector>> connectors;
  bool hasWaterSource = false;
  bool IsStartPipe = false;

  bool HasWaterSource() const { return hasWaterSource || IsStartPipe; }
  void BeginGame() override;
  void UpdateWaterSources();
  // Re-evaluates each of its openings in order.
  void CheckConnectors();
  void SetWaterSource(bool value) { hasWaterSource = value; }
};

}  // namespace StretchyPipeGame
